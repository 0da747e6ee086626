#pragma once

#include "engine/events/Touch.h"
#include "engine/geom/Point.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// The `--input` script: one event a line, "<frame> <event> <args>":
///   touch-down X Y | touch-move X Y | touch-up X Y | tap X Y (down in this frame, up in the next)
///   key back | tilt T (-1..1, kept until the next tilt) | deactivate | activate
/// X Y are window pixels; '#' starts a comment; blank lines are skipped. Scripted touches are
/// touch id 0 (the mouse). An event of frame F is handed to the engine in logic frame F.
/// Frames run from 1 to kMaxFrame, X and Y within +-kMaxCoordinate; the script is a regular file
/// of at most kMaxBytes with lines of at most kMaxLineLength characters. Errors quote a short,
/// escaped excerpt of the line.
class ScriptedInput {
public:
    static constexpr std::size_t kMaxLineLength = 4096;
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    /// Window pixels a touch may lie off the window (a drag may leave it), each way.
    static constexpr double kMaxCoordinate = 100000.0;

    /// Throws std::runtime_error "<file>:<line>: <what>" for a bad line or an unreadable file.
    static ScriptedInput load(const std::filesystem::path& file);
    static ScriptedInput parse(const std::string& text, const std::string& fileName);

    /// Where a touch goes (stage coordinates): the program offers it to the window layer first.
    using TouchSink = std::function<void(int touchId, engine::TouchPhase phase, engine::Point position)>;
    /// Hands the events of `frame` on: touches to `touch`, keys, activation and tilt to `engine`;
    /// `toScreen` maps window pixels to the stage.
    void deliver(std::uint64_t frame, engine::Engine& engine,
                 const std::function<engine::Point(float, float)>& toScreen, const TouchSink& touch);
    /// The latest scripted tilt, once a script set one.
    std::optional<double> tilt() const { return _tilt; }
    std::size_t size() const { return _events.size(); }

private:
    struct Event {
        enum class Kind { Down, Move, Up, BackKey, Tilt, Deactivate, Activate } kind;
        std::uint64_t frame;
        float x = 0.f, y = 0.f;
        double tilt = 0.0;
    };
    std::vector<Event> _events; ///< in frame order, then file order
    std::size_t _next = 0;
    std::optional<double> _tilt;
};

} // namespace app
