#pragma once

#include "game/view/game/enemy/uranus/Diver.h"

#include <memory>

namespace engine {
class MovieClip;
}

namespace uranus {

/// The diver of Uranus level 3: 300 units, one look "patrol", a hit box over the middle 1/1.9 of
/// its width, two hits to kill (the first lays the hit flash over it). It dives to a random
/// height in 1.8 to 2.4 s, fires three bullets and plunges off the bottom in 2 s.
class Warrior_3 : public Diver {
public:
    static constexpr int WIDTH = 300;
    static constexpr float BOX_DIVISOR = 1.9f;
    static constexpr float EXPLOSION_HEIGHT = 190.f;
    static constexpr float FLASH_HEIGHT = 160.f;
    static constexpr float FLASH_TOP = 30.f;
    /// The side muzzles stand this far in from the edges and up from the bottom.
    static constexpr float MUZZLE_INSET = 40.f;
    static constexpr int HITS = 2;
    static constexpr double PLUNGE_TIME = 2.0;

    Warrior_3();
    /// Three "BULLET_WARRIOR_2_URANUS": centre, right, left, 40 units above the bottom.
    void fire() override;
    void destroy() override;
    /// A player bullet's hit: the second reports the kill to the level, the first flashes.
    void onHit() override;
    /// The dive: "patrol", k x 0.2 s with k from 9 to 12.
    void attack1_start() override;
    void freeze() override;
    /// Handed out again while still in play, it starts afresh too: no hits, no flash.
    void unfreeze() override;

private:
    /// The plunge: a screen height down in 2 s, the three shots as it starts.
    void attack1_3() override;
    /// Lays the hit flash over the look, from its first frame.
    void showExplosion();
    void onFlashComplete();

    std::shared_ptr<engine::MovieClip> _flash;
};

} // namespace uranus
