// The whole program, headless, on a fresh save folder: play -> the story intro -> skip -> the
// ship choice -> the control choice -> the control hint -> Earth's intro, whose end starts the
// first level. Each step re-runs the program from the start with one more scripted tap (the runs
// are deterministic), finding the next thing to tap in the previous run's state dump.
#include "platform/KeyValueStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Tap {
    int frame;
    float x, y;
};

class FirstRun : public ::testing::Test {
protected:
    support::TempDir dir;
    std::vector<Tap> taps;
    int runs = 0;
    fs::path lastSave;

    /// Runs the program on a fresh save folder with the taps so far; dumps at `dumps` frames
    /// (and screenshots at `shots`); returns the dumps in that order.
    std::vector<json> run(int frames, const std::vector<int>& dumps, const std::vector<int>& shots = {}) {
        const fs::path here = dir / ("run" + std::to_string(++runs));
        lastSave = here / "save";
        fs::create_directories(lastSave);
        {
            std::ofstream script(here / "input.txt");
            for (const Tap& t : taps)
                script << t.frame << " tap " << t.x << " " << t.y << "\n";
        }
        std::ostringstream cmd;
        cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
            << "/ostrevane --headless --seed 7 --install-dir " << OSTREVANE_INSTALL_DIR << " --save-dir "
            << lastSave << " --frames " << frames << " --input " << (here / "input.txt");
        for (int f : dumps)
            cmd << " --dump " << f << ":" << (here / ("dump" + std::to_string(f) + ".json"));
        const char* shotDir = std::getenv("OSTREVANE_SCENERY_SCREENSHOTS");
        for (int f : shots)
            if (shotDir)
                cmd << " --screenshot " << f << ":"
                    << (fs::path(shotDir) / ("first-run-" + std::to_string(f) + ".png"));
        cmd << " > " << (here / "log.txt") << " 2>&1";
        const int status = std::system(cmd.str().c_str());
        EXPECT_EQ(WEXITSTATUS(status), 0) << log(here);
        std::vector<json> out;
        for (int f : dumps) {
            std::ifstream in(here / ("dump" + std::to_string(f) + ".json"));
            EXPECT_TRUE(in.good()) << "no dump of frame " << f << "\n" << log(here);
            out.push_back(in.good() ? json::parse(in) : json::object());
        }
        return out;
    }
    static std::string log(const fs::path& here) {
        std::ifstream in(here / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static const json* object(const json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o.value("name", "") == name)
                return &o;
        return nullptr;
    }
    /// Taps the centre of the named object of `dump` at `frame`.
    void tapOn(const json& dump, const std::string& name, int frame) {
        const json* o = object(dump, name);
        ASSERT_TRUE(o) << name << " is not on screen";
        const auto& b = (*o)["bounds"];
        taps.push_back(
            {frame, b[0].get<float>() + b[2].get<float>() / 2, b[1].get<float>() + b[3].get<float>() / 2});
    }
};

} // namespace

TEST_F(FirstRun, PlayIntroSkipShipControlHintAndEarthsIntroStartsTheLevel) {
    // The main menu: the backdrop drifts under it.
    auto d = run(140, {120});
    EXPECT_EQ(d[0]["state"], "APP_STATE_MAIN_MENU");
    EXPECT_EQ(d[0]["backdrop"]["scene"], "STATE_MENU");
    ASSERT_NO_FATAL_FAILURE(tapOn(d[0], "buttonPlay2", 130));

    // Play on a first run opens the story; its art loads, then the skip button and black hole.
    d = run(310, {300});
    EXPECT_EQ(d[0]["state"], "APP_STATE_INTRO");
    EXPECT_EQ(d[0]["backdrop"]["scene"], "STATE_INTRO_SCENE_1");
    EXPECT_TRUE(object(d[0], "black-hole"));
    ASSERT_NO_FATAL_FAILURE(tapOn(d[0], "skip-button", 320));

    // The skip: the hangar at once, the skip button gone, the choice 11 s later.
    d = run(1010, {330, 970, 1000});
    EXPECT_EQ(d[0]["backdrop"]["scene"], "STATE_INTRO_SCENE_3");
    EXPECT_FALSE(object(d[0], "skip-button"));
    EXPECT_TRUE(object(d[0], "elevator"));
    EXPECT_FALSE(object(d[1], "select2")) << "not before 11 s";
    for (const char* n :
         {"quadTop", "quadBottom", "ms1", "ms2", "select1", "select2", "textTop", "textTop2", "i1", "i2"})
        EXPECT_TRUE(object(d[2], n)) << n;
    {
        platform::KeyValueStore store(lastSave, "PHOENIX");
        EXPECT_NE(store.getBool("IS_INTRO_PLAYED"), std::optional<bool>(true))
            << "nothing saved before the choice";
    }
    ASSERT_NO_FATAL_FAILURE(tapOn(d[2], "select2", 1010));

    // The lower ship: saved with the flag at the tap; 13 s later the control choice.
    d = run(1830, {1780, 1800});
    EXPECT_EQ(d[0]["state"], "APP_STATE_INTRO");
    EXPECT_EQ(d[1]["state"], "APP_STATE_CHOOSE_CONTROLS");
    EXPECT_EQ(d[1]["model"]["currentBullet"], "SHIP_BULLET_DOUBLE");
    EXPECT_EQ(d[1]["model"]["currentPlanet"], "APP_STATE_EARTH");
    {
        platform::KeyValueStore store(lastSave, "PHOENIX");
        EXPECT_EQ(store.getText("CURRENT_SHIP"), std::optional<std::string>("SHIP_2"));
        EXPECT_EQ(store.getBool("IS_INTRO_PLAYED"), std::optional<bool>(true));
    }
    ASSERT_NO_FATAL_FAILURE(tapOn(d[1], "band1", 1820)); // tilt

    // The tilt hint, once on this device.
    d = run(1850, {1840}, {1840});
    EXPECT_EQ(d[0]["state"], "APP_STATE_CONTROL_HINT");
    EXPECT_EQ(d[0]["backdrop"]["scene"], "STATE_CONTROL_HINT");
    ASSERT_TRUE(object(d[0], "hintText2"));
    EXPECT_EQ((*object(d[0], "hintText2"))["text"], "TILT TO STEER");
    EXPECT_FALSE(object(d[0], "backgroundAsset_1")) << "both layers hidden";
    ASSERT_NO_FATAL_FAILURE(tapOn(d[0], "gotit-button", 1860));

    // Got it: Earth is entered; its intro flies the ship in and its end starts the level.
    d = run(2400, {1880, 2390}, {1950, 2390});
    EXPECT_EQ(d[0]["state"], "APP_STATE_EARTH");
    EXPECT_FALSE(object(d[0], "gotit-button"));
    EXPECT_FALSE(object(d[0], "controlHint"));
    const json& end = d[1];
    EXPECT_EQ(end["state"], "APP_STATE_EARTH");
    EXPECT_EQ(end["backdrop"]["scene"], "STATE_EARTH_STAGE_1");
    EXPECT_TRUE(end["model"]["isPlaying"]) << "the level-start signal sets isPlaying";
    EXPECT_TRUE(end["backdrop"]["stageStarted"]) << "and starts the current stage";
    EXPECT_EQ(end["backdrop"]["planet"], "earth") << "Earth's level scene made its planet";
    EXPECT_FALSE(object(end, "flyingShip")) << "the flying ship has gone";
    bool doubleFireIcon = false;
    for (const auto& o : end["objects"])
        doubleFireIcon = doubleFireIcon || o.value("texture", "") == "icon-double";
    EXPECT_TRUE(doubleFireIcon) << "the lower ship's starting gear, given at the end of the story";
    {
        platform::KeyValueStore store(lastSave, "PHOENIX");
        EXPECT_EQ(store.getBool("IS_HINT_CONTROL_TILT_SHOWED"), std::optional<bool>(true));
    }

    // The next launch on that save: play opens the space map, no story; a tap launches Earth,
    // and the tilt hint, shown before, is passed straight through.
    const fs::path save = lastSave;
    const fs::path here = dir / "relaunch";
    fs::create_directories(here);
    const int launch = 260;
    {
        std::ofstream script(here / "input.txt");
        script << taps.front().frame << " tap " << taps.front().x << " " << taps.front().y << "\n";
        script << launch << " tap 270 480\n";
    }
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
        << "/ostrevane --headless --seed 7 --install-dir " << OSTREVANE_INSTALL_DIR << " --save-dir " << save
        << " --frames 900 --input " << (here / "input.txt") << " --dump 250:" << (here / "map.json")
        << " --dump 890:" << (here / "level.json");
    for (int f = launch; f < launch + 6; ++f)
        cmd << " --dump " << f << ":" << (here / ("through" + std::to_string(f) + ".json"));
    cmd << " > " << (here / "log.txt") << " 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.str().c_str())), 0) << log(here);
    auto read = [&](const std::string& name) {
        std::ifstream in(here / name);
        return json::parse(in);
    };
    const json map = read("map.json");
    EXPECT_EQ(map["state"], "APP_STATE_SPACEMAP");
    EXPECT_EQ(map["backdrop"]["scene"], "STATE_SPACEMAP");
    // The first frame in Earth, before its art has loaded (a load completes in a later frame).
    json through;
    for (int f = launch; f < launch + 6 && through.is_null(); ++f)
        if (json d = read("through" + std::to_string(f) + ".json"); d["state"] == "APP_STATE_EARTH")
            through = d;
    ASSERT_FALSE(through.is_null()) << "the hint went straight on to the planet";
    EXPECT_EQ(through["backdrop"]["scene"], "STATE_CONTROL_HINT")
        << "the outer scene is the one the backdrop keeps";
    EXPECT_FALSE(object(through, "controlHint"));
    EXPECT_FALSE(object(through, "backgroundAsset_1")) << "the loading scene's hidden layers until the intro";
    const json level = read("level.json");
    EXPECT_EQ(level["backdrop"]["scene"], "STATE_EARTH_STAGE_1");
    EXPECT_TRUE(level["model"]["isPlaying"]);
    EXPECT_TRUE(level["backdrop"]["stageStarted"]);
}
