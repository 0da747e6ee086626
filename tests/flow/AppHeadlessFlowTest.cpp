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
        // Numbers beyond their range are refused before they are converted.
        {"--headless --input bad.txt", "1e23 tap 10 20\n", 1,
         "bad.txt:1: bad frame '1e23' (a whole number from 1 to 100000000)"},
        {"--headless --input bad.txt", "1 tap 10 20\n100000001 key back\n", 1, "bad.txt:2: bad frame"},
        {"--headless --input bad.txt", "5 touch-down 1e30 20\n", 1,
         "bad.txt:1: X '1e30' is outside -100000..100000"},
        {"--headless --input bad.txt", "5 touch-move 10 -2e5\n", 1, "bad.txt:1: Y '-2e5' is outside"},
        {"--headless --input bad.txt", "5 tilt -1.5\n", 1, "bad.txt:1: tilt '-1.5' is outside -1..1"},
        {"--headless --input bad.txt", "5 tilt nan\n", 1, "bad.txt:1: bad tilt 'nan'"},
        // What is not a regular file is refused at once.
        {"--headless --input .", "", 1, ".: the input script is not a regular file"},
        {"--headless --input /dev/zero", "", 1, "/dev/zero: the input script is not a regular file"},
        // Bad bytes are quoted escaped.
        {"--headless --input bad.txt", "5 key b\x01\xff'\n", 1, "bad.txt:1: unknown key 'b\\x01\\xFF\\''"},
        {"--frames 0", "", 2, "--frames: bad value '0'"},
        {"--frames 100000001", "", 2, "--frames: bad value '100000001' (a whole number from 1 to 100000000)"},
        {"--frames 18446744073709551616", "", 2, "--frames: bad value '18446744073709551616'"},
        {"--frames -5", "", 2, "--frames: bad value '-5'"},
        {"--seed 18446744073709551616", "", 2,
         "--seed: bad value '18446744073709551616' (a whole number from 0 to 18446744073709551615)"},
        {"--seed -1", "", 2, "--seed: bad value '-1'"},
        {"--screenshot 0:a.png", "", 2, "--screenshot: bad value '0:a.png'"},
        {"--dump 1e9:a.json", "", 2, "--dump: bad value '1e9:a.json'"},
        {"--dump 100000001:a.json", "", 2, "FRAME a whole number from 1 to 100000000"},
        {"--window 540", "", 2, "--window: bad value '540'"},
        {"--window 4294967297x4294967297", "", 2,
         "--window: bad value '4294967297x4294967297' (WIDTHxHEIGHT, each from 100 to 8192)"},
        {"--window 99x960", "", 2, "--window: bad value '99x960'"},
        {"--window 540x8193", "", 2, "--window: bad value '540x8193'"},
        {"--window 540x-960", "", 2, "--window: bad value '540x-960'"},
        {"--dump 5:state.txt", "", 2, "--dump: bad value '5:state.txt'"},
        {"--renderer vulkan", "", 2, "--renderer: bad value 'vulkan' (auto, software, opengl or opengles2)"},
        {"--renderer OpenGL", "", 2, "--renderer: bad value 'OpenGL'"},
        {"--renderer=", "", 2, "--renderer: bad value ''"},
        {"--headless --renderer", "", 2, "--renderer: needs a value NAME"},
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

// A script's size is bounded: an endless line or a huge file stops the program with a short message.
TEST_F(AppHeadlessTest, OverlongLinesAndOversizedScriptsAreRefusedWithAShortExcerpt) {
    struct Case {
        const char* what;
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"a line of 10 MB", "1 tap 10 20\n" + std::string(10'000'000, 'x') + "\n",
         "input.txt: the input script is larger than 8 MiB"},
        {"a line of 5000 characters", "1 tap 10 20\n2 key " + std::string(5000, 'k') + "\n",
         "input.txt:2: the line is longer than 4096 characters: '2 key kkkk"},
        {"a word of 1000 characters", "3 " + std::string(1000, 'e') + " 1 2\n",
         "input.txt:1: unknown event 'eeee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "input.txt", std::ios::binary) << c.script;
        const ProgramRun r = run("--headless --frames 5 --input input.txt");
        EXPECT_EQ(r.code, 1) << r.output.substr(0, 400);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 400);
        EXPECT_LT(r.output.size(), 400u) << "the message quotes an excerpt, not the line";
    }
    // The limits leave a line of 4096 characters, a long comment included, playable.
    std::ofstream(dir / "input.txt") << "1 tap 10 20 #" << std::string(4096 - 13, 'c') << "\n";
    const ProgramRun ok = run("--headless --frames 5 --input input.txt");
    EXPECT_EQ(ok.code, 0) << ok.output.substr(0, 400);
}

TEST_F(AppHeadlessTest, HelpListsEveryFlag) {
    const ProgramRun r = run("--help");
    ASSERT_EQ(r.code, 0);
    for (const char* flag :
         {"--headless", "--frames N", "--seed N", "--save-dir DIR", "--install-dir DIR", "--window WxH",
          "--fullscreen", "--renderer NAME", "--no-sound", "--no-ads", "--no-games-service", "--version",
          "--input FILE", "--screenshot F:FILE.png", "--dump F:FILE.json"}) {
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(run("--version").output.rfind("ostrevane ", 0), 0u);
}

} // namespace
