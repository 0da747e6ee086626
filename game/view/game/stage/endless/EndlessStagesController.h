#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>

/// The endless mode's stage controller: the planet stage controller on the endless descriptor
/// (Uranus's art in `AssetModel_Uranus`, the one stage `Endless_1`). The load always builds
/// STAGE_1, a continue included, and shows no planet notice; the endless intro is set after the
/// stage is built, so that it also holds the start gear the stage has just granted. The rare end
/// of the stage (100 kills counted by the stage base) reveals Neptune and takes the run there.
class EndlessStagesController : public PlanetStagesController {
public:
    /// The endless descriptor. It is not a planet of `Planets`: the state machine has a row of
    /// its own for the endless state.
    static const PlanetDescriptor& descriptor();

    EndlessStagesController();
};
