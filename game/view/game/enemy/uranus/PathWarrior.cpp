/*
 * Binds the phoenix-path enemy to Uranus: its looks, bullet, firing odds and drop rate are fixed
 * here, while a subclass supplies the look prefix, size, paths and shape. Parking runs the base
 * first, then takes the warrior out of the running stage, if there is one.
 */
#include "game/view/game/enemy/uranus/PathWarrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

namespace uranus {

PathWarrior::PathWarrior(const std::string& prefix, float widthUnits, float heightUnits,
                         const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths, const Shape& shape)
    : PhoenixEnemy(AssetModel_Uranus::looks(), prefix, widthUnits, heightUnits,
                   ModelLocator::BULLET_WARRIOR_URANUS, FireOnStateRule{0.5, 0.2, 0.5}, paths, shape) {
    dropRate = DROP_RATE;
}

void PathWarrior::freeze() {
    PhoenixEnemy::freeze();
    if (auto stage = PlayFieldLinks::playStage())
        stage->removeEnemy(this);
}

} // namespace uranus
