/*
 * Sends the diver straight into its exit tween, with no dive and so no `attack1_3`.
 */
#include "game/view/game/enemy/uranus/Warrior_2.h"

#include "game/model/ModelLocator.h"

#include "platform/Random.h"

namespace uranus {

Warrior_2::Warrior_2() : Diver(WIDTH, {{"straight", "warrior-2-down"}}, BOX_DIVISOR, EXPLOSION_HEIGHT) {}

void Warrior_2::attack1_start() {
    Diver::attack1_start();
    auto& rnd = platform::Random::game();
    const double w = ModelLocator::landscapeWidth;
    const bool right = rnd.boolean(0.5);
    const double time = rnd.floatRange(3.0, 5.0);
    // On a screen 1920 wide, a right drift covers 960 to 1920 and a left one 0 to 960.
    const double dx = right ? rnd.floatRange(w / 2.0, w) : -rnd.floatRange(0.0, w / 2.0);
    const float endY = DRIFT_END * static_cast<float>(ModelLocator::landscapeHeight);
    // `leaveBy` takes an offset, so the current y is subtracted: from -180 to an end at 1620 it is
    // 1800.
    leaveBy(static_cast<float>(dx), endY - y(), time, engine::Transitions::easeOut);
}

} // namespace uranus
