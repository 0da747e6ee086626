/*
 * Decides which SDL render driver to use and gives the reason in words. chooseRenderer goes from
 * the cheapest evidence to the dearest: an explicit request, the environment, a look for GPU
 * device files, and last a real OpenGL context whose renderer name is read. That name matters
 * because OpenGL may itself run on the CPU, in which case SDL's software driver is chosen. The
 * device check and the probe are passed in as functions, so the decision itself touches neither
 * SDL nor the file system.
 */
#include "engine/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
std::optional<std::string> probeGlRendererHere();

const char* driverOf(RendererRequest r) {
    switch (r) {
    case RendererRequest::Software:
        return "software";
    case RendererRequest::OpenGL:
        return "opengl";
    case RendererRequest::OpenGLES2:
        return "opengles2";
    case RendererRequest::Auto:
        break;
    }
    return "";
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
} // namespace

std::optional<RendererRequest> parseRendererRequest(std::string_view name) {
    for (RendererRequest r : {RendererRequest::Auto, RendererRequest::Software, RendererRequest::OpenGL,
                              RendererRequest::OpenGLES2}) {
        // driverOf gives Auto an empty string, so its name is spelled out here. The match is
        // exact: "Software" or an empty name gives nullopt.
        if (name == (r == RendererRequest::Auto ? "auto" : driverOf(r)))
            return r;
    }
    return std::nullopt;
}

bool isCpuRasteriser(std::string_view glRenderer) {
    // The names searched for are in lower case, so a renderer calling itself "Software Rasterizer"
    // is found too.
    const std::string s = lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                            "gdi generic", "apple software renderer"}) {
        if (s.find(cpu) != std::string::npos)
            return true;
    }
    return false;
}

RendererChoice chooseRenderer(std::optional<RendererRequest> flag, std::string_view env,
                              const std::function<std::optional<std::string>()>& probeGl,
                              const std::function<bool()>& gpuDevice) {
    // An explicit Auto passes both this test and the next one, so it forces detection even when
    // SDL_RENDER_DRIVER is set.
    if (flag && *flag != RendererRequest::Auto)
        return {driverOf(*flag), "asked for by --renderer"};
    if (!flag && !env.empty())
        return {std::string(env), "asked for by SDL_RENDER_DRIVER"};
    // Without a GPU, OpenGL can only be a CPU rasteriser: no need to start one to find out.
    if (gpuDevice && !gpuDevice())
        return {"software", "no GPU device (/dev/dri, /dev/nvidia*), so OpenGL would run on the CPU"};
    // A missing probe counts as a failed one and ends in the software driver.
    const std::optional<std::string> gl = probeGl ? probeGl() : std::nullopt;
    if (!gl)
        return {"software", "no OpenGL context could be made"};
    if (isCpuRasteriser(*gl))
        return {"software", "OpenGL would run on the CPU (" + *gl + ")"};
    return {"opengl", "OpenGL runs on " + *gl};
}

bool hasGpuDeviceNode(const std::filesystem::path& devRoot) {
    namespace fs = std::filesystem;
    auto anyStartingWith = [](const fs::path& dir, std::initializer_list<std::string_view> prefixes) {
        std::error_code ec;
        // With an error_code the iterator does not throw: a directory that is missing or
        // unreadable ends the loop and counts as having no match.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            for (std::string_view prefix : prefixes) {
                if (name.starts_with(prefix))
                    return true;
            }
        }
        return false;
    };
    // Prefixes cover numbered nodes, such as card0 or renderD128 under dri and nvidia0 directly
    // under the root.
    return anyStartingWith(devRoot / "dri", {"renderD", "card"}) ||
           anyStartingWith(devRoot, {"nvidia", "dxg"});
}

std::function<bool()> systemGpuDeviceCheck() {
#if defined(__linux__)
    return [] { return hasGpuDeviceNode("/dev"); };
#else
    // An empty function makes chooseRenderer skip the device test and go on to the OpenGL probe.
    return {};
#endif
}

namespace {
std::optional<std::string> probeGlRendererHere() {
    SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w)
        return std::nullopt;
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            // The string belongs to the GL driver, so it is copied into name before the context is
            // deleted.
            if (const unsigned char* s = getString(kGlRenderer))
                name = reinterpret_cast<const char*>(s);
        }
        SDL_GL_MakeCurrent(w, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(w);
    return name;
}
} // namespace

std::optional<std::string> probeGlRenderer() {
#if defined(__unix__) || defined(__APPLE__)
    // Asked in a child process: the GL driver it loads (a CPU rasteriser keeps tens of MiB and
    // its threads) goes with the child, and the game's process opens only the renderer it uses.
    int fds[2];
    // With SDL video already up nothing is probed, and chooseRenderer takes the nullopt as no
    // OpenGL. Ask before the game's window is made.
    if (SDL_WasInit(SDL_INIT_VIDEO) || pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            if (const auto name = probeGlRendererHere()) {
                // The newline tells the parent that the name arrived whole.
                const std::string line = *name + "\n";
                [[maybe_unused]] const auto written = write(fds[1], line.data(), line.size());
            }
        }
        // _exit leaves out the exit handlers and stream flushes the child inherited, which belong
        // to the parent.
        _exit(0);
    }
    // The parent's copy of the write end has to go, or a child that exits without a name would not
    // end the read and poll would wait out its timeout.
    close(fds[1]);
    std::string out;
    char buffer[256];
    pollfd pfd{fds[0], POLLIN, 0};
    // A driver that hangs costs at most two seconds, and the software renderer.
    while (out.find('\n') == std::string::npos && poll(&pfd, 1, 2000) > 0) {
        const auto n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        out.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    // Killing the child first keeps waitpid from blocking on a hung driver; waitpid then reaps it,
    // so no zombie is left.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const auto end = out.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    return out.substr(0, end);
#else
    const bool started = SDL_WasInit(SDL_INIT_VIDEO);
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::nullopt;
    auto name = probeGlRendererHere();
    // Video is shut down only if it was started here, so a caller's own SDL video stays up.
    if (!started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return name;
#endif
}

} // namespace engine
