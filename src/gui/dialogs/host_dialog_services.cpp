#include "gui/dialogs/host_dialog_services.h"

#include <norvane/gui/controls/button_ex.h>
#include <norvane/host/gdi_resources.h>

#include "host/host_access.h"

namespace norvane {

void SetHostGlyph(NButtonEx& button, unsigned index)
{
    const auto resources = HostService<NIGdiResources>();
    if (const auto renderer = NfxQueryInterface<NIImageRenderer>(resources.Get()))
        button.SetImageListEx(NComPtr<NIImageListEx>(renderer->GetButtonGlyphs()).Get(), index);
    else if (resources)
        button.SetImageList(resources->GetButtonGlyphs(), index);
}

void HostSetUpDialog(HWND dialog, const wchar_t* stringFile, const wchar_t* name)
{
    if (const auto resources = HostService<NIGdiResources>())
        resources->SetUpDialog(dialog, stringFile, name);
}

void HostCleanUpDialog(HWND dialog)
{
    if (const auto resources = HostService<NIGdiResources>())
        resources->CleanUpDialog(dialog);
}

} // namespace norvane
