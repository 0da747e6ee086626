// Which renderer the window draws with: the flag over SDL_RENDER_DRIVER over the GPU check
// over the GL probe.
#include "engine/sdl/RendererChoice.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::RendererRequest;

// With no flag and no variable the choice falls to the probe, so the string each row hands back
// decides the driver. No device check is passed here.
TEST(RendererChoiceTest, GlRendererStringsDecideTheAutomaticPick) {
    struct Case {
        std::optional<std::string> gl; ///< what the probe reads; nullopt: no GL context
        const char* driver;
        // Only a fragment of the reason is compared, so the wording around it can change without
        // breaking the row.
        const char* reasonHas;
    };
    // Matching ignores case, as the LLVMPIPE row shows, and a mention of LLVM alone is not enough:
    // the radeonsi row contains "LLVM 15.0.6" and must still get opengl.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "software", "would run on the CPU (llvmpipe (LLVM 15.0.6"},
        {"softpipe", "software", "on the CPU"},
        {"Mesa X11 swrast", "software", "on the CPU"},
        {"Software Rasterizer", "software", "on the CPU"},
        {"LLVMPIPE", "software", "on the CPU"},
        {"GDI Generic", "software", "on the CPU"},
        {"Apple Software Renderer", "software", "on the CPU"},
        {std::nullopt, "software", "no OpenGL context"},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "opengl", "OpenGL runs on Mesa Intel"},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", "opengl", "radeonsi"},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "opengl", "NVIDIA"},
        {"virgl", "opengl", "virgl"},
        {"", "opengl", "OpenGL runs on"},
    };
    for (const Case& c : cases) {
        // A count rather than a flag, so that probing twice for one choice fails as well as not
        // probing.
        int probes = 0;
        const auto choice = engine::chooseRenderer(std::nullopt, "", [&] {
            ++probes;
            return c.gl;
        });
        const std::string label = c.gl.value_or("(no GL)");
        EXPECT_EQ(choice.driver, c.driver) << label;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << label << ": " << choice.reason;
        EXPECT_EQ(probes, 1) << label;
        // The row without a context expects software but has no renderer string to judge, so "&&
        // c.gl" turns its expected value to false: software there comes from the missing context,
        // not from a CPU rasteriser's name.
        EXPECT_EQ(engine::isCpuRasteriser(c.gl.value_or("")), std::string(c.driver) == "software" && c.gl)
            << label;
    }
}

TEST(RendererChoiceTest, FlagWinsOverTheEnvironmentWhichWinsOverTheProbe) {
    struct Case {
        std::optional<RendererRequest> flag;
        const char* env;
        const char* driver;
        const char* reasonHas;
        bool probes;
    };
    // Flag rows are set against a variable that says something else where possible: Software
    // against "opengl" must give software, so the driver shows which source won. The direct3d row
    // shows that the variable's value is passed on as it stands, although the flag parser below
    // refuses that name.
    const Case cases[] = {
        {RendererRequest::Software, "opengl", "software", "--renderer", false},
        {RendererRequest::OpenGL, "software", "opengl", "--renderer", false},
        {RendererRequest::OpenGLES2, "", "opengles2", "--renderer", false},
        {std::nullopt, "opengl", "opengl", "SDL_RENDER_DRIVER", false},
        {std::nullopt, "software", "software", "SDL_RENDER_DRIVER", false},
        {std::nullopt, "direct3d", "direct3d", "SDL_RENDER_DRIVER", false},
        // An explicit auto probes whatever the variable says; no flag and no variable probes too.
        {RendererRequest::Auto, "opengl", "software", "on the CPU", true},
        {std::nullopt, "", "software", "on the CPU", true},
    };
    for (const Case& c : cases) {
        bool probed = false;
        // The probe reports a CPU rasteriser in every row, so a result of opengl proves that its
        // answer was not used.
        const auto choice = engine::chooseRenderer(c.flag, c.env, [&] {
            probed = true;
            return std::optional<std::string>("llvmpipe (LLVM 15.0.6, 256 bits)");
        });
        EXPECT_EQ(choice.driver, c.driver) << c.env;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << c.env << ": " << choice.reason;
        EXPECT_EQ(probed, c.probes) << c.env;
    }
}

TEST(RendererChoiceTest, NoGpuDeviceTakesTheSoftwareRendererWithoutProbing) {
    struct Case {
        std::optional<RendererRequest> flag;
        const char* env;
        bool gpu;
        const char* driver;
        const char* reasonHas;
        // Kept apart because a row may expect the check without the probe: true and false together
        // mean the check ran, found no device and ended the search.
        bool checks, probes;
    };
    const Case cases[] = {
        // The automatic choice (no flag and no variable, or an explicit auto) asks the device
        // check first and probes only where there is a GPU.
        {std::nullopt, "", false, "software", "no GPU device", true, false},
        {RendererRequest::Auto, "opengl", false, "software", "no GPU device", true, false},
        {std::nullopt, "", true, "opengl", "OpenGL runs on Mesa Intel", true, true},
        {RendererRequest::Auto, "", true, "opengl", "OpenGL runs on Mesa Intel", true, true},
        // The flag and the variable still win, device or not, and neither check nor probe runs.
        {RendererRequest::OpenGL, "", false, "opengl", "--renderer", false, false},
        {RendererRequest::Software, "", true, "software", "--renderer", false, false},
        {std::nullopt, "opengl", false, "opengl", "SDL_RENDER_DRIVER", false, false},
    };
    for (const Case& c : cases) {
        bool checked = false, probed = false;
        // Here the probe names a real GPU each time, so software in a row without a flag can only
        // come from the device check, the last argument.
        const auto choice = engine::chooseRenderer(
            c.flag, c.env,
            [&] {
                probed = true;
                return std::optional<std::string>("Mesa Intel(R) UHD Graphics 620 (KBL GT2)");
            },
            [&] {
                checked = true;
                return c.gpu;
            });
        const std::string label = std::string(c.env) + (c.gpu ? " gpu" : " no gpu");
        EXPECT_EQ(choice.driver, c.driver) << label;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos) << label << ": " << choice.reason;
        EXPECT_EQ(checked, c.checks) << label;
        EXPECT_EQ(probed, c.probes) << label;
    }
}

// The nodes made here are ordinary files, so the search has to go by name and place under the
// folder; a test for real character devices would fail the rows that expect a GPU.
TEST(RendererChoiceTest, GpuDeviceNodesAreFoundByName) {
    struct Case {
        std::vector<std::string> nodes; ///< files made under the device folder
        bool gpu;
    };
    const Case cases[] = {
        {{}, false},
        {{"null", "zero", "tty0", "fb0", "input/event0"}, false},
        {{"dri/by-path/pci-0000:00:02.0-card"}, false}, // a link folder, not a node
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
        {{"nvidiactl"}, true},
        {{"dxg"}, true},
        {{"null", "dri/card1", "dri/renderD129"}, true},
    };
    for (const Case& c : cases) {
        // A new folder for each row keeps one row's nodes from being found by the next.
        support::TempDir dev("gpu-nodes");
        std::string label;
        for (const std::string& node : c.nodes) {
            const auto file = dev / node;
            // Needed for nested names such as dri/card0, whose dri folder does not exist yet; for
            // a plain name like dxg the parent is the device folder itself and nothing is made.
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the search runs.
            std::ofstream(file).put('\0');
            label += node + " ";
        }
        EXPECT_EQ(engine::hasGpuDeviceNode(dev.path()), c.gpu) << label;
    }
    // A device folder that is not there (or cannot be read) has no GPU in it.
    EXPECT_FALSE(engine::hasGpuDeviceNode("/nonexistent/dev"));
}

TEST(RendererChoiceTest, FlagNamesParseExactly) {
    EXPECT_EQ(engine::parseRendererRequest("auto"), RendererRequest::Auto);
    EXPECT_EQ(engine::parseRendererRequest("software"), RendererRequest::Software);
    EXPECT_EQ(engine::parseRendererRequest("opengl"), RendererRequest::OpenGL);
    EXPECT_EQ(engine::parseRendererRequest("opengles2"), RendererRequest::OpenGLES2);
    // Near misses: a capital letter, shortened names and a trailing space are all refused, so the
    // parser neither trims nor folds case. direct3d is valid for SDL's variable but not for the
    // flag.
    for (const char* bad : {"", "Software", "gl", "opengles", "opengl ", "direct3d"})
        EXPECT_FALSE(engine::parseRendererRequest(bad).has_value()) << bad;
}

} // namespace
