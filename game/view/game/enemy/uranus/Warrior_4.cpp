/*
 * Gives the path warrior base the "phoenix2-" looks, a fixed nominal size and the unshortened
 * paths, with patrol looks switched off.
 */
#include "game/view/game/enemy/uranus/Warrior_4.h"

#include "game/view/game/enemy/uranus/UranusPaths.h"

namespace uranus {

namespace {
PhoenixEnemy::Shape shape() {
    PhoenixEnemy::Shape s;
    s.patrolLooks = false;
    return s;
}
} // namespace

Warrior_4::Warrior_4() : PathWarrior("phoenix2-", WIDTH, HEIGHT, UranusPaths::warrior4(), shape()) {}

} // namespace uranus
