#pragma once

#include "engine/animation/Transitions.h"
#include "engine/geom/Point.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class DisplayObject;
}

namespace engine::tweening {

class BaseTween;
class CurveTween;
class LinePath;
class PathTween;

/// The tweening library's own clock and the tweens on it: curve tweens through points and
/// line-path tweens, advanced by `advance` (the engine calls it once per frame after the root
/// juggler). Juggler purges and removals never touch these tweens.
/// Same re-entrancy rules as a juggler: tweens run in the order they were made; a tween made
/// during an advance first runs in the next; a tween killed during an advance does not run
/// again; finished tweens are let go after the advance.
class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// A curve tween of `target` through `points` (see CurveTween), already running.
    std::shared_ptr<CurveTween> throughPoints(std::weak_ptr<DisplayObject> target, double duration,
                                              double delay, float curviness, float timeResolution,
                                              std::span<const Point> points,
                                              Transition transition = Transitions::linear);
    std::shared_ptr<CurveTween> throughPoints(std::weak_ptr<DisplayObject> target, double duration,
                                              double delay, float curviness, float timeResolution,
                                              std::initializer_list<Point> points,
                                              Transition transition = Transitions::linear) {
        return throughPoints(std::move(target), duration, delay, curviness, timeResolution,
                             std::span<const Point>(points.begin(), points.size()), transition);
    }
    /// A tween of `path`'s progress to its end (see PathTween), already running.
    std::shared_ptr<PathTween> followPath(std::shared_ptr<LinePath> path, double duration, double delay = 0.0,
                                          Transition transition = Transitions::linear);
    /// Puts a tween made elsewhere on this clock (adding it twice changes nothing).
    void add(std::shared_ptr<BaseTween> tween);

    /// Kills every tween that moves `target`: its curve tweens and the tweens of the paths it
    /// follows. It also leaves those paths, so nothing moves it afterwards; a path that still
    /// has other followers keeps its tween for them.
    void killTweensOf(const DisplayObject* target);
    /// Kills the tweens of `path`.
    void killTweensOf(const LinePath* path);
    void killAll();
    /// True while a tween that moves `target` is on this clock.
    bool isTweening(const DisplayObject* target) const;

    /// Pauses the tweens that exist now; tweens made afterwards run.
    void pauseAll();
    /// Resumes every paused tween.
    void resumeAll();

    /// Advances every running tween by `seconds` (1/60 s per frame in play).
    void advance(double seconds);
    /// Tweens on the clock (killed ones waiting for the end of an advance not counted).
    std::size_t size() const;
    double elapsedTime() const { return _elapsed; }
    /// Room for `tweens` tweens at once on the clock (and for as many finishing in one advance).
    void reserve(std::size_t tweens);

private:
    void compact();

    std::vector<std::shared_ptr<BaseTween>> _tweens;
    std::vector<std::shared_ptr<BaseTween>> _finishedRoom; // compact()'s list, kept for its room
    double _elapsed = 0.0;
    int _advancing = 0;
};

} // namespace engine::tweening
