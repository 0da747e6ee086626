#pragma once

#include "engine/sdl/RendererChoice.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// The last frame a flag or an input script may name: more than 19 days of play at 60 frames a second.
inline constexpr std::uint64_t kMaxFrame = 100'000'000;
/// The window's sides in pixels, each.
inline constexpr std::uint64_t kMinWindowSide = 100;
inline constexpr std::uint64_t kMaxWindowSide = 8192;

/// A frame number and a file: `--screenshot F:FILE.png`, `--dump F:FILE.json`.
struct FrameFile {
    std::uint64_t frame = 0;
    std::filesystem::path file;
};

/// Everything the command line (and OSTREVANE_SAVE_DIR) says.
struct Options {
    bool headless = false;
    std::optional<std::uint64_t> frames; ///< stop after this many logic frames
    std::optional<std::uint64_t> seed;   ///< seed of the game's random draws
    std::filesystem::path saveDir;       ///< empty: SDL's pref path
    std::filesystem::path installDir;    ///< the generated install folder
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    /// `--renderer`; nullopt: SDL_RENDER_DRIVER if set, else the automatic choice.
    std::optional<engine::RendererRequest> renderer;
    bool noSound = false;
    bool noAds = false;
    bool noGamesService = false;
    bool version = false;
    bool help = false;
    std::filesystem::path inputFile;    ///< scripted input; empty: none
    std::vector<FrameFile> screenshots; ///< in the order given
    std::vector<FrameFile> dumps;

    /// Frames a headless run takes when --frames is not given.
    static constexpr std::uint64_t kDefaultHeadlessFrames = 600;
    /// The frame the run ends after, if any.
    std::optional<std::uint64_t> lastFrame() const {
        return frames ? frames
                      : (headless ? std::optional<std::uint64_t>(kDefaultHeadlessFrames) : std::nullopt);
    }
};

/// A bad command line; the message quotes the flag and the value.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Parses the arguments (argv[0] excluded). `programDir` is where the default install folder
/// lies. Throws OptionError.
Options parseOptions(const std::vector<std::string>& args, const std::filesystem::path& programDir);
/// The --help text, made from the same table the parser uses.
std::string helpText();

} // namespace app
