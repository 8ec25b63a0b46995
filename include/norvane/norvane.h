#pragma once

// All of NorvaneLib, for hosts and plug-ins.

#include <norvane/base/geometry.h>
#include <norvane/base/guid.h>
#include <norvane/base/holders.h>
#include <norvane/base/memory.h>
#include <norvane/base/object.h>
#include <norvane/base/platform.h>
#include <norvane/base/ref_counted.h>
#include <norvane/core/std_memory_manager.h>
#include <norvane/gui/controls/tool_tip.h>
#include <norvane/host/client.h>
#include <norvane/host/frame_skin.h>
#include <norvane/host/gdi_resources.h>
#include <norvane/host/menu_skin.h>
#include <norvane/host/ole_data.h>
#include <norvane/host/plugin_interface.h>
#include <norvane/host/services.h>
#include <norvane/host/sibling_services.h>
#include <norvane/host/skin.h>
#include <norvane/installer/permission_kind.h>
#include <norvane/library.h>
#include <norvane/os/misc.h>
#include <norvane/text/char_conv.h>
#include <norvane/text/char_ptr_array.h>
#include <norvane/text/owning_handle.h>
#include <norvane/text/property_data.h>
#include <norvane/text/slow_string.h>
#include <norvane/text/string.h>
#include <norvane/text/string_id_manager.h>
#include <norvane/text/value.h>
#include <norvane/text/value_array.h>
#include <norvane/text/value_map.h>
