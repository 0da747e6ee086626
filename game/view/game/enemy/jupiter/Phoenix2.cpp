/*
 * Sets up a second Jupiter phoenix, with the same bullet and firing chances as Phoenix1 but its
 * own looks prefix.
 */
#include "game/view/game/enemy/jupiter/Phoenix2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"

Phoenix2::Phoenix2()
    : PhoenixEnemy(AssetModel_Jupiter::looks(), "phoenix2-", WIDTH, HEIGHT,
                   ModelLocator::BULLET_WARRIOR_JUPITER, FireOnStateRule{0.5, 0.2, 0.5}) {
    dropRate = DROP_RATE;
}
