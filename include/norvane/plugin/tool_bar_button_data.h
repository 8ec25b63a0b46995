#pragma once

#include <norvane/base/ref_counted.h>
#include <norvane/text/string.h>

/// What a toolbar button shows; the button's `dwData` points to it. Texts are handed out as null or as copies for the
/// caller to free with NfxFree().
struct NIToolBarButtonData : IDispatch {
    static constexpr GUID kIid = NfxGuid("C37E0D78-86B0-4AB5-9D1B-6B13BBB4A4CF");

    static constexpr int kNoCommand = -1;
    static constexpr unsigned kNoImage = 0xFFFFFFFF;
    /// The toolbar asks its parent for the index whenever it draws the button.
    static constexpr unsigned kCallbackImage = 1000;

    /// The name of the action that a click runs.
    virtual void GetActionName(wchar_t** out) = 0;
    /// A drop-down button that has a command is a split button.
    virtual int GetCommandID() = 0;
    virtual bool IsDropDown() = 0;
    virtual void GetPopupMenuFile(wchar_t** out) = 0;

    virtual void SetButtonImageIndex(unsigned index) = 0;
    virtual unsigned GetButtonImageIndex() = 0;
    virtual void SetButtonText(const wchar_t* text) = 0;
    virtual void GetButtonText(wchar_t** out) = 0;
    /// Whether the text is shown beside the image.
    virtual void SetButtonRightLabel(bool shown) = 0;
    virtual bool IsShowButtonRightLabel() = 0;
};

/// Which of an NToolBarEx's image lists a button's index refers to.
namespace ButtonImageType {
enum : unsigned { Handle = 0, HostObject = 1 };
}

struct NIToolBarButtonDataEx : NIToolBarButtonData {
    static constexpr GUID kIid = NfxGuid("FD979B46-4FDB-49F9-BA1C-2B6FF0CF2C0B");

    virtual void SetButtonImageType(unsigned type) = 0;
    virtual unsigned GetButtonImageType() = 0;
};

/// The base of a toolbar button. It starts without image, label, arrow or menu file.
class NORVANE_API NToolBarButtonData : public NDualBase<NIToolBarButtonData> {
public:
    bool IsDropDown() override;
    void GetPopupMenuFile(wchar_t** out) override;
    void SetButtonImageIndex(unsigned index) override;
    unsigned GetButtonImageIndex() override;
    void SetButtonText(const wchar_t* text) override;
    void GetButtonText(wchar_t** out) override;
    void SetButtonRightLabel(bool shown) override;
    bool IsShowButtonRightLabel() override;

    virtual void SetDropDown(bool dropDown);

protected:
    NToolBarButtonData();

private:
    unsigned m_nImageIndex = kNoImage;
    NString m_strText;
    bool m_bShowRightLabel = false;
    bool m_bDropDown = false;
};

/// The same with a ButtonImageType.
class NORVANE_API NToolBarButtonDataEx : public NSingleBase<NIToolBarButtonDataEx, NIToolBarButtonData::kIid> {
public:
    bool IsDropDown() override;
    void GetPopupMenuFile(wchar_t** out) override;
    void SetButtonImageIndex(unsigned index) override;
    unsigned GetButtonImageIndex() override;
    void SetButtonText(const wchar_t* text) override;
    void GetButtonText(wchar_t** out) override;
    void SetButtonRightLabel(bool shown) override;
    bool IsShowButtonRightLabel() override;
    void SetButtonImageType(unsigned type) override;
    unsigned GetButtonImageType() override;

    virtual void SetDropDown(bool dropDown);

protected:
    NToolBarButtonDataEx();

private:
    /// Only keeps values: it is never handed out, nor asked for its action or command.
    class Values : public NToolBarButtonData {
        void GetActionName(wchar_t**) override {}
        int GetCommandID() override { return kNoCommand; }
    };

    Values m_oValues;
    unsigned m_nImageType = ButtonImageType::Handle;
};
