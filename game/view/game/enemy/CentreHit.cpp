#include "game/view/game/enemy/CentreHit.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/assets/AssetManager.h"

bool CentreHit::report(AEnemy& enemy, const PoolObject& bullet, float centre) {
    auto self = std::dynamic_pointer_cast<AEnemy>(enemy.shared_from_this());
    const float x = enemy.globalToLocal(bullet.localToGlobal({0.f, 0.f})).x;
    // Both ends belong to the band; a hair of slack keeps them there through the coordinate
    // round trip.
    const float band = static_cast<float>(ModelLocator::scaleValue(BAND)) + 1e-3f;
    const bool hit = x >= centre - band && x <= centre + band;
    if (hit && AssetModel::aManager)
        AssetModel::aManager->playSound("bonus-hit-bird", 0.0, 1, 0.7f);
    if (auto stage = PlayFieldLinks::playStage())
        stage->enemyKilled(self, hit);
    return hit;
}
