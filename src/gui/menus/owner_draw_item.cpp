#include <norvane/gui/menus/owner_draw_item.h>

#include "base/shared_icon.h"

#include <shellapi.h>

using namespace norvane;

NOwnerDrawItem::NOwnerDrawItem(UINT id, const wchar_t* text, HICON icon, HMENU subMenu, UINT param)
    : m_nId(id), m_strText(text), m_pIcon(ShareIcon(icon)), m_hSubMenu(subMenu), m_nParam(param)
{}

NOwnerDrawItem::NOwnerDrawItem(const NOwnerDrawItem& other) = default;

NOwnerDrawItem::NOwnerDrawItem(UINT address)
    : NOwnerDrawItem(address ? *reinterpret_cast<const NOwnerDrawItem*>(address)
                             : NOwnerDrawItem(0, nullptr, nullptr, nullptr, 0))
{}

NOwnerDrawItem::~NOwnerDrawItem() = default;

NOwnerDrawItem& NOwnerDrawItem::operator=(const NOwnerDrawItem& other)
{
    m_nSizeMark = other.m_nSizeMark;
    m_nId = other.m_nId;
    m_strText = other.m_strText;
    m_strDescription = other.m_strDescription;
    m_sizeImage = other.m_sizeImage;
    m_pIcon = ShareIcon(other.m_pIcon ? DuplicateIcon(nullptr, other.m_pIcon.get()) : nullptr);
    m_hSubMenu = other.m_hSubMenu;
    m_oFlags = other.m_oFlags;
    m_nParam = other.m_nParam;
    return *this;
}

NOwnerDrawItem& NOwnerDrawItem::operator=(UINT address)
{
    return *this = NOwnerDrawItem(address);
}

NOwnerDrawItem::operator UINT() const
{
    return reinterpret_cast<UINT>(this);
}

void NOwnerDrawItem::Destroy()
{
    m_pIcon.reset();
}

UINT NOwnerDrawItem::GetID() const
{
    return m_nId;
}

const NString& NOwnerDrawItem::GetText() const
{
    return m_strText;
}

const NString& NOwnerDrawItem::GetDescription() const
{
    return m_strDescription;
}

NSize NOwnerDrawItem::GetImageSize() const
{
    return m_sizeImage;
}

HICON NOwnerDrawItem::GetIconHandle() const
{
    return m_pIcon.get();
}

HMENU NOwnerDrawItem::GetMenuHandle() const
{
    return m_hSubMenu;
}

bool NOwnerDrawItem::IsSeparator() const
{
    return m_oFlags.separator;
}

bool NOwnerDrawItem::IsCheck() const
{
    return m_oFlags.checked;
}

bool NOwnerDrawItem::IsDisble() const
{
    return m_oFlags.disabled;
}

bool NOwnerDrawItem::IsRadioCheck() const
{
    return m_oFlags.radioCheck;
}

bool NOwnerDrawItem::IsDefault() const
{
    return m_oFlags.isDefault;
}

bool NOwnerDrawItem::IsRightOrder() const
{
    return m_oFlags.rightOrder;
}

bool NOwnerDrawItem::IsRightJustify() const
{
    return m_oFlags.rightJustify;
}

UINT NOwnerDrawItem::GetParam() const
{
    return m_nParam;
}

bool NOwnerDrawItem::CheckValidate() const
{
    return m_nSizeMark == kSizeMark;
}
