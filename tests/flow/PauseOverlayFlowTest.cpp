// The whole program, headless: the pause overlay over a level. Its buttons lie in the window
// layer above the engine and take taps while the engine is stopped: the back key and a
// deactivation during play freeze the level under them, resume runs it again, and the
// back-to-main button ends the run.
#include "game/model/SharedObjectModel.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace support;

namespace {

class PauseOverlayFlow : public ::testing::Test {
protected:
    /// A player past the story intro who has seen the tilt hint: the space map's launch goes
    /// straight into Earth.
    void freshSave() {
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        SharedObjectModel::open(save);
        SharedObjectModel::setIntroPlayed(true);
        SharedObjectModel::setControlHint_tilt_showed();
        SharedObjectModel::close();
    }
    /// One run from a fresh save with `script` as its input and a dump at each of `frames`.
    ProgramRun run(const std::string& script, const std::vector<int>& frames, int last) {
        freshSave();
        std::ofstream(dir / "input.txt") << script;
        std::string flags = "--frames " + std::to_string(last) + " --input " + (dir / "input.txt").string();
        for (int f : frames)
            flags += " --dump " + std::to_string(f) + ":" + dump(f).string();
        return runProgram(save, flags, dir / "log.txt");
    }
    std::filesystem::path dump(int frame) const { return dir / ("d" + std::to_string(frame) + ".json"); }
    nlohmann::json at(int frame) const { return readJson(dump(frame)); }

    static bool overlayUp(const nlohmann::json& d) { return d["shell"]["overlayUp"].get<bool>(); }
    static bool engineRuns(const nlohmann::json& d) { return d["engine"]["started"].get<bool>(); }

    /// "tap X Y" on the main menu's campaign button, where a first run finds it.
    std::string campaignTap() {
        ProgramRun r = run("", {90}, 90);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        const auto menu = at(90);
        const auto* campaign = object(menu["objects"], "buttonCampaign");
        if (!campaign) {
            ADD_FAILURE() << "no campaign button on the menu";
            return "tap 0 0";
        }
        return "tap " + centre(*campaign);
    }

    /// What the dump of a frame shows: the state, the overlay and the engine.
    struct Step {
        int frame;
        const char* what;
        const char* state;
        bool overlay;
        bool running;
    };
    void expectSteps(const std::vector<Step>& steps) const {
        for (const Step& e : steps) {
            const auto d = at(e.frame);
            EXPECT_EQ(d["state"], e.state) << e.what << " (frame " << e.frame << ")";
            EXPECT_EQ(overlayUp(d), e.overlay) << e.what << " (frame " << e.frame << ")";
            EXPECT_EQ(engineRuns(d), e.running) << e.what << " (frame " << e.frame << ")";
        }
    }

    support::TempDir dir;
    std::filesystem::path save = dir / "save";
};

} // namespace

TEST_F(PauseOverlayFlow, BackKeyAndDeactivationFreezeALevelAndTheOverlaysButtonsTakeTheTaps) {
    const std::string toEarth = "100 " + campaignTap() + "\n200 tap 270 400\n";

    // Into Earth, then the back key: the level freezes under the overlay.
    ProgramRun r = run(toEarth + "400 key back\n", {399, 402}, 402);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto playing = at(399);
    ASSERT_EQ(playing["state"], "APP_STATE_EARTH");
    EXPECT_TRUE(engineRuns(playing));
    EXPECT_FALSE(overlayUp(playing));
    const auto paused = at(402);
    EXPECT_EQ(paused["state"], "APP_STATE_EARTH");
    EXPECT_TRUE(overlayUp(paused));
    EXPECT_FALSE(engineRuns(paused)) << "the back key stops the engine";
    const nlohmann::json* resume = object(paused["window"], "resumeButton");
    const nlohmann::json* backToMain = object(paused["window"], "backToMainButton");
    ASSERT_TRUE(resume && backToMain && object(paused["window"], "quitButton")) << paused["window"].dump();
    EXPECT_EQ(object(paused["objects"], "resumeButton"), nullptr) << "the buttons are not the engine's";

    // Resume (the engine is stopped while it is tapped); a deactivation and a reactivation
    // leave the level frozen under the overlay until resume is tapped again; the back key
    // once more, then back to the main menu ends the run.
    const std::string script = toEarth + "400 key back\n420 tap " + centre(*resume) +
                               "\n440 deactivate\n460 activate\n" + "480 tap " + centre(*resume) +
                               "\n500 key back\n520 tap " + centre(*backToMain) + "\n";
    r = run(script, {419, 423, 442, 462, 479, 483, 502, 523, 530}, 530);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    expectSteps({
        {419, "paused by the back key", "APP_STATE_EARTH", true, false},
        {423, "resumed by a tap on resume", "APP_STATE_EARTH", false, true},
        {442, "deactivated", "APP_STATE_EARTH", true, false},
        {462, "reactivated: still frozen under the overlay", "APP_STATE_EARTH", true, false},
        {479, "still waiting for the tap", "APP_STATE_EARTH", true, false},
        {483, "resumed again", "APP_STATE_EARTH", false, true},
        {502, "paused again", "APP_STATE_EARTH", true, false},
        {523, "back to the main menu", "APP_STATE_MAIN_MENU", false, true},
        {530, "the menu runs", "APP_STATE_MAIN_MENU", false, true},
    });
    EXPECT_EQ(at(523)["model"]["score"], 0) << "the run was reset";
    EXPECT_EQ(at(523)["model"]["currentPlanet"], "APP_STATE_EARTH");
}

TEST_F(PauseOverlayFlow, TheQuitButtonEndsTheProgram) {
    const std::string toEarth = "100 " + campaignTap() + "\n200 tap 270 400\n";
    ProgramRun r = run(toEarth + "400 key back\n", {402}, 402);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto paused = at(402);
    const auto* quit = object(paused["window"], "quitButton");
    ASSERT_TRUE(quit);
    std::filesystem::remove(dump(402));
    r = run(toEarth + "400 key back\n420 tap " + centre(*quit) + "\n", {419, 425}, 600);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(overlayUp(at(419)));
    EXPECT_FALSE(std::filesystem::exists(dump(425))) << "the program went on after the quit button";
    EXPECT_NE(r.log.find("shell: quit"), std::string::npos) << r.log;
}

// A tap on the overlay before the activation comes: resume, or back to the menu and into a level
// again. The activation then finds play running and no overlay up; it pauses again under the
// overlay, whose resume button lets play go on, and never leaves a frozen level with nothing on
// the screen that takes a tap.
TEST_F(PauseOverlayFlow, AnActivationAfterTheOverlayWasTappedAwayPausesUnderItAgain) {
    const std::string intoEarth = campaignTap() + "\n";
    ProgramRun r = run("100 " + intoEarth + "200 tap 270 400\n400 deactivate\n", {402}, 402);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto paused = at(402);
    const auto* resume = object(paused["window"], "resumeButton");
    const auto* backToMain = object(paused["window"], "backToMainButton");
    ASSERT_TRUE(resume && backToMain) << paused["window"].dump();

    struct Variant {
        const char* what;
        std::string taps; ///< after the deactivation at 400, before the activation at 900
    };
    const Variant variants[] = {
        {"resume tapped", "420 tap " + centre(*resume) + "\n"},
        {"back to the menu tapped, then into Earth again",
         "420 tap " + centre(*backToMain) + "\n500 " + intoEarth + "600 tap 270 400\n"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        const std::string script = "100 " + intoEarth + "200 tap 270 400\n400 deactivate\n" + v.taps +
                                   "900 activate\n920 tap " + centre(*resume) + "\n";
        r = run(script, {899, 902, 919, 923, 940}, 940);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        expectSteps({
            {899, "playing before the activation", "APP_STATE_EARTH", false, true},
            {902, "activated: paused under the overlay", "APP_STATE_EARTH", true, false},
            {919, "waiting for the tap", "APP_STATE_EARTH", true, false},
            {923, "resumed", "APP_STATE_EARTH", false, true},
            {940, "playing", "APP_STATE_EARTH", false, true},
        });
    }
}
