#include "commands.h"

#include "host/images.h"

#include <algorithm>

namespace demo {
namespace {

namespace Glyph = standin::Glyph;

constexpr CommandInfo kCommands[] = {
    {Command::OpenAddress, L"&Open Address\tCtrl+L", Glyph::Globe, 'L', FCONTROL},
    {Command::Print, L"&Print...", Glyph::Page},
    {Command::Restart, L"&Restart", Glyph::Reload},
    {Command::Exit, L"E&xit\tAlt+F4"},
    {Command::Sidebar, L"Side&bar\tCtrl+B", {}, 'B', FCONTROL},
    {Command::StatusBar, L"S&tatus Bar"},
    {Command::LookMenu, L"&Look"},
    {Command::Skin, L"&Skin\tCtrl+1", {}, '1', FCONTROL},
    {Command::VisualStyles, L"&Visual Styles\tCtrl+2", {}, '2', FCONTROL},
    {Command::Classic, L"&Classic\tCtrl+3", {}, '3', FCONTROL},
    {Command::SkinnedFrame, L"S&kinned Frame\tCtrl+K", {}, 'K', FCONTROL},
    {Command::FullScreen, L"&Full Screen\tF11", {}, VK_F11},
    {Command::Reload, L"&Reload\tF5", Glyph::Reload, VK_F5},
    {Command::Stop, L"&Stop", Glyph::Cross},
    {Command::Back, L"&Back\tAlt+Left", Glyph::Back, VK_LEFT, FALT},
    {Command::Forward, L"&Forward\tAlt+Right", Glyph::Forward, VK_RIGHT, FALT},
    {Command::Home, L"&Home\tAlt+Home", Glyph::Home, VK_HOME, FALT},
    {Command::Controls, L"&Controls", Glyph::Page},
    {Command::Extensions, L"&Extensions", Glyph::Plug},
    {Command::Install, L"&Install the Sample Plug-in...", Glyph::Plug},
    {Command::Uninstall, L"&Uninstall the Sample Plug-in...", Glyph::Cross},
    {Command::Question, L"Ask a &Question..."},
    {Command::Message, L"Show a &Message..."},
    {Command::About, L"&About Brisvel\tF1", Glyph::Star, VK_F1},
};

HACCEL CreateShortcuts()
{
    std::vector<ACCEL> keys;
    for (const CommandInfo& command : kCommands) {
        if (command.key)
            keys.push_back({static_cast<BYTE>(command.modifiers | FVIRTKEY), command.key, LOWORD(command.id)});
    }
    return CreateAcceleratorTableW(keys.data(), keys.size());
}

} // namespace

const CommandInfo* FindCommand(UINT id)
{
    const CommandInfo* const found = std::ranges::find(kCommands, id, &CommandInfo::id);
    return found != std::end(kCommands) ? found : nullptr;
}

HACCEL Shortcuts()
{
    static const HACCEL table = CreateShortcuts();
    return table;
}

} // namespace demo
