/*
 * Turns the command line into an Options value and builds the help text, both from one table of
 * flags. parseOptions sets the defaults, looks each argument up in the table and hands its value
 * to that row's function, which checks and stores it. A refused value ends in OptionError, so a
 * caller gets either complete options or none. Screenshot and dump frames are compared with the
 * last frame only after all arguments are read, because that frame depends on flags that may come
 * later.
 */
#include "Options.h"

#include "Excerpt.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>

namespace app {

namespace {

// One row of the table: `argument` both decides whether the parser looks for a value and is
// printed as its placeholder in the help. `apply` gets an empty string when the flag takes no
// value.
struct Flag {
    const char* name;
    const char* argument; ///< nullptr: the flag takes no value
    const char* help;
    std::function<void(Options&, const std::string&)> apply;
};

// Being noreturn, it lets callers read an optional straight after their check for nullopt. The
// value passes through excerpt, so control bytes in it reach the message as \xNN.
[[noreturn]] void bad(const char* flag, const std::string& value, const std::string& expected) {
    throw OptionError(std::string(flag) + ": bad value '" + excerpt(value, 80) + "' (" + expected + ")");
}

/// `value` as a whole number from `min` to `max`; nullopt for anything else (signs, spaces,
/// fractions, numbers beyond 64 bits included).
std::optional<std::uint64_t> wholeIn(const std::string& value, std::uint64_t min, std::uint64_t max) {
    std::uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars skips no spaces, takes no sign for an unsigned type and stops at the first
    // character that is no digit, so "12a" leaves ptr short of the end and is refused.
    if (value.empty() || ec != std::errc() || ptr != value.data() + value.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

std::string range(std::uint64_t min, std::uint64_t max) {
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::uint64_t whole(const char* flag, const std::string& value, std::uint64_t min, std::uint64_t max) {
    const auto v = wholeIn(value, min, max);
    if (!v)
        bad(flag, value, "a whole number " + range(min, max));
    return *v;
}

FrameFile frameFile(const char* flag, const std::string& value, const char* extension) {
    // The first colon splits, so the file may contain more: "5:C:/a.png" is frame 5 and file
    // "C:/a.png". A colon at either end leaves one half empty and is refused.
    const auto colon = value.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
        bad(flag, value, std::string("FRAME:FILE") + extension);
    }
    FrameFile f;
    const auto v = wholeIn(value.substr(0, colon), 1, kMaxFrame);
    if (!v)
        bad(flag, value,
            std::string("FRAME:FILE") + extension + " with FRAME a whole number " + range(1, kMaxFrame));
    f.frame = *v;
    f.file = value.substr(colon + 1);
    // The comparison is exact: with ".png" expected, "a.PNG" is refused, and so is a bare ".png",
    // which counts as a name without an extension.
    if (f.file.extension() != extension)
        bad(flag, value, std::string("the file must end in ") + extension);
    return f;
}

// Built on the first call and kept until the program ends, so the pointer parseOptions takes to a
// row stays valid.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "no window, no sound device; frames are stepped, not timed",
         [](Options& o, const std::string&) { o.headless = true; }},
        {"--frames", "N", "stop after N frames, at most 100000000 (headless default: 600)",
         [](Options& o, const std::string& v) { o.frames = whole("--frames", v, 1, kMaxFrame); }},
        {"--seed", "N", "seed of the game's random draws",
         [](Options& o, const std::string& v) {
             o.seed = whole("--seed", v, 0, std::numeric_limits<std::uint64_t>::max());
         }},
        {"--save-dir", "DIR", "where the saved store lives (also OSTREVANE_SAVE_DIR)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 bad("--save-dir", v, "a folder");
             o.saveDir = v;
         }},
        {"--install-dir", "DIR", "the generated install folder (default: install/ beside the program)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 bad("--install-dir", v, "a folder");
             o.installDir = v;
         }},
        {"--window", "WxH", "window size in pixels, each side from 100 to 8192 (default 540x960)",
         [](Options& o, const std::string& v) {
             // "540x960" gives "540" and "960"; "540x" leaves an empty height and "540x960x2" a
             // height of "960x2", both refused by wholeIn.
             const auto x = v.find('x');
             if (x == std::string::npos)
                 bad("--window", v, "WIDTHxHEIGHT, e.g. 540x960");
             // Checked as 64-bit numbers before they become ints: nothing is narrowed into range.
             const auto w = wholeIn(v.substr(0, x), kMinWindowSide, kMaxWindowSide);
             const auto h = wholeIn(v.substr(x + 1), kMinWindowSide, kMaxWindowSide);
             if (!w || !h)
                 bad("--window", v, "WIDTHxHEIGHT, each " + range(kMinWindowSide, kMaxWindowSide));
             o.windowWidth = static_cast<int>(*w);
             o.windowHeight = static_cast<int>(*h);
         }},
        {"--fullscreen", nullptr, "fill the screen (the picture keeps its proportions)",
         [](Options& o, const std::string&) { o.fullscreen = true; }},
        {"--renderer", "NAME",
         "auto | software | opengl | opengles2; wins over SDL_RENDER_DRIVER (default: that variable, "
         "else auto: GL where a GPU draws it, SDL's software renderer where GL would run on the CPU)",
         [](Options& o, const std::string& v) {
             o.renderer = engine::parseRendererRequest(v);
             if (!o.renderer)
                 bad("--renderer", v, "auto, software, opengl or opengles2");
         }},
        {"--no-sound", nullptr, "play no sound", [](Options& o, const std::string&) { o.noSound = true; }},
        {"--no-ads", nullptr, "the ad network is unsupported",
         [](Options& o, const std::string&) { o.noAds = true; }},
        {"--no-games-service", nullptr, "the games service is unsupported",
         [](Options& o, const std::string&) { o.noGamesService = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { o.version = true; }},
        {"--input", "FILE",
         "scripted input, one event a line: \"<frame> <event> <args>\" with events touch-down X Y | "
         "touch-move X Y | touch-up X Y | tap X Y | key back | tilt T (-1..1) | deactivate | activate; "
         "X Y in window pixels; '#' starts a comment",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 bad("--input", v, "a file");
             o.inputFile = v;
         }},
        {"--screenshot", "F:FILE.png", "write a PNG of frame F (repeatable)",
         [](Options& o, const std::string& v) {
             o.screenshots.push_back(frameFile("--screenshot", v, ".png"));
         }},
        {"--dump", "F:FILE.json",
         "write the state at frame F (repeatable): the application state, the run model and every visible "
         "display object with its name, texture or text, global bounds and touchable flag",
         [](Options& o, const std::string& v) { o.dumps.push_back(frameFile("--dump", v, ".json")); }},
        {"--help", nullptr, "show this help and exit", [](Options& o, const std::string&) { o.help = true; }},
    };
    return table;
}

} // namespace

Options parseOptions(const std::vector<std::string>& args, const std::filesystem::path& programDir) {
    Options o;
    o.installDir = programDir / "install";
    // Read before the arguments, so --save-dir overrides it; a variable set to nothing counts as
    // not set.
    if (const char* env = std::getenv("OSTREVANE_SAVE_DIR"); env && *env)
        o.saveDir = env;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // The first '=' splits, so "--save-dir=a=b" gives the value "a=b".
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags()) {
            if (name == f.name)
                flag = &f;
        }
        if (!flag)
            throw OptionError("unknown flag '" + args[i] + "' (try --help)");
        // The next argument is taken as it stands, even when it looks like a flag: "--seed
        // --headless" fails on the value "--headless". An empty inline value, as in "--seed=",
        // does not reach for the next argument but goes to `apply`.
        if (flag->argument && !inlineValue) {
            if (i + 1 >= args.size())
                throw OptionError(std::string(flag->name) + ": needs a value " + flag->argument);
            value = args[++i];
        } else if (!flag->argument && inlineValue) {
            throw OptionError(std::string(flag->name) + ": takes no value, got '" + value + "'");
        }
        // A flag given twice overwrites its earlier value, while --screenshot and --dump add to
        // their lists.
        flag->apply(o, value);
    }
    // A headless run without --frames ends at 600, so a screenshot of frame 700 is refused there
    // but passes with --frames 1000. A windowed run without --frames has no last frame and skips
    // this.
    if (const auto last = o.lastFrame()) {
        for (const auto* list : {&o.screenshots, &o.dumps}) {
            for (const FrameFile& f : *list) {
                if (f.frame > *last) {
                    throw OptionError("frame " + std::to_string(f.frame) + " of '" + f.file.string() +
                                      "' comes after the last frame " + std::to_string(*last));
                }
            }
        }
    }
    return o;
}

std::string helpText() {
    std::ostringstream out;
    out << "Usage: ostrevane [flags]\n\nWithout flags it opens a window and plays.\n\nFlags:\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
        // The help column starts after 28 characters: "  --seed N" takes 10 and gets 18 spaces,
        // while a left part of 28 or more puts its help on the next row.
        if (left.size() < 28)
            left.resize(28, ' ');
        else
            left += "\n" + std::string(28, ' ');
        // Word-wrap the help line at 100 columns.
        std::istringstream words(f.help);
        std::string line = left, word;
        bool first = true;
        while (words >> word) {
            // The 1 is the space before the word. `first` lets a word too long for any row stay
            // where it is instead of leaving a blank row above it.
            if (!first && line.size() + 1 + word.size() > 100) {
                out << line << "\n";
                line = std::string(28, ' ');
                first = true;
            }
            line += (first ? "" : " ") + word;
            first = false;
        }
        out << line << "\n";
    }
    return out.str();
}

} // namespace app
