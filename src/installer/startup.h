#pragma once

#include <string>

namespace norvane {

/// Carries out what is staged in the folder of one kind, under the progress panel: removals first, then installations.
/// Failures of single extensions go to the install log. False only when the work could not be run.
bool ApplyPendingUpdates(const std::wstring& folder);

} // namespace norvane
