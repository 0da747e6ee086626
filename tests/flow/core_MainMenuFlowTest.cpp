// The whole program, headless: a fresh save folder reaches the main menu, the back key quits,
// and the launch count advances once per launch.
#include "platform/KeyValueStore.h"
#include "platform/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

struct ProgramRun {
    int exitCode;
    // Standard output and standard error together, so that a failed exit check can print all that
    // the program said.
    std::string log;
};

/// Runs the program headless with a fixed seed in `saveDir`; extra flags follow.
ProgramRun runProgram(const std::filesystem::path& saveDir, const std::string& flags, const std::filesystem::path& logFile) {
    std::ostringstream cmd;
    // The dummy drivers let SDL run with no display or sound device, and the assignments hold for
    // this one command only. Streaming a std::filesystem::path puts it in quotes, so a save or log
    // path with a space stays one shell word; `flags` goes in unquoted because it holds several
    // arguments.
    cmd << "SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy " << OSTREVANE_BIN_DIR
        << "/ostrevane --headless --seed 5 --install-dir " << OSTREVANE_INSTALL_DIR << " --save-dir " << saveDir << " "
        << flags << " > " << logFile << " 2>&1";
    // Blocks until the program ends, so the log and the dumps are complete before they are read.
    const int status = std::system(cmd.str().c_str());
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WEXITSTATUS(status), text.str()};
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(in.good()) << file;
    return nlohmann::json::parse(in);
}

// For presence checks only: objects that share a name become one entry, and an object without a
// name adds an empty string.
std::set<std::string> visibleNames(const nlohmann::json& dump) {
    std::set<std::string> names;
    for (const auto& o : dump["objects"])
        names.insert(o.value("name", ""));
    return names;
}

// The pointer leads into `dump`, so it holds only while that document lives unchanged. The first
// match wins, and nullptr means that no object has the name.
const nlohmann::json* object(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o.value("name", "") == name)
            return &o;
    return nullptr;
}

} // namespace

TEST(MainMenuFlow, AFreshSaveFolderReachesTheMainMenuAndTheBackKeyQuits) {
    platform::test::TempDir dir;
    // The save folder is a subfolder, which keeps the script, the dumps and the log out of the
    // fresh save.
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    {
        std::ofstream script(dir / "input.txt");
        // The key comes at 150, between the dumps at 120 and 190, so one shows the menu before it
        // and the other the state it leaves. The enclosing block closes the file before the
        // program reads it.
        script << "150 key back\n";
    }
    const ProgramRun run = runProgram(save,
                               "--frames 200 --dump 120:" + (dir / "menu.json").string() + " --dump 190:" +
                                   (dir / "after.json").string() + " --input " + (dir / "input.txt").string(),
                               dir / "log.txt");
    ASSERT_EQ(run.exitCode, 0) << run.log;

    const auto menu = readJson(dir / "menu.json");
    EXPECT_EQ(menu["state"], "APP_STATE_MAIN_MENU");
    EXPECT_FALSE(menu["shell"]["splash"]) << "the splash goes once the global art has loaded";
    EXPECT_FALSE(menu["shell"]["overlayUp"]);
    const auto names = visibleNames(menu);
    for (const char* button : {"buttonPlay2", "buttonCampaign", "buttonEndless", "buttonStation", "buttonArtifacts",
                               "buttonRanking", "buttonPVP", "buyButton", "chestIcon", "currentShip", "playQuad",
                               "optionControlQuad"})
        EXPECT_TRUE(names.count(button)) << button << " is not on the menu";
    // A first launch: the steering caption shows tilt, the endless mode is dimmed, ship 2 is shown.
    ASSERT_TRUE(object(menu, "control1"));
    EXPECT_EQ((*object(menu, "control1"))["text"], "TILT TO STEER");
    EXPECT_FALSE(names.count("control2"));
    EXPECT_NEAR((*object(menu, "buttonEndless"))["alpha"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ((*object(menu, "currentShip"))["texture"], "ship-2");
    EXPECT_EQ((*object(menu, "chestPriceText"))["text"], "400");
    EXPECT_FALSE(names.count("hand"));

    const auto after = readJson(dir / "after.json");
    EXPECT_TRUE(after["shell"]["quitRequested"]) << "the back key on the main menu quits";
    EXPECT_FALSE(after["shell"]["overlayUp"]);
}

// All six launches share one save folder, and launch n leaves n + 1 behind: 2 after the first, 7
// after the sixth.
TEST(MainMenuFlow, TheLaunchCountIsTwoAfterTheFirstLaunchAndSevenAfterTheSixth) {
    platform::test::TempDir dir;
    const auto save = dir / "save";
    std::filesystem::create_directories(save);
    std::vector<int> counts;
    for (int launch = 1; launch <= 6; ++launch) {
        const ProgramRun run = runProgram(save, "--frames 40", dir / "log.txt");
        ASSERT_EQ(run.exitCode, 0) << run.log;
        // Opened anew after each run has ended, so it reads what that launch stored.
        platform::KeyValueStore store(save, "PHOENIX");
        // A missing count becomes -1, which shows up as a wrong entry in the final comparison.
        counts.push_back(store.getInt("RUN_COUNT").value_or(-1));
        EXPECT_EQ(store.getBool("IS_SUPER_WEAPON"), false);
        EXPECT_EQ(store.getText("CONTROL"), "CONTROL_TILT") << "the first menu stores the default scheme";
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}
