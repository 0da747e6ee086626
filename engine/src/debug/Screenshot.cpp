/*
 * Reads the backend's pixels into an image and saves it as PNG, throwing when the backend has none
 * to give.
 */
#include "engine/debug/Screenshot.h"

#include "engine/assets/PixelImage.h"
#include "engine/render/RenderBackend.h"

#include <stdexcept>

namespace engine {

void saveScreenshot(RenderBackend& backend, const std::filesystem::path& file) {
    PixelImage image;
    if (!backend.readPixels(image.rgba, image.width, image.height)) {
        throw std::runtime_error(file.string() + ": this renderer keeps no pixels to save");
    }
    if (file.has_parent_path()) {
        // With an error code, a directory that cannot be made does not throw here.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    image.savePng(file);
}

} // namespace engine
