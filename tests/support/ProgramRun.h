#pragma once
// Runs the whole program headless from the flow tests and reads what it wrote.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace support {

struct ProgramRun {
    int exitCode;
    std::string log;
};

/// Runs the program headless with seed `seed` (5 unless told) in `saveDir`; `flags` follow.
/// Everything it prints goes to `logFile`, and comes back in the result.
ProgramRun runProgram(const std::filesystem::path& saveDir, const std::string& flags,
                      const std::filesystem::path& logFile, std::uint64_t seed = 5);

/// A JSON file the program wrote; an empty object (and a failed expectation) when it is missing.
nlohmann::json readJson(const std::filesystem::path& file);

/// The first object named `name` in a list of dumped objects, or nullptr.
const nlohmann::json* object(const nlohmann::json& objects, const std::string& name);

/// The middle of a dumped object's bounds, as "X Y" for an input script.
std::string centre(const nlohmann::json& o);

} // namespace support
