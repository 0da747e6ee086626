// The whole program is deterministic: one seed and one input script, run twice from a fresh
// store, give byte-identical state dumps (story intro, main menu, the space map, Earth's first
// level with taps and tilts).
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<int> kDumpFrames = {200, 600, 1300, 2300, 2800, 3200, 3600};
constexpr int kFrames = 3700;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One run from an empty store in `folder/save`, its dumps in `folder/<run>-<frame>.json`.
void runOnce(const fs::path& folder, const std::string& run) {
    const fs::path save = folder / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    std::ostringstream flags;
    flags << "--frames " << kFrames << " --input " << (folder / "input.txt");
    for (int f : kDumpFrames)
        flags << " --dump " << f << ":" << (folder / (run + "-" + std::to_string(f) + ".json")).string();
    const auto result = support::runProgram(save, flags.str(), folder / (run + ".log"), 11);
    ASSERT_EQ(result.exitCode, 0) << result.log;
}

} // namespace

TEST(Determinism, OneSeedAndOneScriptGiveTheSameDumpsTwice) {
    support::TempDir folder("ostrevane-determinism");
    // Through the story intro to the main menu, play, the space map, Earth, then taps and
    // tilts in the first level.
    std::ofstream(folder / "input.txt") << "220 tap 270 204\n"
                                           "420 tap 477 30\n"
                                           "1250 tap 443 240\n"
                                           "2250 tap 270 200\n"
                                           "2450 tap 270 55\n"
                                           "2700 tilt 0.6\n"
                                           "2900 tap 270 500\n"
                                           "2950 tilt -0.6\n"
                                           "3000 tap 270 500\n"
                                           "3100 tap 200 500\n"
                                           "3300 tilt 0\n"
                                           "3400 tap 300 400\n";
    ASSERT_NO_FATAL_FAILURE(runOnce(folder.path(), "a"));
    ASSERT_NO_FATAL_FAILURE(runOnce(folder.path(), "b"));
    std::string first, last;
    for (int f : kDumpFrames) {
        const std::string a = readAll(folder / ("a-" + std::to_string(f) + ".json"));
        const std::string b = readAll(folder / ("b-" + std::to_string(f) + ".json"));
        ASSERT_FALSE(a.empty()) << "no dump at frame " << f;
        EXPECT_EQ(a, b) << "the runs part at frame " << f;
        if (first.empty())
            first = a;
        last = a;
    }
    // The dumps must show a run that went somewhere, not one screen dumped seven times.
    const auto start = nlohmann::json::parse(first), end = nlohmann::json::parse(last);
    EXPECT_NE(start["backdrop"], end["backdrop"]);
    EXPECT_NE(end["model"]["currentPlanet"], "");
}
