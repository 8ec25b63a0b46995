#include <norvane/os/misc.h>

#include "text/text_tools.h"

#include <algorithm>
#include <cwctype>
#include <span>

using namespace norvane;

namespace {

struct KeyName {
    const wchar_t* name;
    unsigned key;
};

// clang-format off
constexpr KeyName kKeyNames[] = {
    {L"PageDown", VK_NEXT}, {L"PageUp", VK_PRIOR}, {L"Tab", VK_TAB}, {L"Home", VK_HOME}, {L"End", VK_END},
    {L"Delete", VK_DELETE}, {L"Space", VK_SPACE}, {L"NumLock", VK_NUMLOCK},
    {L"Num0", VK_NUMPAD0}, {L"Num1", VK_NUMPAD1}, {L"Num2", VK_NUMPAD2}, {L"Num3", VK_NUMPAD3}, {L"Num4", VK_NUMPAD4},
    {L"Num5", VK_NUMPAD5}, {L"Num6", VK_NUMPAD6}, {L"Num7", VK_NUMPAD7}, {L"Num8", VK_NUMPAD8}, {L"Num9", VK_NUMPAD9},
    {L"NumTimes", VK_MULTIPLY}, {L"NumPlus", VK_ADD}, {L"NumMinus", VK_SUBTRACT}, {L"NumDot", VK_DECIMAL},
    {L"NumDivide", VK_DIVIDE},
    {L"Print", VK_PRINT}, {L"Scroll", VK_SCROLL}, {L"Windows", VK_LWIN},
    {L"Up", VK_UP}, {L"Down", VK_DOWN}, {L"Left", VK_LEFT}, {L"Right", VK_RIGHT},
    {L"Esc", VK_ESCAPE}, {L"Back", VK_BACK}, {L"Clear", VK_CLEAR}, {L"Insert", VK_INSERT},
    {L"F1", VK_F1}, {L"F2", VK_F2}, {L"F3", VK_F3}, {L"F4", VK_F4}, {L"F5", VK_F5}, {L"F6", VK_F6}, {L"F7", VK_F7},
    {L"F8", VK_F8}, {L"F9", VK_F9}, {L"F10", VK_F10}, {L"F11", VK_F11}, {L"F12", VK_F12}, {L"F13", VK_F13},
    {L"F14", VK_F14}, {L"F15", VK_F15}, {L"F16", VK_F16}, {L"F17", VK_F17}, {L"F18", VK_F18}, {L"F19", VK_F19},
};

constexpr KeyName kOnlyWritten[] = {
    {L"Windows", VK_RWIN}, {L"Applications", VK_APPS},
    {L"F20", VK_F20}, {L"F21", VK_F21}, {L"F22", VK_F22}, {L"F23", VK_F23}, {L"F24", VK_F24},
};
// clang-format on

constexpr KeyName kOnlyRead[] = {{L"-", VK_OEM_MINUS}};

template <class Test>
const KeyName* FindKey(std::span<const KeyName> oneWay, Test matches)
{
    for (const auto table : {std::span<const KeyName>(kKeyNames), oneWay}) {
        if (const auto row = std::ranges::find_if(table, matches); row != table.end())
            return &*row;
    }
    return nullptr;
}

NString LayoutNameOf(unsigned key)
{
    // A Japanese keyboard's width key sends these two codes in turn.
    if (key == VK_OEM_ENLW)
        key = VK_OEM_AUTO;

    constexpr WORD kRepeatCount = 1;
    const WORD scanCode = MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, GetKeyboardLayout(0));
    const WORD extended = key >= VK_PRIOR && key <= VK_HELP ? KF_EXTENDED : 0;

    wchar_t name[80];
    if (GetKeyNameTextW(MAKELONG(kRepeatCount, scanCode | extended), name, std::size(name)) > 0)
        return name;
    return static_cast<wchar_t>(key);
}

bool IsKeyDown(int key)
{
    return GetAsyncKeyState(key) < 0;
}

bool AreButtonsSwapped()
{
    static const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    return swapped;
}

} // namespace

bool NMisc::IsShiftDown()
{
    return IsKeyDown(VK_SHIFT);
}

bool NMisc::IsCtrlDown()
{
    return IsKeyDown(VK_CONTROL);
}

bool NMisc::IsAltDown()
{
    return IsKeyDown(VK_MENU);
}

bool NMisc::IsLeftButtonDown(bool honourSwap)
{
    return IsKeyDown(honourSwap && AreButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON);
}

bool NMisc::IsRightButtonDown(bool honourSwap)
{
    return IsKeyDown(honourSwap && AreButtonsSwapped() ? VK_LBUTTON : VK_RBUTTON);
}

NString NMisc::KeyToString(unsigned key)
{
    const KeyName* const known = FindKey(kOnlyWritten, [key](const KeyName& row) { return row.key == key; });
    return known ? known->name : LayoutNameOf(key);
}

unsigned NMisc::StringToKey(const wchar_t* name)
{
    const std::wstring_view text = View(name);
    if (const KeyName* const known =
            FindKey(kOnlyRead, [text](const KeyName& row) { return EqualsIgnoringCase(row.name, text); }))
        return known->key;
    return text.size() == 1 ? std::towupper(text.front()) : 0;
}
