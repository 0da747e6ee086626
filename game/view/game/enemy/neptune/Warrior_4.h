#pragma once

#include "game/view/game/enemy/PhoenixEnemy.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class MovieClip;
}

namespace neptune {

/// The three-hit warrior of Neptune level 4 and of the fortress escort: a phoenix-type enemy
/// with the "warrior-4-" looks ("warrior-4-start" is its downward picture and its "spawn"), every
/// look 190 units wide, an explosion 130 units high, an 80 x 60 unit hit box centred across its
/// width 95 units below its top, the seven phoenix attack paths with `WIDTH` 190 (the drops of
/// `attack1_3` and `attack2_2` are 7 widths), and the Neptune bullet by the fire-on-state rule.
/// It survives two hits, each with a hit flash, and dies on the third, or on a hit while it shows
/// "spawn". Its height follows the art: the scaled height of its "fly-left" look.
class Warrior_4 : public PhoenixEnemy {
public:
    static constexpr int WIDTH = 190;
    static constexpr int HEIGHT = 90;
    static constexpr double DROP_RATE = 0.2;
    static constexpr int HITS = 3;
    static constexpr float HIT_WIDTH = 80.f;
    static constexpr float HIT_HEIGHT = 60.f;
    /// The drop of `attack1_3` and of `attack2_2`, in widths.
    static constexpr float LONG_DROP_WIDTHS = 7.f;

    Warrior_4();

    /// The hit rule, for each player bullet that meets the hit box (the level has set
    /// `isCollision`): the count + 1; a kill is reported to the running stage's `enemyKilled` at
    /// the third hit or on a hit while "spawn" shows, once per hit; a hit it survives clears
    /// `isCollision` and starts the hit flash.
    void onHit() override;
    /// A change of look first ends a running hit flash, then the phoenix look switch and rule.
    void showState(std::string_view name) override;
    /// Whether the hit flash is on show.
    bool isFlashing() const;

private:
    void showExplosion();
    void customExplosionComplete();

    std::shared_ptr<engine::MovieClip> _hitFlash;
};

} // namespace neptune
