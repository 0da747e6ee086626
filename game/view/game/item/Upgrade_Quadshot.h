#pragma once

#include "game/model/ModelLocator.h"
#include "game/view/game/item/UpgradePickup.h"

/// The endless mode's "icon-quad" pickup (kind `ModelLocator::SHIP_BULLET_QUAD`).
class Upgrade_Quadshot : public UpgradePickup {
public:
    Upgrade_Quadshot() : UpgradePickup("icon-quad", ModelLocator::SHIP_BULLET_QUAD) {}
};
