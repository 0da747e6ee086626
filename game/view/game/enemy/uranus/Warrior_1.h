#pragma once

#include "game/view/game/enemy/uranus/Diver.h"

namespace uranus {

/// The diver of Uranus level 2: 250 units, looks "straight", "left" and "right", a hit box over
/// the middle 1/1.9 of its width. It dives to a random height in 0.8 to 1.2 s, banks left or
/// right off the bottom in 2 s and fires one Uranus warrior bullet as it banks.
class Warrior_1 : public Diver {
public:
    static constexpr int WIDTH = 250;
    static constexpr float BOX_DIVISOR = 1.9f;
    static constexpr float EXPLOSION_HEIGHT = 178.f;
    static constexpr double BANK_TIME = 2.0;

    Warrior_1();
    /// One "BULLET_WARRIOR_URANUS" from the bottom centre; nothing while parked.
    void fire() override;
    /// The dive: "straight", k x 0.1 s with k from 8 to 12.
    void attack1_start() override;

private:
    /// The bank: "left" or "right" on a coin, half a screen width aside and a screen height down.
    void attack1_3() override;
};

} // namespace uranus
