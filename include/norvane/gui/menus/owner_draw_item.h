#pragma once

#include <norvane/base/geometry.h>
#include <norvane/base/object.h>
#include <norvane/text/string.h>

#include <memory>

/// What NOwnerDrawMenu knows about one item while its menu is open. The item's data is the record's address.
class NORVANE_API NOwnerDrawItem : public NObject {
public:
    static constexpr UINT kSeparatorId = 0xFFFFFFFF;

    /// Takes over `icon`. `text`, `icon` and `subMenu` may be null.
    NOwnerDrawItem(UINT id, const wchar_t* text, HICON icon, HMENU subMenu, UINT param);
    /// Shares the icon, which lasts as long as one of the two holds it.
    NOwnerDrawItem(const NOwnerDrawItem& other);
    /// A copy of the record at `address`, or an empty record for 0.
    explicit NOwnerDrawItem(UINT address = 0);
    ~NOwnerDrawItem() override;

    /// Duplicates the icon.
    NOwnerDrawItem& operator=(const NOwnerDrawItem& other);
    /// The same from the record at `address`, or from an empty record for 0.
    NOwnerDrawItem& operator=(UINT address);

    /// The record's address.
    operator UINT() const;

    /// Gives up the icon.
    void Destroy();

    /// The command; for a submenu its handle, for a separator kSeparatorId.
    UINT GetID() const;
    const NString& GetText() const;
    const NString& GetDescription() const;
    NSize GetImageSize() const;
    HICON GetIconHandle() const;
    HMENU GetMenuHandle() const;

    bool IsSeparator() const;
    bool IsCheck() const;
    bool IsDisble() const;
    bool IsRadioCheck() const;
    bool IsDefault() const;
    bool IsRightOrder() const;
    bool IsRightJustify() const;

    /// The item's place among the items of its popup that are not separators, counted from 1.
    UINT GetParam() const;

    /// Whether the record still begins with its size mark.
    bool CheckValidate() const;

private:
    friend class NOwnerDrawMenu;

    static constexpr UINT kSizeMark = 56;
    static constexpr int kImageSize = 16;

    struct Flags {
        bool separator = false;
        bool checked = false;
        bool disabled = false;
        bool radioCheck = false;
        bool isDefault = false;
        bool rightOrder = false;
        bool rightJustify = false;
    };

    UINT m_nSizeMark = kSizeMark;
    UINT m_nId = 0;
    NString m_strText;
    NString m_strDescription;
    NSize m_sizeImage{kImageSize, kImageSize};
    std::shared_ptr<HICON__> m_pIcon;
    HMENU m_hSubMenu = nullptr;
    Flags m_oFlags;
    UINT m_nParam = 0;
};
