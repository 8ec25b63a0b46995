#include <norvane/gui/theme/color_manager.h>

void NColorManager2::SetSkinColor(int, COLORREF) {}

COLORREF NColorManager3::GetColor(int)
{
    return 0;
}

NColorManager* NfxGetColorManager()
{
    return nullptr;
}

NColorManager2* NfxGetColorManager2()
{
    return nullptr;
}

NColorManager3* NfxGetColorManager3()
{
    return nullptr;
}
