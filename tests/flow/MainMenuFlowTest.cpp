// The whole program, headless: a fresh save folder reaches the main menu, the back key quits,
// the launch count advances once per launch, and a save holding chests starts and ends cleanly.
#include "game/model/SharedObjectModel.h"
#include "platform/KeyValueStore.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using support::ProgramRun;
using support::readJson;
using support::runProgram;

namespace {

// The names go into a set, so two objects with the same name count once, and an object without a
// name adds an empty string. A lookup therefore tells whether a name is in the dump, not how
// often. The dump must hold an "objects" entry, because indexing a const json value by a missing
// key is not allowed.
std::set<std::string> visibleNames(const nlohmann::json& dump) {
    std::set<std::string> names;
    for (const auto& o : dump["objects"])
        names.insert(o.value("name", ""));
    return names;
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& name) {
    return support::object(dump["objects"], name);
}

} // namespace

TEST(MainMenuFlow, AFreshSaveFolderReachesTheMainMenuAndTheBackKeyQuits) {
    support::TempDir dir;
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    {
        // The inner block destroys the stream, which flushes and closes the script before the
        // program is started to read it.
        std::ofstream script(dir / "input.txt");
        script << "150 key back\n";
    }
    // The dump frames surround the key press at frame 150: 120 shows the settled menu, 149 the
    // last frame before the key, 150 the quit frame itself. Frame 190 lies within the 200 allowed,
    // so its dump and screenshot would be written if the key were ignored.
    const ProgramRun run = runProgram(
        save,
        "--frames 200 --dump 120:" + (dir / "menu.json").string() +
            " --dump 149:" + (dir / "before.json").string() + " --dump 150:" + (dir / "quit.json").string() +
            " --dump 190:" + (dir / "after.json").string() +
            " --screenshot 190:" + (dir / "after.png").string() + " --input " + (dir / "input.txt").string(),
        dir / "log.txt");
    ASSERT_EQ(run.exitCode, 0) << run.log;

    const auto menu = readJson(dir / "menu.json");
    EXPECT_EQ(menu["state"], "APP_STATE_MAIN_MENU");
    EXPECT_FALSE(menu["shell"]["splash"]) << "the splash goes once the global art has loaded";
    EXPECT_FALSE(menu["shell"]["overlayUp"]);
    const auto names = visibleNames(menu);
    for (const char* button : {"buttonPlay2", "buttonCampaign", "buttonEndless", "buttonStation",
                               "buttonArtifacts", "buttonRanking", "buttonPVP", "buyButton", "chestIcon",
                               "currentShip", "playQuad", "optionControlQuad"})
        EXPECT_TRUE(names.count(button)) << button << " is not on the menu";
    // A first launch: the steering caption shows tilt, the endless mode is dimmed, ship 2 is shown.
    ASSERT_TRUE(object(menu, "control1"));
    EXPECT_EQ((*object(menu, "control1"))["text"], "TILT TO STEER");
    EXPECT_FALSE(names.count("control2"));
    EXPECT_NEAR((*object(menu, "buttonEndless"))["alpha"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ((*object(menu, "currentShip"))["texture"], "ship-2");
    EXPECT_EQ((*object(menu, "chestPriceText"))["text"], "400");
    EXPECT_FALSE(names.count("hand"));

    // The back key on the main menu quits: the run ends in that frame and writes nothing more.
    EXPECT_FALSE(readJson(dir / "before.json")["shell"]["quitRequested"]);
    EXPECT_FALSE(std::filesystem::exists(dir / "quit.json")) << "the quit frame is not dumped";
    EXPECT_FALSE(std::filesystem::exists(dir / "after.json")) << "the run went on after the quit";
    EXPECT_FALSE(std::filesystem::exists(dir / "after.png")) << "the run went on after the quit";
    // An exit code of 0 would also follow from running out of frames, so the log line is what ties
    // the end to the quit.
    EXPECT_NE(run.log.find("shell: quit"), std::string::npos) << run.log;
}

// All six launches share one save folder, created once before the loop, so each launch starts from
// what the one before it stored.
TEST(MainMenuFlow, TheLaunchCountIsTwoAfterTheFirstLaunchAndSevenAfterTheSixth) {
    support::TempDir dir;
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    std::vector<int> counts;
    for (int launch = 1; launch <= 6; ++launch) {
        const ProgramRun run = runProgram(save, "--frames 40", dir / "log.txt");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        // The store is opened anew after each run has returned, so it reads what that launch left
        // in the folder.
        platform::KeyValueStore store(save, "PHOENIX");
        // A missing count becomes -1, which matches no expected entry, and the comparison after
        // the loop then shows which launch failed to store it.
        counts.push_back(store.getInt("RUN_COUNT").value_or(-1));
        EXPECT_EQ(store.getBool("IS_SUPER_WEAPON"), false);
        EXPECT_EQ(store.getText("CONTROL"), "CONTROL_TILT") << "the first menu stores the default scheme";
    }
    // Launch n leaves n + 1: the first leaves 2 and the sixth 7. Comparing the whole list also
    // catches a launch that counts twice or not at all.
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST(MainMenuFlow, ASaveHoldingChestsStartsAndEndsCleanly) {
    // The chest widget shows the saved chests' icons; they and every other long-lived widget are
    // let go before the engine at the end, by the last frame or by a quit.
    support::TempDir dir;
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    SharedObjectModel::open(save);
    SharedObjectModel::award_chest("silver", "A1B2C3D4E5F6G7H8I9J0", true);
    SharedObjectModel::award_chest("card", "Z9Y8X7W6V5U4T3S2R1Q0", false, 1.0e12);
    SharedObjectModel::update_coins(900);
    // The model is filled in the test's own process and closed before any run is given the same
    // folder.
    SharedObjectModel::close();
    {
        std::ofstream script(dir / "input.txt");
        script << "100 key back\n";
    }
    // Both cases live past frame 50, where the menu is dumped: the first ends at its 60-frame
    // limit, the second at the key on frame 100, well before its limit of 200.
    const struct {
        const char* what;
        std::string flags;
    } cases[] = {
        {"to the last frame", "--frames 60"},
        {"to the quit", "--frames 200 --input " + (dir / "input.txt").string()},
    };
    // The second case starts from the save the first one left behind, and its dump goes to the
    // same menu.json, so each dump is read within its own pass.
    for (const auto& c : cases) {
        const ProgramRun run =
            runProgram(save, c.flags + " --dump 50:" + (dir / "menu.json").string(), dir / "log.txt");
        EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.log;
        // These two searches look for the messages of the C library and of AddressSanitizer, so a
        // memory fault during teardown is named in the failure. The second message can appear only
        // in a build with the sanitizer.
        EXPECT_EQ(run.log.find("double free"), std::string::npos) << c.what << "\n" << run.log;
        EXPECT_EQ(run.log.find("ERROR: AddressSanitizer"), std::string::npos) << c.what << "\n" << run.log;
        const auto menu = readJson(dir / "menu.json");
        EXPECT_EQ(menu["state"], "APP_STATE_MAIN_MENU") << c.what;
    }
    platform::KeyValueStore store(save, "PHOENIX");
    EXPECT_TRUE(store.getInt("RUN_COUNT").has_value()) << "both runs reached the menu";
}
