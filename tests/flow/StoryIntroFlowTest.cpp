// The story intro in the whole program, headless: nothing shows before its art has loaded, the
// ship choice comes 112 s after loading, the upper ship gives autofire, the state changes 13 s
// after the tap, and a skip during the departure keeps the ship saved until the next choice.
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

constexpr int PLAY = 130; // the frame of the tap on play

class StoryIntro : public ::testing::Test {
protected:
    support::TempDir dir;
    int runs = 0;
    fs::path save;

    std::vector<json> run(const std::string& script, int frames, const std::vector<int>& dumps) {
        const fs::path here = dir / ("run" + std::to_string(++runs));
        save = here / "save";
        fs::create_directories(save);
        std::ofstream(here / "input.txt") << script;
        std::ostringstream cmd;
        cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
            << "/ostrevane --headless --seed 11 --install-dir " << OSTREVANE_INSTALL_DIR << " --save-dir "
            << save << " --frames " << frames << " --input " << (here / "input.txt");
        for (int f : dumps)
            cmd << " --dump " << f << ":" << (here / ("d" + std::to_string(f) + ".json"));
        cmd << " > " << (here / "log.txt") << " 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(cmd.str().c_str())), 0);
        std::vector<json> out;
        for (int f : dumps) {
            std::ifstream in(here / ("d" + std::to_string(f) + ".json"));
            out.push_back(in.good() ? json::parse(in) : json::object());
        }
        return out;
    }
    static const json* object(const json& dump, const std::string& name) {
        for (const auto& o : dump["objects"])
            if (o.value("name", "") == name)
                return &o;
        return nullptr;
    }
    static std::string tapOn(const json& dump, const std::string& name, int frame) {
        const json* o = object(dump, name);
        if (!o)
            return "# " + name + " missing\n";
        const auto& b = (*o)["bounds"];
        std::ostringstream s;
        s << frame << " tap " << b[0].get<float>() + b[2].get<float>() / 2 << " "
          << b[1].get<float>() + b[3].get<float>() / 2 << "\n";
        return s.str();
    }
    /// The menu's play tap (found on the menu of a first run).
    std::string playTap() {
        auto d = run("", PLAY + 5, {PLAY});
        return tapOn(d[0], "buttonPlay2", PLAY);
    }
    /// The first frame at which the intro shows anything (its art has loaded).
    int loadedFrame(const std::string& script) {
        std::vector<int> frames;
        for (int f = PLAY + 1; f < PLAY + 60; ++f)
            frames.push_back(f);
        auto d = run(script, PLAY + 61, frames);
        for (std::size_t i = 0; i < d.size(); ++i)
            if (object(d[i], "skip-button")) {
                EXPECT_GT(i, 0u) << "the art loads in later frames";
                if (i > 0) {
                    EXPECT_FALSE(object(d[i - 1], "black-hole")) << "nothing of the intro before its art";
                }
                EXPECT_TRUE(object(d[i], "black-hole"));
                EXPECT_EQ(d[i]["state"], "APP_STATE_INTRO");
                return frames[i];
            }
        ADD_FAILURE() << "the intro never loaded";
        return PLAY + 1;
    }
};

} // namespace

TEST_F(StoryIntro, TheChoiceComesAt112SecondsAndTheUpperShipEndsWithAutofire) {
    const std::string play = playTap();
    const int L = loadedFrame(play);
    const int choice = L + 112 * 60;
    auto d = run(play, choice + 10, {choice - 3, choice + 3});
    EXPECT_FALSE(object(d[0], "select1"));
    ASSERT_TRUE(object(d[1], "select1")) << "the choice at 112 s";
    EXPECT_EQ(d[1]["backdrop"]["scene"], "STATE_INTRO_SCENE_3");

    const int c = choice + 30;
    const std::string script = play + tapOn(d[1], "select1", c);
    // The tap's "ended" phase comes one frame after the tap's frame.
    const int end = c + 1 + 13 * 60;
    d = run(script, end + 10, {c + 1 + 270 + 30, end - 3, end + 3});
    {
        platform::KeyValueStore store(save, "PHOENIX");
        EXPECT_EQ(store.getText("CURRENT_SHIP"), std::optional<std::string>("SHIP_1"));
        EXPECT_EQ(store.getBool("IS_INTRO_PLAYED"), std::optional<bool>(true));
    }
    // The flames stand 570 units below the upper ship's bottom edge.
    const json* flames = object(d[0], "silniki");
    const json* ship = object(d[0], "ship-1");
    ASSERT_TRUE(flames && ship);
    const double flameBottom = (*flames)["bounds"][1].get<double>() + (*flames)["bounds"][3].get<double>();
    const double shipBottom = (*ship)["bounds"][1].get<double>() + (*ship)["bounds"][3].get<double>();
    EXPECT_NEAR(flameBottom - shipBottom, 570 * 540.0 / 1718, 1.0);
    EXPECT_FALSE(object(d[0], "ship-2")) << "only the chosen ship is shown";

    EXPECT_EQ(d[1]["state"], "APP_STATE_INTRO");
    EXPECT_EQ(d[2]["state"], "APP_STATE_CHOOSE_CONTROLS");
    EXPECT_EQ(d[2]["model"]["currentPlanet"], "APP_STATE_EARTH");
    EXPECT_EQ(d[2]["model"]["currentBullet"], "SHIP_BULLET") << "ship 1 keeps the single shot";
}

TEST_F(StoryIntro, ASkipDuringTheDepartureKeepsTheShipUntilTheNextChoice) {
    const std::string play = playTap();
    const int L = loadedFrame(play);
    const int choice = L + 112 * 60;
    auto d = run(play, choice + 5, {choice + 3});
    ASSERT_TRUE(object(d[0], "select1"));
    const json* skipButton = object(d[0], "skip-button");
    ASSERT_TRUE(skipButton) << "the skip button stays in front of the choice";
    const json skipAt = *skipButton;

    // Upper ship, then a skip 2 s into the departure: the hangar again, the ship kept.
    const int c = choice + 10, skip = c + 120;
    std::string script = play + tapOn(d[0], "select1", c) + tapOn(d[0], "skip-button", skip);
    const int again = skip + 1 + 11 * 60;
    d = run(script, again + 5, {skip + 5, again - 3, again + 3});
    EXPECT_FALSE(object(d[0], "silniki")) << "the departure was dropped";
    EXPECT_FALSE(object(d[0], "skip-button")) << "the skip works once";
    EXPECT_EQ(d[0]["backdrop"]["scene"], "STATE_INTRO_SCENE_3");
    {
        platform::KeyValueStore store(save, "PHOENIX");
        EXPECT_EQ(store.getText("CURRENT_SHIP"), std::optional<std::string>("SHIP_1"));
    }
    EXPECT_FALSE(object(d[1], "select2"));
    ASSERT_TRUE(object(d[2], "select2")) << "a new choice 11 s after the skip";

    // The lower ship this time; a tap where the skip button was does nothing any more.
    const int c2 = again + 10;
    script +=
        tapOn(d[2], "select2", c2) + tapOn(json{{"objects", json::array({skipAt})}}, "skip-button", c2 + 100);
    const int end = c2 + 1 + 13 * 60;
    d = run(script, end + 10, {c2 + 1 + 300, end + 3});
    EXPECT_TRUE(object(d[0], "silniki")) << "the departure went on";
    EXPECT_EQ(d[1]["state"], "APP_STATE_CHOOSE_CONTROLS");
    EXPECT_EQ(d[1]["model"]["currentBullet"], "SHIP_BULLET_DOUBLE");
    platform::KeyValueStore store(save, "PHOENIX");
    EXPECT_EQ(store.getText("CURRENT_SHIP"), std::optional<std::string>("SHIP_2"));
}
