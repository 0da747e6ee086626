/*
 * Sizes the "phoenix3-" warrior by width, so the height passed is 0; the divisor makes its hit box
 * about 155.6 units wide.
 */
#include "game/view/game/enemy/uranus/Warrior_5.h"

#include "game/view/game/enemy/uranus/UranusPaths.h"

namespace {
PhoenixEnemy::Shape shape() {
    PhoenixEnemy::Shape s;
    s.patrolLooks = false;
    s.lookByWidth = true;
    s.explosionLess = Warrior_5::EXPLOSION_LESS;
    s.boxWidthDivisor = Warrior_5::BOX_DIVISOR;
    return s;
}
} // namespace

Warrior_5::Warrior_5() : PathWarrior("phoenix3-", WIDTH, 0.f, uranus::UranusPaths::warrior5(), shape()) {}
