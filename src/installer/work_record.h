#pragma once

#include <string>

// What the start-up keeps about the staged work from one start to the next, in "KavalonState.ini" beside the install
// logs. Its keys are the full paths of staged files. When it cannot be written, nothing is kept.

namespace norvane {

/// The number of starts at which the staged file `staged` has failed.
int FailedStarts(const std::wstring& staged);

/// Keeps that number; 0 forgets the file. False when the number could not be kept.
bool KeepFailedStarts(const std::wstring& staged, int count);

} // namespace norvane
