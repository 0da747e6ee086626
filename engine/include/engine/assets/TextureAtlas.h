#pragma once

#include "engine/geom/Rect.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Texture;

/// One atlas page description: `<TextureAtlas imagePath="atlas-0.png"><SubTexture name x y width
/// height [frameX frameY frameWidth frameHeight]/>...</TextureAtlas>`, all in pixels of the page.
class TextureAtlas {
public:
    struct Region {
        std::string name;
        Rect region; ///< in page pixels
        Rect frame;  ///< untrimmed frame (x, y <= 0: offset of the region); empty = untrimmed
    };

    /// Parses an atlas XML file. `label` names it in errors (default: the path). Throws
    /// std::runtime_error "<label>: <what>" for a missing file, bad XML, a missing or bad
    /// attribute (naming the SubTexture) or a duplicate name.
    static TextureAtlas parse(const std::filesystem::path& xmlFile, const std::string& label = {});
    /// The same from XML text.
    static TextureAtlas parseText(const std::string& xml, const std::string& label);

    const std::string& imagePath() const { return _imagePath; }
    const std::vector<Region>& regions() const { return _regions; }

    /// Sub-textures of `page`, one per region, in file order. Throws std::runtime_error naming
    /// the region when it lies outside the page.
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>>
    makeTextures(const std::shared_ptr<Texture>& page, int pageWidth, int pageHeight) const;

private:
    std::string _label;
    std::string _imagePath;
    std::vector<Region> _regions;
};

} // namespace engine
