/*
 * Reads a text script of timed input and plays it into a run frame by frame. load checks the file
 * and reads it up to a size limit, parse turns its lines into events sorted by frame, and deliver
 * sends on those of the current frame. A bad line throws with the file name and line number, so no
 * partly read script is returned. deliver keeps its place in the list between calls and does not
 * go back, so frames must be passed in rising order.
 */
#include "ScriptedInput.h"

#include "Excerpt.h"
#include "Options.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {

ScriptedInput ScriptedInput::load(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // With an error_code, status reports a failure through `ec` or its result instead of throwing,
    // so both are checked and the message can name the file.
    if (ec || !std::filesystem::exists(status))
        throw std::runtime_error(file.string() + ": cannot read the input script");
    // A folder, a device or a pipe would play nothing or never end.
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error(file.string() + ": the input script is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot read the input script");
    // Read no more than the limit, even from a file that grows while it is read.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with eof and fail set, which is the normal
    // case; only bad means a read error. gcount then gives the bytes really read.
    if (in.bad())
        throw std::runtime_error(file.string() + ": cannot read the input script");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        throw std::runtime_error(file.string() + ": the input script is larger than " +
                                 std::to_string(kMaxBytes / (1024 * 1024)) + " MiB");
    }
    return parse(text, file.string());
}

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& fileName) {
    ScriptedInput script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        // The limit counts the comment too, since '#' is looked for only afterwards.
        if (line.size() > kMaxLineLength) {
            throw std::runtime_error(where + "the line is longer than " + std::to_string(kMaxLineLength) +
                                     " characters: '" + excerpt(line) + "'");
        }
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(where + what + " in '" + excerpt(line) + "'");
        };
        auto quoted = [](const std::string& word) { return "'" + excerpt(word) + "'"; };
        auto num = [&](const std::string& s, const char* what) {
            std::size_t used = 0;
            double v = 0;
            try {
                v = std::stod(s, &used);
            } catch (const std::exception&) {
                // stod throws on text that is no number and on overflow. Words are not empty, so 0
                // used characters cannot match the size and the check below refuses both.
                used = 0;
            }
            if (used != s.size() || !std::isfinite(v))
                fail(std::string("bad ") + what + " " + quoted(s));
            return v;
        };
        // Checked in double before any cast: a value out of the target's range is never converted.
        auto coordinate = [&](const std::string& s, const char* what) {
            const double v = num(s, what);
            if (std::fabs(v) > kMaxCoordinate) {
                fail(std::string(what) + " " + quoted(s) + " is outside -" +
                     std::to_string(int(kMaxCoordinate)) + ".." + std::to_string(int(kMaxCoordinate)));
            }
            return static_cast<float>(v);
        };
        const double frame = num(w[0], "frame");
        // "1e2" passes as frame 100, "1.5" does not. The bounds must hold before the cast below.
        if (frame < 1 || frame > static_cast<double>(kMaxFrame) || frame != std::floor(frame))
            fail("bad frame " + quoted(w[0]) + " (a whole number from 1 to " + std::to_string(kMaxFrame) +
                 ")");
        const auto f = static_cast<std::uint64_t>(frame);
        // With a single word there is no w[1], so the reference falls back to w[0] until the next
        // check throws.
        const std::string& ev = w[1 < w.size() ? 1 : 0];
        if (w.size() < 2)
            fail("no event");
        auto needs = [&](std::size_t n) {
            // The 2 stands for the frame and the event: "10 tap 5 7" has four words for two
            // values.
            if (w.size() != n + 2)
                fail(quoted(ev) + " takes " + std::to_string(n) + " value(s)");
        };
        Event e{Event::Kind::Down, f};
        if (ev == "touch-down" || ev == "touch-move" || ev == "touch-up" || ev == "tap") {
            needs(2);
            e.x = coordinate(w[2], "X");
            e.y = coordinate(w[3], "Y");
            e.kind = ev == "touch-move" ? Event::Kind::Move
                     : ev == "touch-up" ? Event::Kind::Up
                                        : Event::Kind::Down;
            script._events.push_back(e);
            // A tap becomes two events: "10 tap 5 7" presses at frame 10 and lifts at the same
            // spot at frame 11.
            if (ev == "tap") {
                Event up = e;
                up.kind = Event::Kind::Up;
                up.frame = f + 1;
                script._events.push_back(up);
            }
        } else if (ev == "key") {
            needs(1);
            if (w[2] != "back")
                fail("unknown key " + quoted(w[2]) + " (only 'back')");
            e.kind = Event::Kind::BackKey;
            script._events.push_back(e);
        } else if (ev == "tilt") {
            needs(1);
            e.kind = Event::Kind::Tilt;
            e.tilt = num(w[2], "tilt");
            if (e.tilt < -1.0 || e.tilt > 1.0)
                fail("tilt " + quoted(w[2]) + " is outside -1..1");
            script._events.push_back(e);
        } else if (ev == "deactivate" || ev == "activate") {
            needs(0);
            e.kind = ev == "deactivate" ? Event::Kind::Deactivate : Event::Kind::Activate;
            script._events.push_back(e);
        } else {
            fail("unknown event " + quoted(ev));
        }
    }
    // Lines may come in any frame order, and a tap's lift lands one frame on. The stable sort
    // keeps events of one frame in script order: "10 tap 5 7" then "10 key back" gives down 10,
    // key 10, up 11.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void ScriptedInput::deliver(std::uint64_t frame, engine::Engine& engine,
                            const std::function<engine::Point(float, float)>& toScreen,
                            const TouchSink& touch) {
    // Without this, an event left behind at an earlier frame would never equal `frame` and would
    // hold back everything after it.
    while (_next < _events.size() && _events[_next].frame < frame)
        ++_next; // frames already gone
    for (; _next < _events.size() && _events[_next].frame == frame; ++_next) {
        const Event& e = _events[_next];
        const engine::Point p = toScreen(e.x, e.y);
        switch (e.kind) {
        case Event::Kind::Down:
            touch(engine::kMouseTouchId, engine::TouchPhase::Began, p);
            break;
        case Event::Kind::Move:
            touch(engine::kMouseTouchId, engine::TouchPhase::Moved, p);
            break;
        case Event::Kind::Up:
            touch(engine::kMouseTouchId, engine::TouchPhase::Ended, p);
            break;
        case Event::Kind::BackKey:
            engine.queueBackKey();
            break;
        case Event::Kind::Tilt:
            _tilt = e.tilt;
            break;
        case Event::Kind::Deactivate:
            engine.queueDeactivate();
            break;
        case Event::Kind::Activate:
            engine.queueActivate();
            break;
        }
    }
    // Set again on every call once a tilt event has been reached, so "30 tilt 0.5" holds until the
    // next one. Of two in one frame, the later wins.
    if (_tilt)
        engine.setTilt(*_tilt);
}

} // namespace app
