#pragma once
// Skyline bottom-left packing of rectangles into pages no larger than maxSide.
#include <string>
#include <vector>

namespace assetgen {

struct PackItem {
    int w = 0, h = 0; ///< size including padding
};

struct Placement {
    int page = 0, x = 0, y = 0;
};

struct PackResult {
    std::vector<Placement> places; ///< per input item
    std::vector<std::pair<int, int>> pageSizes;
};

/// Deterministic: the same items give the same pages. Throws if an item exceeds maxSide.
PackResult packAtlas(const std::vector<PackItem>& items, const std::vector<std::string>& names, int maxSide);

} // namespace assetgen
