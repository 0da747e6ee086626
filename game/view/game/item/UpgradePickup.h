#pragma once

#include "game/view/game/item/Pickup.h"

#include <string>

/// An upgrade pickup of the endless mode: its `id` is the upgrade kind; it always falls in 6 s.
class UpgradePickup : public Pickup {
public:
    static constexpr double FALL_TIME = 6.0;

    UpgradePickup(const char* texture, const std::string& kind);
    void unfreeze() override;

protected:
    ASpawner* ownSpawner() const override;
};
