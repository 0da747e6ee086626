#pragma once

#include "game/model/ModelLocator.h"
#include "game/view/game/item/UpgradePickup.h"

/// The endless mode's "icon-autofire" pickup (kind `ModelLocator::SHIP_AUTOFIRE`).
class Upgrade_Autofire : public UpgradePickup {
public:
    Upgrade_Autofire() : UpgradePickup("icon-autofire", ModelLocator::SHIP_AUTOFIRE) {}
};
