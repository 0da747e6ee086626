#pragma once

#include "engine/assets/PixelImage.h"
#include "engine/assets/TextureAtlas.h"

#include <filesystem>
#include <string>

namespace engine {

/// An atlas read and its picture decoded, ready for its texture.
struct DecodedAtlas {
    TextureAtlas atlas;
    PixelImage image;

    /// Reads the atlas file `xml` and decodes the picture it names; std::runtime_error naming
    /// `label` ("<folder>/<file>") or the picture when either is missing or damaged.
    static DecodedAtlas read(const std::filesystem::path& xml, const std::string& label);
};

} // namespace engine
