#include <norvane/plugin/option_dialog_data.h>

NOptionDialogData::NOptionDialogData() = default;

bool NOptionDialogData::InitializeDialog(HWND)
{
    return true;
}

bool NOptionDialogData::OnDialogCommand(HWND, UINT, LPARAM)
{
    return false;
}

bool NOptionDialogData::OnDialogNotify(HWND, UINT, LPARAM)
{
    return false;
}

bool NOptionDialogData::FinalizeDialog(HWND, bool)
{
    return true;
}
