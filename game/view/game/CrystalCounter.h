#pragma once

#include "game/view/game/HudCounter.h"

/// The HUD counter of the crystals held (`ModelLocator::crystals`).
class CrystalCounter : public HudCounter {
public:
    CrystalCounter();
    /// Redraws the value from the run model.
    void updateValue();
};
