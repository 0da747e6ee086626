// Pictures in step with the game, headless: one seed and one script that enter Jupiter from the
// space map give the same pictures, byte for byte, at the frames just after the planet's entry
// (where its art and the level's first objects appear), run after run in one program and as
// separate processes of the program itself; and a damaged picture of any art stops the program
// naming the file, every run.
#include "support/PictureDamage.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/MainSession.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;

namespace {

constexpr std::uint64_t kSeed = 11;
/// Main menu -> play -> the space map on the save's planet -> a tap in the middle launches it.
const char* const kScript = "100 tap 270 204\n"
                            "400 tap 270 480\n";
/// The planet's state comes at frame 401 and its art and level at 402, under the planet's intro;
/// the level starts at about frame 790, its enemies coming in.
const std::vector<int> kShots = {402, 403, 404, 406, 408, 410, 420, 450, 700, 800, 820};
constexpr int kFrames = 820;

/// A save that has seen the story and the tilt hint and has every planet up to `planet`
/// revealed, the space map opening on it.
void writeSave(const fs::path& folder, const std::string& planet) {
    SharedObjectModel::open(folder);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::setControlHint_tilt_showed();
    using Reveal = void (*)();
    const std::pair<const std::string*, Reveal> reveals[] = {
        {&ML::APP_STATE_MARS, &SharedObjectModel::set_Mars_reveal},
        {&ML::APP_STATE_JUPITER, &SharedObjectModel::set_Jupiter_reveal},
        {&ML::APP_STATE_SATURN, &SharedObjectModel::set_Saturn_reveal},
        {&ML::APP_STATE_URANUS, &SharedObjectModel::set_Uranus_reveal},
        {&ML::APP_STATE_NEPTUNE, &SharedObjectModel::set_Neptune_reveal},
    };
    for (const auto& [state, reveal] : reveals) {
        reveal();
        if (*state == planet)
            break;
    }
    SharedObjectModel::setCurrentPlanet(planet);
    SharedObjectModel::close();
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The pixels of each frame of kShots, by frame.
using Pictures = std::map<int, std::string>;

/// The script run in this program as the program runs it headless: the same shell, stepped
/// frames, the taps at their frames (down in the frame, up in the next), and a frame drawn
/// only where a picture is taken.
Pictures runInProcess(const fs::path& save) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::AssetManager::setDefaultPictures(engine::AssetManager::Pictures::WaitInStep);
    engine::WindowConfig config;
    config.width = 540;
    config.height = 960;
    config.headless = true;
    engine::SdlWindow window(config);
    engine::Engine engine(window.renderBackend(), std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = kSeed;
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    engine::RenderSupport support(*engine.renderBackend());
    const std::map<int, std::pair<float, float>> taps = {{100, {270.f, 204.f}}, {400, {270.f, 480.f}}};
    Pictures pictures;
    for (int frame = 1; frame <= kFrames; ++frame) {
        for (const int down : {frame, frame - 1}) {
            const auto tap = taps.find(down);
            if (tap == taps.end())
                continue;
            const auto phase = down == frame ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
            const engine::Point at{tap->second.first, tap->second.second};
            if (!MainSession::current()->takeTouch(1, phase, at))
                engine.queueTouch(1, phase, at.x, at.y);
        }
        engine.advanceFrame();
        if (std::find(kShots.begin(), kShots.end(), frame) == kShots.end())
            continue;
        support.renderFrame(engine.stage());
        MainSession::current()->drawWindowLayer(support, support.viewMatrix());
        engine.renderBackend()->endFrame();
        std::vector<std::uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(engine.renderBackend()->readPixels(rgba, width, height));
        pictures[frame].assign(rgba.begin(), rgba.end());
    }
    MainSession::stop();
    SharedObjectModel::close();
    return pictures;
}

} // namespace

TEST(PicturesInStep, OneSeedAndOneScriptGiveTheSamePicturesRunAfterRunInOneProgram) {
    const support::TempDir folder("ostrevane-pictures");
    writeSave(folder / "save", ML::APP_STATE_JUPITER);
    Pictures first;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        fs::remove_all(folder / "run");
        fs::copy(folder / "save", folder / "run", fs::copy_options::recursive);
        const Pictures pictures = runInProcess(folder / "run");
        ASSERT_EQ(pictures.size(), kShots.size());
        if (run == 0) {
            first = pictures;
            continue;
        }
        for (const int frame : kShots)
            EXPECT_TRUE(pictures.at(frame) == first.at(frame)) << "the pictures part at frame " << frame;
    }
    // The frames show a planet entered, not one screen: the first and last differ.
    EXPECT_NE(first.at(kShots.front()), first.at(kShots.back()));
}

namespace {

/// Runs the program on the script with a copy of `save`; its pictures and dumps go to
/// `folder/<run>-<frame>.{png,json}`.
support::ProgramRun runProgram(const fs::path& folder, const fs::path& save, const std::string& run,
                               const std::string& extraFlags = {}) {
    const fs::path copy = folder / (run + "-save");
    fs::remove_all(copy);
    fs::copy(save, copy, fs::copy_options::recursive);
    std::ostringstream flags;
    flags << "--frames " << kFrames << " --input " << (folder / "input.txt") << " " << extraFlags;
    for (const int f : kShots) {
        const std::string at = (folder / (run + "-" + std::to_string(f))).string();
        flags << " --screenshot " << f << ":" << at << ".png --dump " << f << ":" << at << ".json";
    }
    return support::runProgram(copy, flags.str(), folder / (run + ".log"), kSeed);
}

} // namespace

// Separate processes side by side, so that they compete for the machine as a busy one would: the
// PNG files and the dumps are the same bytes.
TEST(PicturesInStep, OneSeedAndOneScriptGiveTheSamePngBytesInSeparateProcesses) {
    const support::TempDir folder("ostrevane-pictures");
    writeSave(folder / "save", ML::APP_STATE_JUPITER);
    std::ofstream(folder / "input.txt") << kScript;
    constexpr int kRuns = 4;
    std::vector<std::future<support::ProgramRun>> runs;
    for (int r = 0; r < kRuns; ++r)
        runs.push_back(std::async(std::launch::async, [&, r] {
            return runProgram(folder.path(), folder / "save", "r" + std::to_string(r));
        }));
    for (auto& run : runs) {
        const support::ProgramRun result = run.get();
        ASSERT_EQ(result.exitCode, 0) << result.log;
    }
    for (const int f : kShots) {
        for (const char* kind : {".png", ".json"}) {
            const std::string first = readAll(folder / ("r0-" + std::to_string(f) + kind));
            ASSERT_FALSE(first.empty()) << "no " << kind << " of frame " << f;
            for (int r = 1; r < kRuns; ++r)
                EXPECT_TRUE(readAll(folder / ("r" + std::to_string(r) + "-" + std::to_string(f) + kind)) ==
                            first)
                    << "run " << r << " parts from run 0 at frame " << f << " (" << kind << ")";
        }
    }
    const auto last = support::readJson(folder / ("r0-" + std::to_string(kShots.back()) + ".json"));
    EXPECT_EQ(last["state"], ML::APP_STATE_JUPITER);
    EXPECT_TRUE(last["backdrop"]["stageStarted"].get<bool>()) << "the level is in play by the last frame";
}

namespace {

/// An install folder that is the real one but for one damaged picture: every entry is a link to
/// the real one, except the damaged picture's art, which is copied.
void installWithDamage(const fs::path& root, const std::string& art,
                       const std::function<void(const fs::path&)>& damage) {
    const fs::path real = OSTREVANE_INSTALL_DIR;
    fs::create_directories(root);
    const std::string top = fs::path(art).begin()->string();
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() == top)
            fs::copy(entry.path(), root / top, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    damage(root / art);
}

/// A run's log without its first line, which names the run's own save folder.
std::string afterTheSaveLine(const std::string& log) {
    return log.substr(std::min(log.size(), log.find('\n') + 1));
}

} // namespace

// Every art the game loads follows one rule: the program stops with a message naming the file,
// in the same frame every run, before any texture of the picture is drawn.
TEST(PicturesInStep, ADamagedPictureOfAnyArtStopsTheProgramNamingTheFileEveryRun) {
    const support::TempDir folder("ostrevane-damaged");
    struct Art {
        const char* picture;       ///< in the install folder
        const std::string* planet; ///< the save's planet, entered by the script
    };
    const Art arts[] = {
        {"textures-global/1x/atlas-2.png", &ML::APP_STATE_JUPITER}, // at start-up
        {"textures-jupiter/1x/atlas-0.png", &ML::APP_STATE_JUPITER},
        {"textures-neptune/1x/atlas-0.png", &ML::APP_STATE_NEPTUNE},
    };
    std::ofstream(folder / "input.txt") << kScript;
    struct Run {
        std::string label, picture;
        std::function<support::ProgramRun()> start;
        support::ProgramRun result{-1, {}};
    };
    std::vector<Run> runs;
    for (const support::PictureDamage& damage : support::pictureDamages()) {
        for (const Art& art : arts) {
            const std::string name = "case" + std::to_string(runs.size() / 2);
            const fs::path install = folder / (name + "-install");
            installWithDamage(install, art.picture, damage.apply);
            writeSave(folder / (name + "-save"), *art.planet);
            for (int r = 0; r < 2; ++r) {
                const std::string run = name + "-run" + std::to_string(r);
                runs.push_back({std::string(damage.what) + ", " + art.picture, art.picture,
                                [&folder, name, run, install] {
                                    return runProgram(folder.path(), folder / (name + "-save"), run,
                                                      "--install-dir " + install.string());
                                }});
            }
        }
    }
    // A few processes at a time, side by side.
    constexpr std::size_t kAtOnce = 6;
    for (std::size_t from = 0; from < runs.size(); from += kAtOnce) {
        std::vector<std::future<support::ProgramRun>> batch;
        for (std::size_t i = from; i < std::min(runs.size(), from + kAtOnce); ++i)
            batch.push_back(std::async(std::launch::async, runs[i].start));
        for (std::size_t i = 0; i < batch.size(); ++i)
            runs[from + i].result = batch[i].get();
    }
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        SCOPED_TRACE(runs[i].label);
        for (const Run* run : {&runs[i], &runs[i + 1]}) {
            EXPECT_EQ(run->result.exitCode, 1) << run->result.log;
            EXPECT_NE(run->result.log.find("ostrevane: " + run->picture + ": "), std::string::npos)
                << run->result.log;
        }
        EXPECT_EQ(afterTheSaveLine(runs[i].result.log), afterTheSaveLine(runs[i + 1].result.log))
            << "the two runs stopped differently";
    }
}
