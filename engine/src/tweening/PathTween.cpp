/*
 * Drives the progress of a shared path, so its followers move together.
 */
#include "engine/tweening/PathTween.h"

#include "engine/tweening/LinePath.h"

#include <stdexcept>

namespace engine::tweening {

PathTween::PathTween(std::shared_ptr<LinePath> path, double duration, double delay, float endProgress,
                     Transition transition)
    : BaseTween(duration, delay, transition), _path(std::move(path)), _to(endProgress) {
    if (!_path) {
        throw std::invalid_argument("PathTween: no path to follow");
    }
}

bool PathTween::moves(const DisplayObject* object) const {
    return _path->hasFollower(object);
}

bool PathTween::begin() {
    // Read at the start rather than at construction, so a delayed tween picks up from where the
    // path stands by then.
    _from = _path->progress();
    return true;
}

bool PathTween::update(float eased) {
    // At the end the target value is used directly, free of rounding.
    _path->setProgress(eased >= 1.f ? _to : _from + (_to - _from) * eased);
    return true;
}

} // namespace engine::tweening
