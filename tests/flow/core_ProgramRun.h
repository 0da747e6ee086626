#pragma once
// Runs the whole program headless from the core's flow tests and reads what it wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace core_flow {

struct ProgramRun {
    int exitCode;
    std::string log;
};

/// Runs the program headless with a fixed seed in `saveDir`; extra flags follow.
inline ProgramRun runProgram(const std::filesystem::path& saveDir, const std::string& flags,
                             const std::filesystem::path& logFile) {
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
        << "/ostrevane --headless --seed 5 --install-dir " << OSTREVANE_INSTALL_DIR << " --save-dir "
        << saveDir << " " << flags << " > " << logFile << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    if (!in.good())
        return nlohmann::json::object();
    return nlohmann::json::parse(in);
}

/// The first object named `name` in a list of dumped objects, or nullptr.
inline const nlohmann::json* object(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects)
        if (o.value("name", "") == name)
            return &o;
    return nullptr;
}

/// The middle of a dumped object's bounds, as "X Y" for an input script.
inline std::string centre(const nlohmann::json& o) {
    const auto& b = o["bounds"];
    std::ostringstream s;
    s << (b[0].get<double>() + b[2].get<double>() / 2) << " "
      << (b[1].get<double>() + b[3].get<double>() / 2);
    return s.str();
}

} // namespace core_flow
