#pragma once
// One texture of an atlas folder: its exact name, its size in design units and how to draw it.
#include "Draw.h"

#include <string>
#include <vector>

namespace assetgen {

struct Texture {
    std::string name;
    double w = 0, h = 0; ///< design units (canvas 1718 wide)
    double res = 1.0;    ///< pixels per design unit at 2x (1x is half of it)
    DrawFn draw;

    int width1x() const;
    int height1x() const;
};

/// An atlas folder such as "textures-global"; written to <folder>/1x and <folder>/2x.
struct AtlasFolder {
    std::string name;
    std::vector<Texture> textures;

    void add(std::string name, double w, double h, DrawFn draw, double res = 1.0);
    /// A frame sequence: prefix + 0001, 0002, ... (name order is play order).
    void addFrames(const std::string& prefix, int count, double w, double h,
                   const std::function<void(cairo_t*, int frame, int count)>& draw, double res = 1.0);
};

/// Every atlas folder with every texture (catalogue in Catalog*.cpp).
std::vector<AtlasFolder> buildCatalog();

AtlasFolder globalFolder();
AtlasFolder introFolder();
AtlasFolder earthFolder();
AtlasFolder marsFolder();
AtlasFolder jupiterFolder();
AtlasFolder saturnFolder();
AtlasFolder uranusFolder();
AtlasFolder neptuneFolder();
/// The leaderboard avatars: one folder per picture ("avatars/player", "avatars/house-1" ...),
/// each holding the one texture "avatar".
std::vector<AtlasFolder> avatarFolders();
/// House avatars drawn (the games service hands out as many).
constexpr int kHouseAvatars = 16;

} // namespace assetgen
