#include "host/bars.h"

namespace standin {
namespace {

constexpr int kSizeGripWidth = 18;

/// An index that no list reaches: the control keeps the room, and draws nothing in it.
constexpr int kBlankImage = 999;

BYTE StyleOf(NIToolBarButtonData& record)
{
    BYTE style = BTNS_AUTOSIZE;
    if (record.IsShowButtonRightLabel())
        style |= BTNS_SHOWTEXT;
    if (record.IsDropDown())
        style |= record.GetCommandID() == NIToolBarButtonData::kNoCommand ? BTNS_WHOLEDROPDOWN : BTNS_DROPDOWN;
    return style;
}

int ImageOf(NIToolBarButtonData& record, ImagesBy imagesBy)
{
    const unsigned index = record.GetButtonImageIndex();
    if (index == NIToolBarButtonData::kNoImage)
        return I_IMAGENONE;
    const bool passedOn = imagesBy == ImagesBy::Control || index == NIToolBarButtonData::kCallbackImage;
    return passedOn ? static_cast<int>(index) : kBlankImage;
}

} // namespace

void StatusBarService::LayOut(HWND statusBar, int progressWidth) const
{
    RECT client{};
    GetClientRect(statusBar, &client);

    // Right edges, worked out from the last part backwards.
    std::vector<int> edges{client.right - kSizeGripWidth};
    for (auto pane = panes.rbegin(); pane != panes.rend(); ++pane)
        edges.insert(edges.begin(), edges.front() - static_cast<int>((*pane)->GetPaneWidth()));
    edges.insert(edges.begin(), edges.front() - progressWidth);

    SendMessageW(statusBar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t part = edges.size() - panes.size(); part < edges.size(); ++part)
        SendMessageW(statusBar, SB_SETTEXTW, part | SBT_OWNERDRAW, 0);
}

void SetUpToolBar(HWND toolBar, HIMAGELIST images, HFONT uiFont)
{
    SendMessageW(toolBar, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), FALSE);
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    SendMessageW(toolBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
}

void AddToolBarButton(HWND toolBar, int id, NIToolBarButtonData& record, ImagesBy imagesBy)
{
    NAllocString label;
    record.GetButtonText(label.ReleaseAndGetAddress());

    TBBUTTON button{};
    button.iBitmap = ImageOf(record, imagesBy);
    button.idCommand = id;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = StyleOf(record);
    button.dwData = reinterpret_cast<DWORD_PTR>(&record);
    button.iString = reinterpret_cast<INT_PTR>(label.c_str());
    SendMessageW(toolBar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
}

} // namespace standin
