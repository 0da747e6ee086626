#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// Where saved stores live: the `--save-dir` flag, else the OSTREVANE_SAVE_DIR environment variable,
/// else SDL's preference folder for "ostrevane" (created by SDL), else "./save" (logged).
class SaveFolder {
public:
    static std::filesystem::path resolve(const std::optional<std::string>& flagValue);
    /// Where the answer came from, for logs and --help: "--save-dir", "OSTREVANE_SAVE_DIR", "SDL",
    /// "fallback".
    static std::string describeSource(const std::optional<std::string>& flagValue);
};

} // namespace platform
