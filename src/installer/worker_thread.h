#pragma once

#include "base/unique_handle.h"

#include <functional>

namespace norvane {

/// Runs `work` on a new thread, and answers that thread; null when it could not be started. Closing the handle does
/// not stop the work.
UniqueKernelHandle StartWorkerThread(std::function<void()> work);

} // namespace norvane
