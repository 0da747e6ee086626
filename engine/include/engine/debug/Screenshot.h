#pragma once

#include <filesystem>

namespace engine {

class RenderBackend;

/// Writes the backend's last finished frame as a PNG (works headless: the SDL backend reads its
/// render target). Throws std::runtime_error naming the file when the backend keeps no pixels
/// or the file cannot be written.
void saveScreenshot(RenderBackend& backend, const std::filesystem::path& file);

} // namespace engine
