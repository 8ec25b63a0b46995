#include "controls_page.h"

#include "host/ole_data.h"
#include "popup_menu.h"

namespace demo {
namespace {

namespace Glyph = standin::Glyph;
namespace Palette = standin::Palette;

namespace Row {
enum : int { Buttons, MoreButtons, Edit, List, Progress, Link, Drop, Dialogs, Count };
}

constexpr const wchar_t* kRowHeadings[Row::Count] = {L"Buttons",  L"",     L"Text box",      L"List",
                                                     L"Progress", L"Link", L"Drag and drop", L"Dialogs"};
constexpr const wchar_t* kFruits[] = {L"Apple", L"Cherry", L"Plum", L"Quince"};
constexpr const wchar_t* kSizes[] = {L"Small", L"Medium", L"Large"};

constexpr int kHeadingWidth = 130;
constexpr int kCellWidth = 150;
constexpr int kCellGap = 10;
constexpr int kRowPitch = 44;
constexpr int kFruitListHeight = 60;
constexpr int kProgressStep = 20;
constexpr int kProgressEnd = 100;
constexpr WPARAM kPressOnLinkText = MAKEWPARAM(0, 1);

/// A text box or a list is lower than a button.
NRect Field(const NRect& cell)
{
    return cell.Shrunk(0, 2);
}

/// Windows' drop target, with the identifier that the library's reference count asks of an interface.
struct IdentifiedDropTarget : IDropTarget {
    static constexpr GUID kIid = NfxGuid("00000122-0000-0000-C000-000000000046");
};

} // namespace

class DropZone::Target : public NSingleBase<IdentifiedDropTarget> {
public:
    explicit Target(DropZone& zone) : m_oZone(zone) {}

    HRESULT WINAPI DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Accept(effect); }
    HRESULT WINAPI DragOver(DWORD, POINTL, DWORD* effect) override { return Accept(effect); }
    HRESULT WINAPI DragLeave() override { return S_OK; }

    HRESULT WINAPI Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        m_oZone.OnDrop(data);
        return Accept(effect);
    }

private:
    static HRESULT Accept(DWORD* effect)
    {
        *effect &= *effect & DROPEFFECT_LINK ? DROPEFFECT_LINK : DROPEFFECT_COPY;
        return S_OK;
    }

    DropZone& m_oZone;
};

DropZone::DropZone(BrowserHost& host) : Panel(host), m_pTarget(NfxCreate<Target>(*this)) {}

DropZone::~DropZone() = default;

void DropZone::CreateControls()
{
    SetWindowTextW(L"Drag the globe from the address box to here");
    RegisterDragDrop(m_hWnd, m_pTarget.Get());
}

LRESULT DropZone::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        RevokeDragDrop(window);
    return Panel::WndProc(window, message, wParam, lParam);
}

void DropZone::PaintBackground(HDC dc, const NRect& client)
{
    standin::Fill(dc, client, m_oHost.PageColor());
    standin::RoundedBox(dc, client, m_oHost.ChromeColor(), Palette::Border);

    const NSelectObjectGuard font(dc, m_oHost.UiFont());
    NRect text = client.Shrunk(kCellGap, 0);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Palette::Text);
    DrawTextW(dc, GetWindowTextW().c_str(), -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DropZone::OnDrop(IDataObject* data)
{
    standin::OleDataObject dropped(data);
    NWebDataObjectAnalyzer analyzer(&dropped);
    NString name = L"Something";
    NString address = L"no address";
    analyzer.GetName(name);
    analyzer.GetUri(address);
    SetWindowTextW((std::wstring(name.c_str()) + L" (" + address.c_str() + L')').c_str());
    Invalidate(true);
}

ControlsPage::~ControlsPage()
{
    DestroyIcon(m_hIcon);
}

NRect ControlsPage::Cell(int row, int column, int columns)
{
    constexpr int kColumnPitch = kCellWidth + kCellGap;
    return NRect::At({kMargin + kHeadingWidth + column * kColumnPitch, kContentTop + row * kRowPitch},
                     {columns * kColumnPitch - kCellGap, kButtonHeight});
}

void ControlsPage::CreateControls()
{
    CreateButtons();
    CreateInputs();

    NRect bar = Field(Field(Cell(Row::Progress, 0, 2)));
    m_oProgress.Create(kChildStyle, &bar, m_hWnd, Control::Progress);
    m_oProgress.SendMessageW(PBM_SETPOS, 2 * kProgressStep, 0);
    AddButton(m_oAdvance, L"Advance", Cell(Row::Progress, 2), Control::Advance);

    CreateLink();
    m_oDropZone.CreateIn(m_hWnd, Control::DropZone);
    Place(m_oDropZone, Cell(Row::Drop, 0, 3));

    AddButton(m_oQuestion, L"Question...", Cell(Row::Dialogs, 0), Command::Question);
    AddButton(m_oAbout, L"About...", Cell(Row::Dialogs, 1), Command::About);
    AddButton(m_oMessage, L"Message box...", Cell(Row::Dialogs, 2), Command::Message);
}

void ControlsPage::CreateButtons()
{
    AddButton(m_oPlain, L"Plain", Cell(Row::Buttons, 0), Control::PlainButton);
    AddButton(m_oWithIcon, L"With an icon", Cell(Row::Buttons, 1), Control::IconButton);
    m_oWithIcon.SetIcon(m_hIcon);
    AddButton(m_oWithImage, L"With an image", Cell(Row::Buttons, 2), Control::ImageButton);
    m_oWithImage.SetImageListEx(&m_oHost.glyphs, Glyph::Star);

    AddButton(m_oDropDown, L"Drop down", Cell(Row::MoreButtons, 0), Control::DropDownButton);
    AddButton(m_oDisabled, L"Disabled", Cell(Row::MoreButtons, 1), Control::DisabledButton);
    m_oDisabled.EnableWindow(false);
    AddButton(m_oFlat, L"Flat", Cell(Row::MoreButtons, 2), Control::FlatButton);
    m_oFlat.SetFlatStyle(true);
    m_oImages.Create(standin::kGlyphSize, standin::kGlyphSize);
    m_oImages.Add(m_hIcon);
    m_oFlat.SetImageList(m_oImages.GetSafeHandle(), 0);
}

void ControlsPage::CreateInputs()
{
    constexpr unsigned kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

    NRect name = Field(Cell(Row::Edit, 0, 2));
    m_oName.Create(kEditStyle, &name, m_hWnd, Control::Name);
    OpenToTabKey(m_oName.GetHwnd());
    m_oHost.GiveUiFont(m_oName.GetEditHwnd());
    ::SetWindowTextW(m_oName.GetEditHwnd(), L"world");
    AddButton(m_oGreet, L"Say hello", Cell(Row::Edit, 2), Control::Greet);

    NRect empty;
    m_oFruit.Create(kEditStyle, &empty, m_hWnd, Control::Fruit);
    m_oHost.GiveUiFont(m_oFruit.GetEditHwnd());
    m_oFruit.SetIconWidth(0);
    m_oFruit.SetEditMode(false);
    m_oFruit.SetComboHeight(kFruitListHeight);
    Place(m_oFruit, Field(Cell(Row::List, 0, 2)));
    for (const wchar_t* const fruit : kFruits)
        m_oFruit.SetItem(m_oFruit.GetCount(), fruit);
    m_oFruit.SetCurSel(0);
}

void ControlsPage::CreateLink()
{
    NRect link = Cell(Row::Link, 0);
    m_oLink.Create(L"Norvane on the web", kChildStyle | SS_NOTIFY, &link, m_hWnd, Control::Link, NStatic::NDS_VCENTER);
    m_oLink.SetStaticColor(Palette::Accent);
    m_oLink.SetUnderline(true);
    m_oLinkTip.Create(m_oLink.GetHwnd(), m_oLink.GetHwnd(), 0, TTS_ALWAYSTIP);
    m_oLinkTip.AddTool(Control::Link, kMakerAddress);
}

void ControlsPage::Refresh()
{
    m_oProgress.UpdateSysColor();
}

void ControlsPage::PaintContent(HDC dc)
{
    constexpr int kAboveHeading = 6;
    PaintTitle(dc, L"Controls",
               L"They all work, and tell the status bar. Ctrl+1, Ctrl+2 and Ctrl+3 change their look.");
    for (int row = 0; row < Row::Count; ++row)
        PaintText(dc, {kMargin, Cell(row, 0).top + kAboveHeading}, kRowHeadings[row], Style::Heading);
}

void ControlsPage::OnCommand(WPARAM wParam, HWND control)
{
    if (control == m_oLink.GetHwnd()) {
        if (wParam == kPressOnLinkText)
            m_oHost.Open(kMakerAddress);
    } else if (HIWORD(wParam) == Control::Fruit) {
        if (LOWORD(wParam) == ComboCommand::Chosen)
            Say(std::wstring(L"You chose: ") + m_oFruit.GetEditText().c_str());
    } else if (LOWORD(wParam) >= Command::First) {
        Page::OnCommand(wParam, control);
    } else if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) {
        OnClick(LOWORD(wParam), control);
    }
}

void ControlsPage::OnClick(UINT id, HWND button)
{
    switch (id) {
    case Control::DropDownButton:
        return ShowButtonMenu();
    case Control::Greet:
        return Say(L"Hello, " + TextOf(m_oName.GetEditHwnd()) + L'!');
    case Control::Advance: {
        const int position =
            (m_oProgress.SendMessageW(PBM_GETPOS, 0, 0) + kProgressStep) % (kProgressEnd + kProgressStep);
        m_oProgress.SendMessageW(PBM_SETPOS, position, 0);
        return Say(std::to_wstring(position) + L"% done");
    }
    default:
        return Say(L"You pressed: " + TextOf(button));
    }
}

void ControlsPage::ShowButtonMenu()
{
    PopupMenu menu;
    for (UINT id = 1; const wchar_t* const size : kSizes)
        menu.Add(id++, size);
    const NRect button = ScreenRectOf(m_oDropDown.GetHwnd());
    if (const UINT chosen = menu.Show(m_oHost.mainWindow, {button.left, button.bottom}))
        Say(std::wstring(L"You chose: ") + kSizes[chosen - 1]);
}

} // namespace demo
