#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 5: the wide phoenix-path warriors (`Warrior_5`) on one of the seven paths, scored
/// by the look they show; half bring another; it leads to the shop when it is ready, else to
/// level 6 (UranusLevelRows::level5).
class Level5 : public StreamLevel {
public:
    Level5();
};

} // namespace uranus
