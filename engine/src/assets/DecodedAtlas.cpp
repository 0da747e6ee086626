/*
 * Parses an atlas's XML, then loads the picture it names from the folder of that XML; an exception
 * from either step goes to the caller.
 */
#include "engine/assets/DecodedAtlas.h"

namespace engine {

DecodedAtlas DecodedAtlas::read(const std::filesystem::path& xml, const std::string& label) {
    TextureAtlas atlas = TextureAtlas::parse(xml, label);
    const std::filesystem::path png = xml.parent_path() / atlas.imagePath();
    const std::string pngLabel =
        std::filesystem::path(label).parent_path().string() + "/" + atlas.imagePath();
    PixelImage image = PixelImage::load(png, pngLabel);
    return {std::move(atlas), std::move(image)};
}

} // namespace engine
