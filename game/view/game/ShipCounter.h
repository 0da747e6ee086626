#pragma once

#include "game/view/game/HudCounter.h"

/// The HUD counter of the lives left (`ModelLocator::lives`).
class ShipCounter : public HudCounter {
public:
    ShipCounter();
    /// Redraws the value from the run model.
    void updateValue();
};
