/*
 * Turns one texture into a pickup that falls each time it is unfrozen, and names the stage's
 * upgrades spawner as the collection it leaves when it parks.
 */
#include "game/view/game/item/UpgradePickup.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"
#include "game/view/game/stage/UpgradesSpawner.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"

UpgradePickup::UpgradePickup(const char* texture, const std::string& kind) {
    auto image = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    MathUtils::scaleProportionalByHeight(*image, ModelLocator::scaleValue(150));
    // Comes after the scaling, because setLook takes the object's size and the hit box centre from
    // the image's current width and height.
    setLook("patrol", image);
    id = kind;
}

ASpawner* UpgradePickup::ownSpawner() const {
    auto stage = PlayFieldLinks::playStage();
    return stage ? stage->upgradesSpawner.get() : nullptr;
}

void UpgradePickup::unfreeze() {
    Pickup::unfreeze();
    showState("patrol");
    startFall(FALL_TIME);
}
