/*
 * Sets up a Jupiter phoenix by giving the shared phoenix class its looks prefix, size, bullet and
 * firing chances.
 */
#include "game/view/game/enemy/jupiter/Phoenix1.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"

Phoenix1::Phoenix1()
    : PhoenixEnemy(AssetModel_Jupiter::looks(), "phoenix1-", WIDTH, HEIGHT,
                   ModelLocator::BULLET_WARRIOR_JUPITER, FireOnStateRule{0.5, 0.2, 0.5}) {
    dropRate = DROP_RATE;
}
