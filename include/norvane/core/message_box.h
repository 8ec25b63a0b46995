#pragma once

#include <norvane/base/platform.h>

/// Shows the Windows message box and answers the button chosen. For the main thread.
///
/// The owner is the host's main window, and an empty `caption` means the product's name. `icon` names a system icon;
/// null takes it from `type`. A box whose owner is visible is centred on it.
///
/// These properties, set just before the call, apply to one box, which removes them:
/// - "app.temp.messagebox-owner": the handle of another owner, in decimal.
/// - "app.msgbox.change": "true" has a centred box take the following.
/// - "app.msgbox.ok", ".cancel", ".abort", ".retry", ".ignore", ".yes", ".no", ".close", ".help", ".tryagain",
///   ".continue": the label of that button, which grows to fit it.
/// - "app.msgbox.button.size.text": a text that every relabelled button must fit, in place of its label.
NORVANE_API int NMessageBox(const wchar_t* text, unsigned type = MB_OK, const wchar_t* icon = nullptr,
                            const wchar_t* caption = nullptr, unsigned long helpId = 0, MSGBOXCALLBACK help = nullptr);

NORVANE_API bool NMessageBeep(unsigned type);
