/*
 * Maps each player shot kind to the next weaker one through a fixed table, and fire modes to shot
 * kinds through a switch. Normal and super forms have separate rungs, so a step down never loses
 * the super weapon. Nothing here changes the model: the caller applies the returned step.
 */
#include "game/view/game/WeaponLadder.h"

#include "game/model/ModelLocator.h"

#include <array>

namespace {

struct Rung {
    const std::string* from;
    const std::string* to;
    const char* gear;
    int mode; // fire mode after the step: 1 single, 2 double, 3 triple
};

// Single shots map to themselves, so they count as known but go no lower.
const std::array<Rung, 8>& ladder() {
    using M = ModelLocator;
    static const std::array<Rung, 8> rungs = {{
        {&M::SHIP_BULLET_QUAD, &M::SHIP_BULLET_TRIPLE, "TRIPLE FIRE", 3},
        {&M::SHIP_BULLET_TRIPLE, &M::SHIP_BULLET_DOUBLE, "DOUBLE FIRE", 2},
        {&M::SHIP_BULLET_DOUBLE, &M::SHIP_BULLET, "", 1},
        {&M::SHIP_BULLET, &M::SHIP_BULLET, "", 1},
        {&M::SHIP_BULLET_SUPER_WEAPON_QUAD, &M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, "TRIPLE FIRE", 3},
        {&M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, &M::SHIP_BULLET_SUPER_WEAPON_DOUBLE, "DOUBLE FIRE", 2},
        {&M::SHIP_BULLET_SUPER_WEAPON_DOUBLE, &M::SHIP_BULLET_SUPER_WEAPON, "", 1},
        {&M::SHIP_BULLET_SUPER_WEAPON, &M::SHIP_BULLET_SUPER_WEAPON, "", 1},
    }};
    return rungs;
}

} // namespace

// Quad, for example, gives triple, "TRIPLE FIRE" and tripleFire set; double gives single, no gear
// and no flags. quadFire stays false because no rung leads to quad.
WeaponLadder::Step WeaponLadder::stepDown(const std::string& bullet) {
    Step step;
    step.bullet = bullet;
    for (const Rung& rung : ladder()) {
        if (*rung.from == bullet) {
            step.known = true;
            step.bullet = *rung.to;
            step.gear = rung.gear;
            step.doubleFire = rung.mode == 2;
            step.tripleFire = rung.mode == 3;
            return step;
        }
    }
    return step;
}

// Any mode other than 2, 3 or 4 yields the single shot. The result refers to the model's own
// string, not a copy.
const std::string& WeaponLadder::shotKind(int mode, bool super) {
    using M = ModelLocator;
    switch (mode) {
    case 2:
        return super ? M::SHIP_BULLET_SUPER_WEAPON_DOUBLE : M::SHIP_BULLET_DOUBLE;
    case 3:
        return super ? M::SHIP_BULLET_SUPER_WEAPON_TRIPLE : M::SHIP_BULLET_TRIPLE;
    case 4:
        return super ? M::SHIP_BULLET_SUPER_WEAPON_QUAD : M::SHIP_BULLET_QUAD;
    default:
        return super ? M::SHIP_BULLET_SUPER_WEAPON : M::SHIP_BULLET;
    }
}
