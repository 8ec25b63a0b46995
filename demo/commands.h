#pragma once

#include <windows.h>

#include <optional>

namespace demo {

/// What menus, buttons and keys ask of the main window. A button that runs a command has it as its id.
namespace Command {
enum : UINT {
    First = 100,
    OpenAddress = First,
    Print,
    Restart,
    Exit,
    Sidebar,
    StatusBar,
    LookMenu,
    /// These three are in the order of Look.
    Skin,
    VisualStyles,
    Classic,
    SkinnedFrame,
    FullScreen,
    Reload,
    Stop,
    Back,
    Forward,
    Home,
    Controls,
    Extensions,
    Install,
    Uninstall,
    Question,
    Message,
    About,
    /// Plus the index of a plug-in's action.
    FirstAction = 200,
    /// Plus the index of an entry of the history.
    FirstVisit = 300,
};
}

/// The ids of the windows that run no command.
namespace Control {
enum : UINT {
    MenuBar = 50,
    ToolBar,
    ViewBar,
    Address,
    Sidebar,
    Tree,
    StatusBar,
    PlainButton,
    IconButton,
    ImageButton,
    FlatButton,
    DisabledButton,
    DropDownButton,
    Name,
    Greet,
    Fruit,
    Progress,
    Advance,
    Link,
    DropZone,
};
}

struct CommandInfo {
    UINT id;
    /// For a menu, with the shortcut's name after a tab.
    const wchar_t* text;
    /// A standin::Glyph.
    std::optional<int> glyph = {};
    /// With FCONTROL or FALT among the modifiers.
    WORD key = 0;
    BYTE modifiers = 0;
};

/// Null for what is not a fixed Command.
const CommandInfo* FindCommand(UINT id);

/// The shortcuts of all commands, in a table that lives as long as the program.
HACCEL Shortcuts();

} // namespace demo
