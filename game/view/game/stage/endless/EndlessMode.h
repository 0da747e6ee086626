#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// The endless mode as the planet stage controller plays it: Uranus's art in `AssetModel_Uranus`,
/// the one stage `Endless_1`. The load always builds STAGE_1, a continue included, and shows no
/// planet notice; the endless intro is set after the stage is built, so that it also holds the
/// start gear the stage has just granted. The rare end of the stage (100 kills counted by the
/// stage base) reveals Neptune and takes the run there. Its controller goes by
/// "EndlessStagesController".
struct EndlessMode {
    /// Held by `Planets` apart from the planets (`Planets::endless`): the state machine has a row
    /// of its own for the endless state.
    static PlanetDescriptor descriptor();
};
