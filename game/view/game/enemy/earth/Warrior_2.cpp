/*
 * Builds Earth's second formation fighter, with looks for each heading and a long looping attack.
 * The constructor sets the nominal box, then registers the looks under the names that the route
 * table uses for its steps, so the two lists must agree. Starting the attack plays the one table
 * that all fighters of this class share.
 */
#include "game/view/game/enemy/earth/Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/stage/RouteBuilder.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"

namespace earth {

Warrior_2::Warrior_2()
    : PlanetEnemy(AssetModel_Earth::looks(), WIDTH, ModelLocator::BULLET_WARRIOR_EARTH, true) {
    destroySound = "enemy-destroy";
    dropRate = 0.1;
    // The attack's route table is built with the pool, not on the first attack in play.
    attackPath1();
    // The nominal height comes from "up" at the class width; the looks are then sized by height.
    auto up = looks().image("warrior2-up", objectWidth);
    // The box keeps this height even though the looks below are sized differently. If
    // "warrior2-up" is 200 high at a width of 170, the nominal height is 200 while the looks are
    // made 170 high.
    setNominalHeight(up->height());
    // The class width serves as the height of every heading look; the 0 passed as width leaves the
    // height to set the size.
    const float h = static_cast<float>(ModelLocator::scaleValue(WIDTH));
    auto img = [this, h](const char* name) { return looks().image(name, 0.f, h); };
    auto boost = [this, h](const char* a, const char* b) {
        return looks().clip(looks().list({a, b}), 8.f, true, 0.f, h);
    };
    addView("up", img("warrior2-up"));
    addView("right", img("warrior2-right"));
    addView("down", img("warrior2-down"));
    addView("left", img("warrior2-left"));
    addView("right-up", img("warrior2-right-up"));
    addView("right-down", img("warrior2-right-down"));
    addView("left-up", img("warrior2-left-up"));
    addView("left-down", img("warrior2-left-down"));
    addView("spawn", looks().clip(looks().sequence("warrior2-down"), 12.f, false, 0.f, h));
    addView("patrol-right", img("warrior2-patrol-right"));
    addView("patrol-left", img("warrior2-patrol-left"));
    addView("boost-right", boost("warrior2-right", "warrior2-boost-right"));
    addView("boost-down", boost("warrior2-down", "warrior2-boost-down"));
    addView("boost-left", boost("warrior2-left", "warrior2-boost-left"));
    addView("boost-up", boost("warrior2-up", "warrior2-boost-up"));
    // Turns clockwise through seven of the eight headings, leaving out "up". At 10 fps one turn
    // takes 0.7 s, and the clip loops.
    addView("rotation-swoop",
            looks().clip(
                looks().list({"warrior2-right-up", "warrior2-right", "warrior2-right-down", "warrior2-down",
                              "warrior2-left-down", "warrior2-left", "warrior2-left-up"}),
                10.f, true, 0.f, h));
    addView("fly-right", img("warrior2-right-up"));
    addView("fly-left", img("warrior2-left-up"));
    addExplosion(70.f);
}

const RouteTablePtr& Warrior_2::attackPath1() {
    using namespace route;
    // Built once and then reused. The ten steps between the dive and the return take 1.05 s in all
    // and end 108 to the left of the dive's end and 20 below it; the last step has no tween and
    // starts the return. A dive of 10 heights lasts 1.5 s, so its shot, if drawn, comes at 0.75 s.
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("right-up", secs(0.05f), dx(20), dy(-20)).noCancel(),
        step("boost-right", secs(0.1f), dx(100)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        // The dive: 0.15 s per nominal height; a shot half-way with chance 0.7.
        step("boost-down", fromDistance(1.5f), none(), offset(whole(heights(8, 12))))
            .fire(0.7f, RouteFire::Delay::ShareOfTime, 0.5f),
        step("left-down", secs(0.05f), dx(-20), dy(20)),
        step("boost-left", secs(0.1f), dx(-74)),
        step("left-up", secs(0.05f), dx(-20), dy(-20)),
        step("boost-up", secs(0.2f), none(), dy(-74)),
        step("left-up", secs(0.05f), dx(-20), dy(-20)),
        step("boost-left", secs(0.1f), dx(-74)),
        step("left-down", secs(0.05f), dx(-20), dy(20)),
        step("boost-down", secs(0.1f), none(), dy(74)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("boost-right", secs(0.3f), dx(100)),
        step("boost-up", noTween()).thenReturn(),
    });
    return path;
}

void Warrior_2::attack1_start() {
    playRoute(attackPath1());
}

} // namespace earth
