/*
 * Gathers the texture folders into one catalogue, where each texture is a name, a size and a
 * drawing callback. Adding a texture only stores the callback; it is not called here.
 */
#include "Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

// Half the 2x size, rounded: w = 101 at res 1 gives 50.5, so 51. Tiny textures keep at least one
// pixel.
int Texture::width1x() const {
    return std::max(1, static_cast<int>(std::lround(w * res * 0.5)));
}
int Texture::height1x() const {
    return std::max(1, static_cast<int>(std::lround(h * res * 0.5)));
}

void AtlasFolder::add(std::string n, double w, double h, DrawFn draw, double res) {
    textures.push_back(Texture{std::move(n), w, h, res, std::move(draw)});
}

void AtlasFolder::addFrames(const std::string& prefix, int count, double w, double h,
                            const std::function<void(cairo_t*, int, int)>& draw, double res) {
    for (int i = 0; i < count; ++i) {
        char num[16];
        std::snprintf(num, sizeof num, "%04d", i + 1);
        // The callback outlives this loop, so it captures by value. Names count from 1 but frames
        // from 0: "0001" draws frame 0.
        add(
            prefix + num, w, h, [draw, i, count](cairo_t* cr) { draw(cr, i, count); }, res);
    }
}

std::vector<AtlasFolder> buildCatalog() {
    std::vector<AtlasFolder> all;
    all.push_back(globalFolder());
    all.push_back(introFolder());
    all.push_back(earthFolder());
    all.push_back(marsFolder());
    all.push_back(jupiterFolder());
    all.push_back(saturnFolder());
    all.push_back(uranusFolder());
    all.push_back(neptuneFolder());
    for (AtlasFolder& avatar : avatarFolders())
        all.push_back(std::move(avatar));
    return all;
}

} // namespace assetgen
