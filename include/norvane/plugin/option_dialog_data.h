#pragma once

#include <norvane/base/ref_counted.h>

/// A plug-in's page in the host's options dialog. The host makes the page from its template and passes its messages on.
struct NIOptionDialogData : IDispatch {
    static constexpr GUID kIid = NfxGuid("F24E1A60-F1DE-4810-8046-D00DFF010830");

    /// A copy for the caller to free with NfxFree(), as is the category.
    virtual void GetTitle(wchar_t** out) = 0;
    /// The heading under which the host lists the page.
    virtual void GetCategory(wchar_t** out) = 0;
    virtual HINSTANCE GetTemplateModule() = 0;
    virtual unsigned GetTemplateId() = 0;

    virtual bool InitializeDialog(HWND page) = 0;
    /// True when the message was handled, here and in OnDialogNotify().
    virtual bool OnDialogCommand(HWND page, UINT id, LPARAM parameter) = 0;
    virtual bool OnDialogNotify(HWND page, UINT id, LPARAM notification) = 0;
    virtual bool FinalizeDialog(HWND page, bool accepted) = 0;
};

/// The base of a plug-in's options page: it opens and closes with success and handles no message.
class NORVANE_API NOptionDialogData : public NDualBase<NIOptionDialogData> {
public:
    bool InitializeDialog(HWND page) override;
    bool OnDialogCommand(HWND page, UINT id, LPARAM parameter) override;
    bool OnDialogNotify(HWND page, UINT id, LPARAM notification) override;
    bool FinalizeDialog(HWND page, bool accepted) override;

protected:
    NOptionDialogData();
};
