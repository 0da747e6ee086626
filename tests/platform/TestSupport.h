/*
 * Gives a test a throwaway folder and a record of the log, each held by an object whose end undoes
 * what its start set up. Neither can be copied, so the folder is removed once and the log sink
 * keeps pointing at a living object.
 */
#pragma once

#include "engine/core/Log.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <cstdlib>

namespace platform::test {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrevane-test-XXXXXX").string();
        // mkdtemp makes the folder and overwrites the six X's in place, so the real name is known
        // only after it succeeds.
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken away rights on the folder; the owner's are given back first, or
        // its entries could not be removed. Both calls report through `ec`, since a destructor
        // must not throw.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

/// Collects the log (engine, platform and game lines) while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink holds a pointer to this object, so it is replaced before `lines` goes away.
    ~LogCapture() { engine::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Counts lines, not occurrences: a line holding `part` twice adds one.
    std::size_t count(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& line : lines)
            n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

} // namespace platform::test
