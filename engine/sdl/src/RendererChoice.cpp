#include "engine/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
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
        if (name == (r == RendererRequest::Auto ? "auto" : driverOf(r)))
            return r;
    }
    return std::nullopt;
}

bool isCpuRasteriser(std::string_view glRenderer) {
    const std::string s = lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                            "gdi generic", "apple software renderer"}) {
        if (s.find(cpu) != std::string::npos)
            return true;
    }
    return false;
}

RendererChoice chooseRenderer(std::optional<RendererRequest> flag, std::string_view env,
                              const std::function<std::optional<std::string>()>& probeGl) {
    if (flag && *flag != RendererRequest::Auto)
        return {driverOf(*flag), "asked for by --renderer"};
    if (!flag && !env.empty())
        return {std::string(env), "asked for by SDL_RENDER_DRIVER"};
    const std::optional<std::string> gl = probeGl ? probeGl() : std::nullopt;
    if (!gl)
        return {"software", "no OpenGL context could be made"};
    if (isCpuRasteriser(*gl))
        return {"software", "OpenGL would run on the CPU (" + *gl + ")"};
    return {"opengl", "OpenGL runs on " + *gl};
}

std::optional<std::string> probeGlRenderer() {
    SDL_Window* w = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w)
        return std::nullopt;
    std::optional<std::string> name;
    if (SDL_GLContext context = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* s = getString(kGlRenderer))
                name = reinterpret_cast<const char*>(s);
        }
        SDL_GL_MakeCurrent(w, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(w);
    return name;
}

} // namespace engine
