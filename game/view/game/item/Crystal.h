#pragma once

#include "game/view/game/item/Pickup.h"

/// A crystal, the galaxy shop's currency: falls for 6 s, or flies to the ship with the magnet card.
class Crystal : public Pickup {
public:
    static constexpr double FALL_TIME = 6.0;

    Crystal();
    void unfreeze() override;

protected:
    ASpawner* ownSpawner() const override;
};
