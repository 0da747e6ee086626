/*
 * Places display objects on a path of straight segments by the fraction of its length covered. The
 * constructor tabulates the running length, pointAt() searches that table, and setProgress() puts
 * the followers on the point found. Followers are held weakly, so the path does not keep them
 * alive.
 */
#include "engine/tweening/LinePath.h"

#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine::tweening {

LinePath::LinePath(std::vector<Point> points) : _points(points.begin(), points.end()) {
    if (_points.empty()) {
        throw std::invalid_argument("LinePath: a path needs at least one point");
    }
    // Entry i is the length from the start to point i. The points (0,0), (3,4), (3,10) give 0, 5,
    // 11.
    _lengths.reserve(_points.size());
    _lengths.push_back(0.f);
    for (std::size_t i = 1; i < _points.size(); ++i) {
        _lengths.push_back(_lengths.back() + Point::distance(_points[i - 1], _points[i]));
    }
}

void LinePath::addFollower(const std::shared_ptr<DisplayObject>& follower) {
    if (!follower || hasFollower(follower.get()))
        return;
    _followers.push_back(Follower{follower, follower.get()});
    // A new follower jumps to the current position at once instead of waiting for the next
    // progress change.
    const Point p = pointAt(_progress);
    follower->setX(p.x);
    follower->setY(p.y);
}

void LinePath::removeFollower(const DisplayObject* follower) {
    // Entries whose object is gone are cleared out on the same pass.
    std::erase_if(_followers, [&](const Follower& f) { return f.address == follower || f.object.expired(); });
}

bool LinePath::hasFollower(const DisplayObject* follower) const {
    return follower != nullptr && std::any_of(_followers.begin(), _followers.end(), [&](const Follower& f) {
               return f.address == follower && !f.object.expired();
           });
}

std::size_t LinePath::followerCount() const {
    return static_cast<std::size_t>(std::count_if(_followers.begin(), _followers.end(),
                                                  [](const Follower& f) { return !f.object.expired(); }));
}

void LinePath::setProgress(float progress) {
    _progress = std::clamp(progress, 0.f, 1.f);
    const Point p = pointAt(_progress);
    bool anyGone = false;
    for (const Follower& f : _followers) {
        if (auto o = f.object.lock()) {
            o->setX(p.x);
            o->setY(p.y);
        } else {
            anyGone = true;
        }
    }
    if (anyGone) {
        std::erase_if(_followers, [](const Follower& f) { return f.object.expired(); });
    }
}

Point LinePath::pointAt(float progress) const {
    if (_points.size() == 1 || progress <= 0.f)
        return _points.front();
    // If the points all coincide there is no length to divide up.
    if (progress >= 1.f || _lengths.back() <= 0.f)
        return _points.back();
    const float goal = progress * _lengths.back();
    // Finds the first entry beyond the goal, which also steps over segments of no length. With
    // lengths 0, 5, 11 and progress 0.5 the goal is 5.5, so j is 2 and t is 0.5 / 6, about 0.08.
    auto it = std::upper_bound(_lengths.begin(), _lengths.end(), goal);
    const std::size_t j = static_cast<std::size_t>(it - _lengths.begin()); // 1 .. size-1
    const std::size_t i = j - 1;
    const float span = _lengths[j] - _lengths[i];
    const float t = span > 0.f ? (goal - _lengths[i]) / span : 0.f;
    return _points[i] + (_points[j] - _points[i]) * t;
}

} // namespace engine::tweening
