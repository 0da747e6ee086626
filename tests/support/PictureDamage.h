#pragma once
// The ways a picture of the install folder is found damaged, as a table the asset tests and
// the program's flow tests share.

#include <filesystem>
#include <vector>

namespace support {

struct PictureDamage {
    const char* what;
    void (*apply)(const std::filesystem::path& png);
};

/// A page cut to 30 % of its bytes, a text file in place of the PNG, and a header whose height
/// is twice the pixels' (with its checksum made right, so that only the size lies).
const std::vector<PictureDamage>& pictureDamages();

} // namespace support
