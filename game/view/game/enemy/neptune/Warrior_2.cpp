/*
 * Feeds the shared phoenix enemy the Neptune art, its sizes, its fire odds and the shared attack
 * paths, so all behaviour comes from `PhoenixEnemy` and only the drop rate is set afterwards.
 */
#include "game/view/game/enemy/neptune/Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"

namespace neptune {

namespace {

PhoenixEnemy::Shape shape() {
    PhoenixEnemy::Shape s;
    s.hitWidth = Warrior_2::HIT_WIDTH;
    s.hitHeight = Warrior_2::HIT_HEIGHT;
    return s;
}

} // namespace

Warrior_2::Warrior_2()
    : PhoenixEnemy(AssetModel_Neptune::looks(), "phoenix2-", WIDTH, HEIGHT,
                   ModelLocator::BULLET_WARRIOR_NEPTUNE, FireOnStateRule{0.5, 0.2, 0.5}, sharedPaths(),
                   shape()) {
    dropRate = DROP_RATE;
}

} // namespace neptune
