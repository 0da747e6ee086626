#include "ScriptedInput.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {

ScriptedInput ScriptedInput::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot read the input script");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

ScriptedInput ScriptedInput::parse(const std::string& text, const std::string& fileName) {
    ScriptedInput script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(where + what + " in '" + line + "'");
        };
        auto num = [&](const std::string& s, const char* what) {
            std::size_t used = 0;
            double v = 0;
            try {
                v = std::stod(s, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != s.size() || !std::isfinite(v))
                fail(std::string("bad ") + what + " '" + s + "'");
            return v;
        };
        const double frame = num(w[0], "frame");
        if (frame < 1 || frame != std::floor(frame))
            fail("bad frame '" + w[0] + "' (a whole number >= 1)");
        const auto f = std::uint64_t(frame);
        const std::string& ev = w[1 < w.size() ? 1 : 0];
        if (w.size() < 2)
            fail("no event");
        auto needs = [&](std::size_t n) {
            if (w.size() != n + 2)
                fail("'" + ev + "' takes " + std::to_string(n) + " value(s)");
        };
        Event e{Event::Kind::Down, f};
        if (ev == "touch-down" || ev == "touch-move" || ev == "touch-up" || ev == "tap") {
            needs(2);
            e.x = float(num(w[2], "X"));
            e.y = float(num(w[3], "Y"));
            e.kind = ev == "touch-move" ? Event::Kind::Move
                     : ev == "touch-up" ? Event::Kind::Up
                                        : Event::Kind::Down;
            script._events.push_back(e);
            if (ev == "tap") {
                Event up = e;
                up.kind = Event::Kind::Up;
                up.frame = f + 1;
                script._events.push_back(up);
            }
        } else if (ev == "key") {
            needs(1);
            if (w[2] != "back")
                fail("unknown key '" + w[2] + "' (only 'back')");
            e.kind = Event::Kind::BackKey;
            script._events.push_back(e);
        } else if (ev == "tilt") {
            needs(1);
            e.kind = Event::Kind::Tilt;
            e.tilt = num(w[2], "tilt");
            if (e.tilt < -1.0 || e.tilt > 1.0)
                fail("tilt '" + w[2] + "' is outside -1..1");
            script._events.push_back(e);
        } else if (ev == "deactivate" || ev == "activate") {
            needs(0);
            e.kind = ev == "deactivate" ? Event::Kind::Deactivate : Event::Kind::Activate;
            script._events.push_back(e);
        } else {
            fail("unknown event '" + ev + "'");
        }
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void ScriptedInput::deliver(std::uint64_t frame, engine::Engine& engine,
                            const std::function<engine::Point(float, float)>& toScreen,
                            const TouchSink& touch) {
    while (_next < _events.size() && _events[_next].frame < frame)
        ++_next; // frames already gone
    for (; _next < _events.size() && _events[_next].frame == frame; ++_next) {
        const Event& e = _events[_next];
        const engine::Point p = toScreen(e.x, e.y);
        switch (e.kind) {
        case Event::Kind::Down:
            touch(0, engine::TouchPhase::Began, p);
            break;
        case Event::Kind::Move:
            touch(0, engine::TouchPhase::Moved, p);
            break;
        case Event::Kind::Up:
            touch(0, engine::TouchPhase::Ended, p);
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
    if (_tilt)
        engine.setTilt(*_tilt);
}

} // namespace app
