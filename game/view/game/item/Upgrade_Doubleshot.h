#pragma once

#include "game/model/ModelLocator.h"
#include "game/view/game/item/UpgradePickup.h"

/// The endless mode's "icon-double" pickup (kind `ModelLocator::SHIP_BULLET_DOUBLE`).
class Upgrade_Doubleshot : public UpgradePickup {
public:
    Upgrade_Doubleshot() : UpgradePickup("icon-double", ModelLocator::SHIP_BULLET_DOUBLE) {}
};
