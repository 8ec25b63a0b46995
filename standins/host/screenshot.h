#pragma once

#include <norvane/base/geometry.h>

#include <filesystem>

namespace standin {

/// Writes what the screen shows in `area` to a PNG file.
bool SaveScreenshot(const NRect& area, const std::filesystem::path& file);
bool SaveScreenshot(HWND window, const std::filesystem::path& file);

} // namespace standin
