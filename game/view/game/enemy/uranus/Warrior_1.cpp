/*
 * Flies a dive, then a bank off the bottom with one shot. `attack1_start` hands over to the base's
 * `dive`, whose end calls back into `attack1_3`, and the bank's end parks the diver.
 */
#include "game/view/game/enemy/uranus/Warrior_1.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

namespace uranus {

Warrior_1::Warrior_1()
    : Diver(WIDTH, {{"straight", "warrior-1-down"}, {"right", "warrior-1-right"}, {"left", "warrior-1-left"}},
            BOX_DIVISOR, EXPLOSION_HEIGHT) {}

void Warrior_1::fire() {
    AEnemy::fire();
    shoot(ModelLocator::BULLET_WARRIOR_URANUS, {objectWidth / 2.f, objectHeight});
}

void Warrior_1::attack1_start() {
    Diver::attack1_start();
    showState("straight");
    dive(8, 12, 0.1);
}

void Warrior_1::attack1_3() {
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    const float w = static_cast<float>(ModelLocator::landscapeWidth);
    const float h = static_cast<float>(ModelLocator::landscapeHeight);
    const bool left = platform::Random::game().boolean(0.5);
    showState(left ? "left" : "right");
    // On a 1920 by 1080 screen this is 960 to one side and 1080 down. The dive ends no higher than
    // `DIVE_TOP`, so a full height always clears the bottom.
    leaveBy(left ? -w / 2.f : w / 2.f, h, BANK_TIME, engine::Transitions::easeIn);
    fire();
}

} // namespace uranus
