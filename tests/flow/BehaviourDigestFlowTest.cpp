// A deliberate record of the game's behaviour: seeded, scripted headless runs of the program
// (the first launch into Earth's first level; a session through every planet from the space map
// and then the endless mode; a longer flight on Saturn), their state dumps every 250 frames
// hashed, and the hashes compared with the ones written below. A change that should keep
// behaviour keeps them; one that means to change it updates them in the same commit, so that
// the change of behaviour is seen and said. The same seed and script give the same dumps on
// any machine (fixed frame steps, the game's own generator, a fixed screen).
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

constexpr int kDumpEvery = 250;

/// One recorded run: its input script, how long it runs, and the digest of its dumps.
struct RecordedRun {
    std::string name;
    bool fromFirstLaunch = false; ///< on the save the first launch leaves, every planet revealed
    std::string currentPlanet;    ///< the planet the space map opens on (with `fromFirstLaunch`)
    std::string script;
    int frames = 0;
    std::uint64_t digest = 0;
};

void PrintTo(const RecordedRun& run, std::ostream* out) {
    *out << run.name;
}

/// The play part of a run, from frame `from` to `to`: every 7th frame either a finger sliding
/// on the bottom strip (the ship follows it) or a tap over the field, from a fixed sequence.
std::string play(int from, int to) {
    std::ostringstream out;
    std::uint64_t seed = 12345;
    for (int f = from; f < to; f += 7) {
        seed = (seed * 1103515245u + 12345u) % 2147483648u;
        if ((f / 7) % 2 == 0)
            out << f << " touch-move " << 40 + seed % 460 << " 930\n";
        else
            out << f << " tap " << 40 + seed % 460 << " " << 200 + (seed / 460) % 450 << "\n";
    }
    return out.str();
}

/// The first launch: the story's taps, the ship, the control, the hint, then Earth's first level.
std::string firstLaunch() {
    return "100 tap 270 204\n250 tap 477 30\n1000 tap 443 240\n2050 tap 270 800\n2200 tap 270 55\n" +
           play(2300, 3000);
}

/// Every planet from the map in turn (play, a swipe up to the previous planet of the ring, a
/// tap), flown for 20 seconds and left through the pause menu, then the endless mode. Its end
/// frame goes to `frames`.
std::string session(int& frames) {
    std::ostringstream out;
    int f = 100;
    for (int planet = 0; planet < 6; ++planet) {
        out << f << " tap 270 204\n";
        f += 300;
        if (planet > 0) {
            out << f << " touch-down 270 700\n"
                << f + 2 << " touch-move 270 500\n"
                << f + 4 << " touch-move 270 300\n"
                << f + 5 << " touch-up 270 300\n";
            f += 300;
        }
        out << f << " tap 270 480\n";
        f += 200;
        out << play(f, f + 1200);
        f += 1200;
        out << f << " key back\n" << f + 60 << " tap 270 522\n";
        f += 360;
    }
    out << f << " tap 389 479\n" << play(f + 200, f + 1400);
    frames = f + 1400;
    return out.str();
}

/// The map on one planet (play, a tap on the planet shown), flown for 50 seconds.
std::string onePlanet() {
    return "100 tap 270 204\n400 tap 270 480\n" + play(600, 3600);
}

// The digests of the runs' dumps. When a change of behaviour is meant, the failure prints the
// new value to write here; say in the commit what changed and why.
std::vector<RecordedRun> runs() {
    int sessionFrames = 0;
    std::string sessionScript = session(sessionFrames);
    return {
        {"FirstLaunch", false, "", firstLaunch(), 3000, 0x45fee3a2b3b20702ull},
        {"EveryPlanetAndTheEndlessMode", true, ML::APP_STATE_EARTH, sessionScript, sessionFrames,
         0x3991a93ff4e8854cull},
        {"Saturn", true, ML::APP_STATE_SATURN, onePlanet(), 3600, 0xb1ad333f2ca29446ull},
    };
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// FNV-1a, 64 bits, over `bytes`, going on from `hash`.
std::uint64_t fnv1a(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hex(std::uint64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64 "ull", v);
    return text;
}

/// Runs the program on `script` in `save` for `frames` frames with seed 7, dumping every
/// `kDumpEvery` frames into `folder`; returns the dumps in order.
std::vector<std::string> runAndDump(const fs::path& folder, const fs::path& save, const std::string& name,
                                    const std::string& script, int frames) {
    const fs::path input = folder / (name + ".in");
    std::ofstream(input) << script;
    std::ostringstream flags;
    flags << "--frames " << frames << " --input " << input;
    for (int f = kDumpEvery; f <= frames; f += kDumpEvery)
        flags << " --dump " << f << ":" << (folder / (name + "-" + std::to_string(f) + ".json")).string();
    const auto result = support::runProgram(save, flags.str(), folder / (name + ".log"), 7);
    EXPECT_EQ(result.exitCode, 0) << result.log;
    std::vector<std::string> dumps;
    for (int f = kDumpEvery; f <= frames; f += kDumpEvery) {
        dumps.push_back(readAll(folder / (name + "-" + std::to_string(f) + ".json")));
        EXPECT_FALSE(dumps.back().empty()) << name << ": no dump at frame " << f;
    }
    return dumps;
}

class BehaviourDigest : public ::testing::TestWithParam<RecordedRun> {};

} // namespace

TEST_P(BehaviourDigest, TheSeededScriptedRunsDumpsAreTheRecordedOnes) {
    const RecordedRun& run = GetParam();
    // OSTREVANE_DIGEST_DUMPS=<folder> keeps the dumps there (to diff against another build's).
    const char* keep = std::getenv("OSTREVANE_DIGEST_DUMPS");
    const support::TempDir temp("ostrevane-digest");
    const fs::path folder = keep && *keep ? fs::path(keep) / run.name : temp.path();
    fs::create_directories(folder);
    const fs::path save = folder / "save";
    fs::remove_all(save);
    fs::create_directories(save);
    if (run.fromFirstLaunch) {
        runAndDump(folder, save, "first-launch", firstLaunch(), 3000);
        SOM::open(save);
        SOM::set_Mars_reveal();
        SOM::set_Jupiter_reveal();
        SOM::set_Saturn_reveal();
        SOM::set_Uranus_reveal();
        SOM::set_Neptune_reveal();
        SOM::setCurrentPlanet(run.currentPlanet);
        SOM::close();
    }
    const std::vector<std::string> dumps = runAndDump(folder, save, run.name, run.script, run.frames);
    ASSERT_FALSE(HasFailure());
    std::uint64_t digest = 0xcbf29ce484222325ull;
    std::ostringstream each;
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        digest = fnv1a(dumps[i], digest);
        each << "  frame " << (i + 1) * kDumpEvery << ": " << hex(fnv1a(dumps[i])) << "\n";
    }
    EXPECT_EQ(hex(digest), hex(run.digest))
        << "The dumps of the run \"" << run.name << "\" are no longer the recorded ones: the game "
        << "behaves otherwise on this seed and script.\n"
        << "If the change of behaviour is meant, write " << hex(digest) << " as the digest of \"" << run.name
        << "\" in tests/flow/BehaviourDigestFlowTest.cpp and say in the commit what changed.\n"
        << "If it is not, run this test with OSTREVANE_DIGEST_DUMPS=<folder> on this build and on the "
        << "last good one, and diff the two folders: the first dump that differs shows where.\n"
        << "The hash of each dump:\n"
        << each.str();
}

INSTANTIATE_TEST_SUITE_P(Recorded, BehaviourDigest, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<RecordedRun>& info) { return info.param.name; });
