#include "engine/tweening/TweenEngine.h"

#include "engine/tweening/CurveTween.h"
#include "engine/tweening/LinePath.h"
#include "engine/tweening/PathTween.h"

#include "engine/animation/PoolAllocator.h"

#include <algorithm>

namespace engine::tweening {

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

std::shared_ptr<CurveTween> TweenEngine::throughPoints(std::weak_ptr<DisplayObject> target, double duration,
                                                       double delay, float curviness, float timeResolution,
                                                       std::span<const Point> points, Transition transition) {
    auto t = makePooled<CurveTween>(std::move(target), duration, delay, curviness, timeResolution, points,
                                    transition);
    add(t);
    return t;
}

std::shared_ptr<PathTween> TweenEngine::followPath(std::shared_ptr<LinePath> path, double duration,
                                                   double delay, Transition transition) {
    auto t = makePooled<PathTween>(std::move(path), duration, delay, 1.f, transition);
    add(t);
    return t;
}

void TweenEngine::add(std::shared_ptr<BaseTween> tween) {
    if (!tween || std::find(_tweens.begin(), _tweens.end(), tween) != _tweens.end())
        return;
    // Appended past the end the running advance walks to: it first runs in the next one.
    _tweens.push_back(std::move(tween));
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
    if (target == nullptr)
        return;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        BaseTween& t = *_tweens[i];
        if (t.isFinished())
            continue;
        if (auto* pathTween = dynamic_cast<PathTween*>(&t)) {
            LinePath& path = *pathTween->path();
            if (path.hasFollower(target)) {
                path.removeFollower(target);
                if (path.followerCount() == 0)
                    t.kill();
            }
        } else if (t.moves(target)) {
            t.kill();
        }
    }
    if (_advancing == 0)
        compact();
}

void TweenEngine::killTweensOf(const LinePath* path) {
    for (auto& t : _tweens) {
        auto* pathTween = dynamic_cast<PathTween*>(t.get());
        if (pathTween && pathTween->path().get() == path)
            t->kill();
    }
    if (_advancing == 0)
        compact();
}

void TweenEngine::killAll() {
    for (auto& t : _tweens)
        t->kill();
    if (_advancing == 0)
        compact();
}

bool TweenEngine::isTweening(const DisplayObject* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return !t->isFinished() && t->moves(target); });
}

void TweenEngine::pauseAll() {
    for (auto& t : _tweens)
        t->pause();
}

void TweenEngine::resumeAll() {
    for (auto& t : _tweens)
        t->resume();
}

void TweenEngine::advance(double seconds) {
    // Ends the advance also when a callback throws, so finished tweens are still let go.
    struct AdvanceScope {
        TweenEngine& e;
        explicit AdvanceScope(TweenEngine& engine) : e(engine) { ++e._advancing; }
        ~AdvanceScope() {
            if (--e._advancing == 0)
                e.compact();
        }
    } scope(*this);
    _elapsed += seconds;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_tweens[i]->isFinished())
            continue;
        // Held while it runs: its completion may kill it or drop what owns it.
        std::shared_ptr<BaseTween> running = _tweens[i];
        running->advance(seconds);
    }
}

void TweenEngine::reserve(std::size_t tweens) {
    _tweens.reserve(tweens);
    _finishedRoom.reserve(tweens);
}

std::size_t TweenEngine::size() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->isFinished(); }));
}

void TweenEngine::compact() {
    if (std::none_of(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->isFinished(); })) {
        return; // the usual frame: nothing to let go, nothing allocated
    }
    // Destroying a tween may run code (a captured object's destructor) that adds tweens here:
    // the finished ones are moved out first and destroyed once the list is whole again.
    // The list's room is kept between calls (taken out: a destructor may compact again).
    std::vector<std::shared_ptr<BaseTween>> finished = std::move(_finishedRoom);
    finished.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i]->isFinished()) {
            finished.push_back(std::move(_tweens[i]));
        } else if (kept != i) {
            _tweens[kept++] = std::move(_tweens[i]);
        } else {
            ++kept;
        }
    }
    _tweens.resize(kept);
    finished.clear();
    _finishedRoom = std::move(finished);
}

} // namespace engine::tweening
