#include <norvane/os/misc.h>

#include "gui/theme/theme_access.h"
#include "host/host_access.h"
#include "os/version.h"

using namespace norvane;

namespace {

namespace ThemeKind {
enum : unsigned { Unknown, Composited, Themed, Classic };
}

} // namespace

unsigned NMisc::GetVistaThemeKind()
{
    if (!IsVistaOrLater() || (!HostMainWindow() && !GetDesktopWindow()))
        return ThemeKind::Unknown;
    if (!Themes().IsClientThemed())
        return ThemeKind::Classic;
    return IsCompositionEnabled() ? ThemeKind::Composited : ThemeKind::Themed;
}
