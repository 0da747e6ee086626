#pragma once

#include "game/view/game/HudCounter.h"

/// The HUD counter of the coins held (`ModelLocator::coins`).
class CoinsCounter : public HudCounter {
public:
    CoinsCounter();
    /// Redraws the value from the run model.
    void updateValue();
};
