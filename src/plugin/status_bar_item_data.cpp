#include <norvane/plugin/status_bar_item_data.h>

namespace {

constexpr unsigned kDefaultPaneWidth = 80;

} // namespace

NStatusBarItemData::NStatusBarItemData() = default;

HRESULT NStatusBarItemData::QueryInterface(REFIID id, void** out)
{
    if (!out || id != NIToolTip::kIid)
        return NRefCounted::QueryInterface(id, out);
    *out = static_cast<NIToolTip*>(this);
    AddRef();
    return S_OK;
}

unsigned NStatusBarItemData::GetPaneStyle()
{
    return PaneStyle::Text;
}

unsigned NStatusBarItemData::GetPaneWidth()
{
    return kDefaultPaneWidth;
}

void NStatusBarItemData::GetPaneText(wchar_t** out)
{
    if (out)
        *out = nullptr;
}

void NStatusBarItemData::OnPaneDraw(HDC, RECT*) {}

bool NStatusBarItemData::OnPaneAction()
{
    return false;
}

bool NStatusBarItemData::OnPaneMenu()
{
    return false;
}

bool NStatusBarItemData::OnPaneActionWithWindowRect(unsigned, unsigned, unsigned, unsigned)
{
    return OnPaneAction();
}

bool NStatusBarItemData::OnPaneMenuWithWindowRect(unsigned, unsigned, unsigned, unsigned)
{
    return OnPaneMenu();
}

bool NStatusBarItemData::IsEnableAction()
{
    return true;
}

HBITMAP NStatusBarItemData::GetPaneIcon(bool)
{
    return nullptr;
}
