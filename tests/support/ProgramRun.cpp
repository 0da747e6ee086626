/*
 * Runs the program through a shell, reads its log back, and helps tests use the JSON it wrote. A
 * flow test can run it, parse a dump with `readJson`, look up an entry by name and turn its bounds
 * into coordinates for a later run.
 */
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace support {

ProgramRun runProgram(const std::filesystem::path& saveDir, const std::string& flags,
                      const std::filesystem::path& logFile, std::uint64_t seed) {
    std::ostringstream cmd;
    // Streaming a path puts it in quotes, so a save folder with spaces stays one argument. `flags`
    // goes in as it is and may hold several.
    cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
        << "/ostrevane --headless --seed " << seed << " --install-dir " << OSTREVANE_INSTALL_DIR
        << " --save-dir " << saveDir << " " << flags << " > " << logFile << " 2>&1";
    const int status = std::system(cmd.str().c_str());
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    // -1 stands for a command that did not exit normally and so has no exit code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    // The expectation above records the failure but does not stop the test, and parsing an
    // unreadable stream would throw.
    if (!in.good())
        return nlohmann::json::object();
    return nlohmann::json::parse(in);
}

const nlohmann::json* object(const nlohmann::json& objects, const std::string& name) {
    // The pointer leads into the caller's list and is valid only as long as that list is
    // unchanged.
    for (const auto& o : objects)
        if (o.value("name", "") == name)
            return &o;
    return nullptr;
}

std::string centre(const nlohmann::json& o) {
    // Bounds are x, y, width, height: [10, 20, 30, 40] gives "25 40".
    const auto& b = o["bounds"];
    std::ostringstream s;
    s << (b[0].get<double>() + b[2].get<double>() / 2) << " "
      << (b[1].get<double>() + b[3].get<double>() / 2);
    return s.str();
}

} // namespace support
