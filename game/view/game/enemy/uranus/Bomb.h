#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

/// The falling bomb of Uranus level 4: "bomb" 200 units wide, its hit box the whole picture. It
/// falls in 3.2 to 4.8 s to the height the ship had at its launch and detonates there: the blast
/// "attack-explosion" (three bomb widths high, centred on the bomb) plays "ship-explosion", hits
/// a ship whose top-left corner lies within 100 screen pixels of the bomb's (by the enemy-bullet
/// rule: force field, armour, then a life) and parks the bomb when it ends. A detonation is no
/// kill. A player bullet's hit goes through the centre-hit test (`checkHit`).
class Bomb : public PlanetEnemy, public IHitJudge {
public:
    static constexpr int WIDTH = 200;
    static constexpr double DROP_RATE = 0.15;
    static constexpr float EXPLOSION_HEIGHT = 130.f;
    /// The blast is this many bomb widths high.
    static constexpr float BLAST_WIDTHS = 3.f;
    static constexpr float BLAST_FPS = 30.f;
    /// Screen pixels, not design units.
    static constexpr float BLAST_RADIUS_PIXELS = 100.f;
    static constexpr double FALL_SECONDS_PER_K = 0.4;

    Bomb();
    /// The centre-hit test, with the band on half the width of everything the bomb holds now.
    void checkHit(PoolObject& bullet) final;
    /// The base parking, then out of the running level's collections.
    void freeze() override;
    void fire() override {}
    /// The fall: "attack", k x 0.4 s with k from 8 to 12, ease-out, to the ship's y.
    void attack1_start() override;

private:
    /// The fall's end: its tweens go, then the detonation.
    void attack1_2();
    /// The detonation: the blast, its sound and the test on the ship.
    void attack1_3();
};
