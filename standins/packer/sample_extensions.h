#pragma once

#include "packer/packer.h"

// One extension of each kind, for a host with the stand-in's folders.

namespace standin {

/// "Sample": puts `module`, the built Sample.fx, in bin/plugins, adds a command to the menus and a button to the list
/// "ToolBar", and has its install exports called. It can be switched off, and its archive travels compressed.
Extension SamplePlugin(const std::filesystem::path& module);

/// "Dusk", in skins/Dusk.
Extension SampleSkin();

/// "Minimal", in styles/Minimal.ini.
Extension SampleStyle();

} // namespace standin
