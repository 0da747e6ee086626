#pragma once

#include "game/view/game/enemy/EggBornBird.h"

#include <string>
#include <string_view>

namespace neptune {

/// The wide egg-born bird of Neptune levels 1 and 3, 402 units wide:
/// - egg-born: the "spawn" look (the egg frames at 3 fps, once), the egg (the same frames,
///   looping) held `timeToBorn` (4) seconds, the birth (1 fps), then "patrol-normal" with its body
///   hit box (the look less 260 units across, less 50 down); any hit before that kills it;
/// - wing hit: a placed hit left of the 40-unit centre band takes the left wing, right of it the
///   right wing (20 points each, masked off, the hit box narrowed, regrown 3 s after the last
///   wing hit); the sixth wing hit of its life kills; the band's left 30 units are a bonus kill,
///   its right 10 a normal kill; one hit in twenty glances off (20 points; the second kills);
/// - the dive (`attack1_start`): straight down to the ship's height in 0.1 s per body height,
///   then back to its slot through the stage's `returnToSquadron`, with one shot within 2 s.
/// It fires the Neptune bullet from the top centre of its look. Every kill goes to the running
/// stage's `enemyKilled`, at most one for one hit; the bird never removes itself.
class Warrior_1 : public EggBornBird {
public:
    static constexpr int WIDTH = 402;
    static constexpr int HEIGHT = 140;
    static constexpr double DROP_RATE = 0.4;
    static constexpr double BIRTH_DELAY = 4.0;
    static constexpr int WING_HITS_THAT_KILL = 6;
    /// Seconds of dive per body height.
    static constexpr double DIVE_TIME_PER_HEIGHT = 0.1;
    /// The latest delay of the shot after a dive, in seconds.
    static constexpr double DIVE_SHOT_DELAY = 2.0;

    Warrior_1();

    /// The dive: "patrol-down", straight down to the ship's y, then "patrol-up", the return to
    /// the slot and one shot after a delay drawn from [0, 2) s.
    void attack1_start() override;
    /// A change of look first ends a running hit flash, then the base look switch.
    void showState(std::string_view name) override;

protected:
    /// Wings beyond 20 units of the centre line; the bonus from 20 left of it to 10 right.
    HitZone zoneOf(float x) const override;
    /// One wing lost: that side masked off from 20 units past the centre line and the box
    /// narrowed to the other side; both lost: the 40-unit centre strip until the regrowth.
    void shapeWingLoss(const std::string& side) override;

private:
    void attack_1_complete();
};

} // namespace neptune
