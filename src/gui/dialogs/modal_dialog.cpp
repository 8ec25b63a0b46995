#include "gui/dialogs/modal_dialog.h"

#include "base/module.h"

namespace norvane {

int RunModalDialog(int templateId, HWND owner, DLGPROC procedure, void* object)
{
    return DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(templateId), owner, procedure,
                           reinterpret_cast<LPARAM>(object));
}

void* DialogObject(HWND dialog, UINT message, LPARAM lParam)
{
    constexpr wchar_t kProperty[] = L"THIS_INSTANCE";
    if (message == WM_INITDIALOG) {
        SetPropW(dialog, kProperty, reinterpret_cast<HANDLE>(lParam));
        return reinterpret_cast<void*>(lParam);
    }
    return message == WM_NCDESTROY ? RemovePropW(dialog, kProperty) : GetPropW(dialog, kProperty);
}

} // namespace norvane
