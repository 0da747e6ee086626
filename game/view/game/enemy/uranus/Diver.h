#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"

#include "engine/animation/Transitions.h"
#include "engine/geom/Point.h"

#include <initializer_list>
#include <string>

namespace uranus {

/// What Uranus's three divers share: looks as tall as the class is wide, a hit box of the full
/// height over the middle of the class width, an "explosion" of its own height centred on the
/// class width with its top at the object's top, the dive from above the screen to a random
/// height, and the exit tween whose end parks the diver. Killed, it plays "enemy-destroy";
/// parked, it leaves the running level's collections.
class Diver : public PlanetEnemy {
public:
    static constexpr double DROP_RATE = 0.1;
    /// The dive ends at a height drawn in [DIVE_TOP, H/2 + DIVE_TOP) (units; H the screen height).
    static constexpr float DIVE_TOP = 200.f;

    void freeze() override;

protected:
    struct Look {
        const char* state;
        const char* texture;
    };
    /// `widthUnits`: the class `WIDTH`, also every look's height; the hit box is the class width
    /// divided by `boxDivisor`; the explosion is `explosionUnits` high.
    Diver(float widthUnits, std::initializer_list<Look> looks, float boxDivisor, float explosionUnits);

    /// Step 1: k drawn whole from kMin..kMax, a dive of k x `secondsPerK` s, ease-out, to the drawn
    /// height, x unchanged; its end runs step 2 (`attack1_2`).
    void dive(int kMin, int kMax, double secondsPerK);
    /// Step 3 of the class's flight.
    virtual void attack1_3() {}
    /// A tween by (dx, dy) pixels in `seconds`; its end parks the diver. Returned before it runs.
    void leaveBy(float dx, float dy, double seconds, engine::Transition transition);
    /// One bullet of `kind` from `local`, a point of the diver's own frame; nothing while parked.
    void shoot(const std::string& kind, engine::Point local);

private:
    /// Step 2: the dive's tweens go, then step 3.
    void attack1_2();
};

} // namespace uranus
