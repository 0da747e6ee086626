/*
 * Builds Earth's basic formation fighter and its dive. The constructor registers the looks, and
 * the route table names them step by step, so a look renamed in one place must be renamed in the
 * other. Starting the attack only plays the ready table.
 */
#include "game/view/game/enemy/earth/Warrior_1.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/stage/RouteBuilder.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"

namespace earth {

Warrior_1::Warrior_1()
    : PlanetEnemy(AssetModel_Earth::looks(), WIDTH, ModelLocator::BULLET_WARRIOR_EARTH, true) {
    destroySound = "enemy-destroy";
    dropRate = 0.1;
    // The attack's route table is built with the pool, not on the first attack in play.
    attackPath1();
    const float w = objectWidth;
    auto first = looks().image("warrior-right-up", w);
    addView("right-up", first);
    // This must come before `addExplosion`, which centres its clip on the hit box made here.
    setNominalHeight(first->height());
    addView("right-down", looks().image("warrior-right-down", w));
    addView("spawn", looks().clip(looks().sequence("warrior-down"), 12.f, false, w));
    addView("patrol-right", looks().image("warrior-patrol-right", w));
    addView("patrol-left", looks().image("warrior-patrol-left", w));
    addView("warrior-right", looks().image("warrior-right", w));
    addView("boost-down", looks().clip(looks().list({"warrior-down", "warrior-boost-down"}), 8.f, true, w));
    addView("warrior-up", looks().image("warrior-up", w));
    addExplosion(70.f);
}

const RouteTablePtr& Warrior_1::attackPath1() {
    using namespace route;
    // Built once, on the first call, and shared by every fighter of this class. The hop up 20 and
    // the later drop of 20 cancel out, so the dive starts at the height the fighter left, 90 or
    // 150 to the right. A dive of 8 heights takes 1.2 s, one of 12 takes 1.8 s.
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("right-up", secs(0.05f), dx(20), dy(-20)).noCancel(),
        step("warrior-right", secs(0.1f), dx(100)),
        step("right-down", secs(0.07f), offset(eitherSign(units(30))), dy(20)),
        // 8 to 12 nominal heights down, 0.15 s for each.
        step("boost-down", fromDistance(1.5f), none(), offset(whole(heights(8, 12)))),
        step("warrior-up", noTween()).fire(0.7f).thenReturn(),
    });
    return path;
}

void Warrior_1::attack1_start() {
    playRoute(attackPath1());
}

} // namespace earth
