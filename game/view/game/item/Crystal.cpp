/*
 * Shows a still diamond that starts moving as soon as it is released: `unfreeze` itself picks the
 * look and the motion, so no separate spawn call is needed.
 */
#include "game/view/game/item/Crystal.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"

Crystal::Crystal() {
    auto image = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("diamond"));
    MathUtils::scaleProportionalByHeight(*image, ModelLocator::scaleValue(75));
    setLook("patrol", image);
}

ASpawner* Crystal::ownSpawner() const {
    auto stage = PlayFieldLinks::playStage();
    return stage ? stage->crystalSpawner.get() : nullptr;
}

void Crystal::unfreeze() {
    // The base release comes first, so the look and the motion are set on a crystal already back
    // in play.
    Pickup::unfreeze();
    showState("patrol");
    if (SharedObjectModel::is_magnetic())
        startMagnet();
    else
        startFall(FALL_TIME);
}
