#pragma once

#include "game/view/game/item/Pickup.h"

/// A coin: the saved currency, spinning ("coin-" frames at 8 per second), dropped by enemies
/// and burst out of opened chests.
class Coin : public Pickup {
public:
    Coin();
    /// Shows "normal" and falls (4 to 6 s) or, with the magnet card, flies to the ship.
    void spawn_from_enemy();
    /// The chest screen's burst on the engine's main scheduler, ending in the park.
    void show_from_chest();

protected:
    ASpawner* ownSpawner() const override;
};
