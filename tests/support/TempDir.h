#pragma once

#include <filesystem>
#include <string>

namespace support {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    /// `stem` starts the folder's name (`<stem>-XXXXXX`), to tell whose folder is left behind.
    explicit TempDir(const std::string& stem = "ostrevane-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace support
