#pragma once

#include "engine/animation/PoolAllocator.h"
#include "engine/geom/Point.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {
class DisplayObject;
}

namespace engine::tweening {

/// A polyline through points (in its followers' parent space) with a progress 0..1 along its
/// length. Followers (display objects, held weakly) stand where the progress puts them; a
/// tween of the progress (PathTween) moves them all. Its lists come from the block pool: a path
/// made when a level starts and let go in play gives its memory back to the pool, not the heap
/// (make it with `makePooled` for the same of its own block).
class LinePath {
public:
    /// `points`: at least one.
    explicit LinePath(std::vector<Point> points);

    /// Adds `follower` and puts it on the path at once, at the present progress (0: the first
    /// point). Adding a follower twice changes nothing.
    void addFollower(const std::shared_ptr<DisplayObject>& follower);
    void removeFollower(const DisplayObject* follower);
    bool hasFollower(const DisplayObject* follower) const;
    /// Living followers.
    std::size_t followerCount() const;

    float progress() const { return _progress; }
    /// Clamps to 0..1 and moves every follower; followers that are gone are let go.
    void setProgress(float progress);

    /// The point at `progress` of the length; exactly the first and last point at 0 and 1.
    Point pointAt(float progress) const;
    float length() const { return _lengths.back(); }
    std::span<const Point> points() const { return _points; }

private:
    template <class T> using List = std::vector<T, PoolAllocator<T>>;
    List<Point> _points;
    List<float> _lengths; // cumulative, from 0 at the first point
    struct Follower {
        std::weak_ptr<DisplayObject> object;
        const DisplayObject* address; // identity only
    };
    List<Follower> _followers;
    float _progress = 0.f;
};

} // namespace engine::tweening
