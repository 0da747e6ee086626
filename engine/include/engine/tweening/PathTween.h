#pragma once

#include "engine/tweening/BaseTween.h"

#include <memory>

namespace engine::tweening {

class LinePath;

/// Runs a line path's progress from where it is when the delay ends to `endProgress`
/// (1: the last point), moving the path's followers. The tween's target is the path, which it
/// keeps alive: a path is plain data, and its followers are held weakly.
class PathTween : public BaseTween {
public:
    PathTween(std::shared_ptr<LinePath> path, double duration, double delay, float endProgress = 1.f,
              Transition transition = Transitions::linear);

    /// True when `object` follows this tween's path.
    bool moves(const DisplayObject* object) const override;
    const std::shared_ptr<LinePath>& path() const { return _path; }

protected:
    bool begin() override;
    bool update(float eased) override;

private:
    std::shared_ptr<LinePath> _path;
    float _from = 0.f;
    float _to;
};

} // namespace engine::tweening
