#pragma once

#include "game/model/ModelLocator.h"
#include "game/view/game/item/UpgradePickup.h"

/// The endless mode's "icon-triple" pickup (kind `ModelLocator::SHIP_BULLET_TRIPLE`).
class Upgrade_Tripleshot : public UpgradePickup {
public:
    Upgrade_Tripleshot() : UpgradePickup("icon-triple", ModelLocator::SHIP_BULLET_TRIPLE) {}
};
