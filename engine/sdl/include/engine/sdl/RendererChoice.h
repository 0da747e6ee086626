#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What `--renderer` asks for.
enum class RendererRequest { Auto, Software, OpenGL, OpenGLES2 };

/// "auto", "software", "opengl" or "opengles2" to its request; nullopt for anything else.
std::optional<RendererRequest> parseRendererRequest(std::string_view name);

/// The SDL render driver to use and why, for the log.
struct RendererChoice {
    std::string driver; ///< an SDL_HINT_RENDER_DRIVER value: "software", "opengl", "opengles2", ...
    std::string reason;
};

/// True when a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
/// softpipe and swrast, and the like): GL there costs more than SDL's own software renderer.
bool isCpuRasteriser(std::string_view glRenderer);

/// Picks the renderer. The flag wins over the environment, the environment over the automatic
/// choice: an explicit `--renderer` other than auto names the driver; `--renderer auto` probes
/// whatever SDL_RENDER_DRIVER says; without the flag a non-empty SDL_RENDER_DRIVER (`env`) is
/// used as it stands. Otherwise, where `gpuDevice` says the machine has no GPU device at all,
/// GL could only be a CPU rasteriser and SDL's software renderer is taken without probing; else
/// `probeGl` is asked for the GL_RENDERER string (nullopt: no GL context could be made) and GL
/// is taken only where it is not a CPU rasteriser. An empty `gpuDevice` (cannot tell) probes.
RendererChoice chooseRenderer(std::optional<RendererRequest> flag, std::string_view env,
                              const std::function<std::optional<std::string>()>& probeGl,
                              const std::function<bool()>& gpuDevice = {});

/// True when `devRoot` (the system's is "/dev") holds a GPU's device node: a DRM node
/// (dri/renderD*, dri/card*), an NVIDIA node (nvidia*) or the GPU of a Windows subsystem (dxg).
bool hasGpuDeviceNode(const std::filesystem::path& devRoot);

/// The automatic choice's GPU check for this system: hasGpuDeviceNode("/dev") on Linux, empty
/// (cannot tell, so the GL probe decides) elsewhere.
std::function<bool()> systemGpuDeviceCheck();

/// GL_RENDERER of a hidden window's OpenGL context, asked in a child process where there are
/// processes; nullopt when there is none. Call it before SDL video starts.
std::optional<std::string> probeGlRenderer();

} // namespace engine
