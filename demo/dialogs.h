#pragma once

#include "browser_host.h"

// One of each of the library's dialogs. The answer goes to the status bar.

namespace demo {

/// An NCustomDialog with three buttons.
void AskQuestion(BrowserHost& host);

/// An NCustomDialogEx with an image and a font of its own.
void ShowAbout(BrowserHost& host);

void ShowMessage(BrowserHost& host);

} // namespace demo
