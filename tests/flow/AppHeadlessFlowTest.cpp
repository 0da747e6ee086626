// Runs the real program headless: flags, scripted input, screenshots and state dumps.
#include "engine/assets/PixelImage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int code;
    std::string output; ///< stdout and stderr
};

class AppHeadlessTest : public ::testing::Test {
protected:
    ProgramRun run(const std::string& args) {
        const std::string cmd = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy OSTREVANE_SAVE_DIR='" +
                                (dir / "save").string() + "' '" + OSTREVANE_BIN_DIR "/ostrevane' " + args +
                                " 2>&1";
        ProgramRun r{0, {}};
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe)
            return ProgramRun{-1, "popen failed"};
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
            r.output.append(buf, n);
        const int status = pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    nlohmann::json readJson(const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    }
    support::TempDir folder{"ostrevane-app"};
    fs::path dir = folder.path();
};

TEST_F(AppHeadlessTest, WritesScreenshotAndDumpAtTheirFrames) {
    const ProgramRun r =
        run("--headless --frames 120 --screenshot 60:shot.png --dump 60:state.json --dump 120:out/end.json");
    ASSERT_EQ(r.code, 0) << r.output;
    ASSERT_TRUE(fs::exists(dir / "shot.png")) << r.output;
    const auto shot = engine::PixelImage::load(dir / "shot.png");
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_EQ(shot.pixel(0, 0) & 0xFF, 0xFFu) << "screenshots are opaque";
    const auto state = readJson(dir / "state.json");
    EXPECT_EQ(state["frame"], 60);
    EXPECT_EQ(state["stage"]["width"], 540.0);
    ASSERT_FALSE(state["objects"].empty());
    EXPECT_EQ(state["objects"][0]["type"], "Stage");
    EXPECT_EQ(readJson(dir / "out/end.json")["frame"], 120);
}

TEST_F(AppHeadlessTest, WindowSizeSetsTheScreen) {
    const ProgramRun r = run("--headless --frames 2 --window 360x640 --screenshot 1:small.png");
    ASSERT_EQ(r.code, 0) << r.output;
    const auto shot = engine::PixelImage::load(dir / "small.png");
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 640);
}

TEST_F(AppHeadlessTest, ScriptedTiltReachesTheEngineInItsFrame) {
    std::ofstream(dir / "input.txt") << "# tilt right, then level again\n"
                                        "10 tilt 0.5\n"
                                        "\n"
                                        "20 tilt 0   # back\n"
                                        "5 tap 100 200\n"
                                        "29 key back\n" // the menu is up by then: it quits\n
                                        "7 deactivate\n"
                                        "8 activate\n";
    const ProgramRun r =
        run("--headless --frames 30 --input input.txt --dump 9:a.json --dump 10:b.json --dump 25:c.json");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(readJson(dir / "a.json")["engine"]["tilt"], 0.0);
    EXPECT_EQ(readJson(dir / "b.json")["engine"]["tilt"], 0.5);
    EXPECT_EQ(readJson(dir / "c.json")["engine"]["tilt"], 0.0);
}

TEST_F(AppHeadlessTest, BadInputAndFlagsAreFatalWithClearMessages) {
    struct Case {
        std::string args;
        std::string script; ///< written to bad.txt when not empty
        int code;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --input bad.txt", "1 tap 10 20\n2 jump 1 2\n", 1, "bad.txt:2: unknown event 'jump'"},
        {"--headless --input bad.txt", "x tap 10 20\n", 1, "bad.txt:1: bad frame 'x'"},
        {"--headless --input bad.txt", "3 tap 10\n", 1, "bad.txt:1: 'tap' takes 2 value(s)"},
        {"--headless --input bad.txt", "3 tilt 2\n", 1, "bad.txt:1: tilt '2' is outside -1..1"},
        {"--headless --input missing.txt", "", 1, "missing.txt: cannot read the input script"},
        {"--frames 0", "", 2, "--frames: bad value '0'"},
        {"--window 540", "", 2, "--window: bad value '540'"},
        {"--dump 5:state.txt", "", 2, "--dump: bad value '5:state.txt'"},
        {"--headless --frames 10 --screenshot 11:late.png", "", 2,
         "frame 11 of 'late.png' comes after the last frame 10"},
        {"--headless --install-dir nowhere", "", 1, "install folder 'nowhere' not found"},
        {"--fly", "", 2, "unknown flag '--fly'"},
    };
    for (const Case& c : cases) {
        if (!c.script.empty())
            std::ofstream(dir / "bad.txt") << c.script;
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST_F(AppHeadlessTest, HelpListsEveryFlag) {
    const ProgramRun r = run("--help");
    ASSERT_EQ(r.code, 0);
    for (const char* flag : {"--headless", "--frames N", "--seed N", "--save-dir DIR", "--install-dir DIR",
                             "--window WxH", "--fullscreen", "--no-sound", "--no-ads", "--no-games-service",
                             "--version", "--input FILE", "--screenshot F:FILE.png", "--dump F:FILE.json"}) {
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(run("--version").output.rfind("ostrevane ", 0), 0u);
}

} // namespace
