#pragma once

#include "game/util/ScreenAnimations.h"
#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

#include <array>
#include <memory>

namespace engine {
class Tween;
class Event;
class Image;
} // namespace engine

/// The artifacts won so far, to be dragged into a black hole: all three together reveal the
/// special ship, which becomes the current ship. Fewer come back out with a warning.
class Artifacts : public engine::Sprite, public IGarbage {
public:
    static constexpr int ARTIFACTS = 3;

    Artifacts();
    ~Artifacts() override;
    void garbage() override;

    // What tests and the state dump look at.
    /// Artifact 1..3, or nullptr when it is not revealed.
    engine::Image* artifact(int n) const;
    engine::Point startPosition(int n) const { return _start[n - 1]; }
    bool isInHole(int n) const { return _inHole[n - 1]; }
    engine::Image* blackHole() const { return _blackHole.get(); }
    engine::Image* exitButton() const { return _exit.get(); }

private:
    void build();
    void placeArtifacts();
    void onArtifactTouch(int n, engine::Event& event);
    void intoHole(int n);
    void bringBack(int n);
    void onHoleCentred();
    void storeOutcome();

    std::array<std::shared_ptr<engine::Image>, ARTIFACTS> _artifacts{};
    std::array<engine::Point, ARTIFACTS> _start{};
    std::array<bool, ARTIFACTS> _inHole{};
    std::array<bool, ARTIFACTS> _revealed{};
    std::shared_ptr<engine::Image> _blackHole;
    std::shared_ptr<engine::Image> _exit;
    std::shared_ptr<engine::Tween> _slide; ///< the black hole's last slide, once it runs
    bool _built = false;
    bool _released = false;
    bool _finalSlide = false;
    bool _outcomeStored = false;
    ScreenAnimations _animations; ///< cancelled by `garbage`
};
