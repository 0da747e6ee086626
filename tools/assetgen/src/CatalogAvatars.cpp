// avatars/: the leaderboard pictures of the games service kept on this device, one atlas folder
// per player so that a load of the folder's first texture is that player's picture.
#include "CatalogCommon.h"

#include <string>

namespace assetgen {

std::vector<AtlasFolder> avatarFolders() {
    std::vector<AtlasFolder> folders;
    auto add = [&](const std::string& name, int house) {
        AtlasFolder f{"avatars/" + name, {}};
        f.add("avatar", 200, 200, [house](cairo_t* cr) { paintAvatar(cr, 200, 200, house); });
        folders.push_back(std::move(f));
    };
    add("player", 0);
    for (int n = 1; n <= kHouseAvatars; ++n)
        add("house-" + std::to_string(n), n);
    return folders;
}

} // namespace assetgen
