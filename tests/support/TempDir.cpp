#include "support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace support {

TempDir::TempDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the owner's rights away to provoke a write error.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(_path, ec);
}

} // namespace support
