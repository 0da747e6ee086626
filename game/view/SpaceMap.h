#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Event;
class Image;
class Quad;
class TextField;
} // namespace engine

/// Where every campaign run begins: one planet at a time seen from the cockpit. A vertical swipe
/// warps to the next or previous planet of the ring in 4 s; a tap (or a swipe of at most 200
/// units) on an open planet launches it through the control hint; a locked one reads "TOO FAR".
class SpaceMap : public engine::Sprite, public IGarbage {
public:
    /// One planet of the ring, in travel order (after Neptune comes Earth again).
    struct Planet {
        const std::string* state;
        const char* name;
        const char* texture;
        double width; ///< units
    };
    static const std::array<Planet, 6>& planets();
    /// Index of a planet state in the ring; -1 for anything else.
    static int indexOf(const std::string& state);
    /// Whether a planet may be launched (Earth always, the others once revealed).
    static bool isOpen(int index);
    /// The saved current planet; an absent or unknown value is stored and answered as Earth.
    static std::string savedPlanet();
    /// The longest swipe, in units, that still launches an open planet.
    static constexpr double LAUNCH_SWIPE_UNITS = 200;

    SpaceMap();
    ~SpaceMap() override;
    void garbage() override;

    // What it shows (tests, state dump).
    int shownIndex() const { return _shown; }
    bool isLocked() const { return _isLocked; }
    bool isTravelling() const { return _travelling; }
    bool isLaunched() const { return _run; }
    bool isFingerHintShown() const;

private:
    void build();
    void showPlanet(int index);
    void onTouchQuad(engine::Event& event);
    void launch();
    void changePlanet(bool forwards);
    void onChangePlanetComplete();
    void startFingerHint();
    void removeFingerHint();

    bool _built = false;
    bool _isLocked = false;
    bool _run = false;
    bool _travelling = false;
    bool _forwards = true;
    float _cacheY = 0.f;
    int _shown = 0;
    std::array<std::shared_ptr<engine::Image>, 6> _planets{};
    std::shared_ptr<engine::Image> _kokpit;
    std::shared_ptr<engine::TextField> _name;
    std::shared_ptr<engine::TextField> _tooFar;
    std::shared_ptr<engine::Quad> _touchQuad;
    std::shared_ptr<engine::Image> _finger;
};
