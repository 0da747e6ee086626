/*
 * Dresses the first Mars warrior in its looks and describes its two attacks as route tables. The
 * constructor scales the looks to one width, takes the nominal height from the "up" picture and
 * has both tables built; an attack start then only hands its table to playRoute. The steps refer
 * to looks by name, so a look renamed in the constructor must be renamed in the routes as well.
 */
#include "game/view/game/enemy/mars/Warrior_1.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/stage/RouteBuilder.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"

namespace mars {

Warrior_1::Warrior_1() : MarsEnemy(WIDTH, ModelLocator::BULLET_WARRIOR_MARS, true) {
    dropRate = DROP_RATE;
    // The attacks' route tables are built with the pool, not on the first attack in play.
    attackPath1();
    attackPath2();
    const float w = objectWidth;
    auto img = [this, w](const char* name) { return looks().image(name, w); };
    // Two pictures alternate at 8 frames a second, so each stays for 0.125 s and a full flicker
    // takes 0.25 s.
    auto boost = [this, w](const char* a, const char* b) {
        return looks().clip(looks().list({a, b}), 8.f, true, w);
    };
    auto up = img("warrior-up");
    // The hit box depends on this picture's height, so the "up" look is made ahead of the others.
    // A width of 220 units over 1.2 gives a box about 183 units wide.
    setNominalHeightInsetBox(up->height());
    addView("up", up);
    addView("right", img("warrior-right"));
    addView("down", img("warrior-down"));
    addView("left", img("warrior-left"));
    addView("right-up", img("warrior-right-up"));
    addView("right-down", img("warrior-right-down"));
    addView("left-up", img("warrior-left-up"));
    addView("left-down", img("warrior-left-down"));
    addView("spawn", looks().clip(looks().sequence("warrior-down"), 12.f, false, w));
    addView("patrol-right", img("warrior-patrol-right"));
    addView("patrol-left", img("warrior-patrol-left"));
    addView("boost-right", boost("warrior-right", "warrior-boost-right"));
    addView("boost-down", boost("warrior-down", "warrior-boost-down"));
    addView("boost-left", boost("warrior-left", "warrior-boost-left"));
    addView("boost-up", boost("warrior-up", "warrior-boost-up"));
    // Seven headings at 10 frames a second turn once in 0.7 s. There is no "warrior-up" frame, so
    // the loop goes from left-up straight to right-up.
    addView(
        "rotation-swoop",
        looks().clip(looks().list({"warrior-right-up", "warrior-right", "warrior-right-down", "warrior-down",
                                   "warrior-left-down", "warrior-left", "warrior-left-up"}),
                     10.f, true, w));
    addExplosion(30.f);
}

// The table is built on the first call and shared by the warriors of this kind.
const RouteTablePtr& Warrior_1::attackPath1() {
    using namespace route;
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("right-up", secs(0.05f), dx(20), dy(-20)).noCancel(),
        step("boost-right", secs(0.1f), dx(100)),
        step("right-down", secs(0.07f), offset(eitherSign(units(30))), dy(20)),
        // 8 to 12 nominal heights down, 0.15 s for each.
        step("boost-down", fromDistance(1.5f), none(), offset(whole(heights(8, 12)))),
        step("boost-up", noTween()).fire(0.7f).thenReturn(),
    });
    return path;
}

// The large loops close on themselves: in the first, x adds 20 + 74 + 20 - 20 - 74 - 20 = 0 and y
// adds 20 - 20 - 74 - 20 + 20 + 74 = 0. The small loop ends 20 to the left of its start, which the
// 2-width boost after it takes up. The run goes 8 + 3 widths down and climbs 8, leaving about 3 to
// the return. Each step starts where the last one ended, so changing one shifts the rest of the
// run.
const RouteTablePtr& Warrior_1::attackPath2() {
    using namespace route;
    // Counted in the kind's own widths, so the long stretches follow WIDTH while the corner steps
    // keep fixed lengths.
    auto W = [](float k) { return offset(kindWidths(k)); };
    // Each loop: a diagonal step, then a boost along the heading its look names, around the circle.
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("rotation-swoop", secs(0.5f), W(-1)),
        step("", secs(0.05f), dx(-20), dy(20)),
        step("", secs(1.f), none(), W(8)),
        step("boost-down", secs(0.5f), none(), W(3)),
        // The large loop.
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("boost-right", secs(0.1f), dx(74)),
        step("right-up", secs(0.05f), dx(20), dy(-20)),
        step("boost-up", secs(0.1f), none(), dy(-74)),
        step("left-up", secs(0.05f), dx(-20), dy(-20)),
        step("boost-left", secs(0.1f), dx(-74)),
        step("left-down", secs(0.05f), dx(-20), dy(20)),
        step("boost-down", secs(0.1f), none(), dy(74)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("boost-right", secs(0.6f), W(3)),
        // The small loop.
        step("right-up", secs(0.05f), dx(20), dy(-20)),
        step("boost-up", secs(0.05f), none(), dy(-20)),
        step("left-up", secs(0.05f), dx(-20), dy(-20)),
        step("boost-left", secs(0.05f), dx(-20)),
        step("left-down", secs(0.05f), dx(-20), dy(20)),
        step("boost-down", secs(0.05f), none(), dy(20)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("boost-right", secs(0.3f), W(2)),
        // The large loop again.
        step("right-up", secs(0.05f), dx(20), dy(-20)),
        step("boost-up", secs(0.1f), none(), dy(-74)),
        step("left-up", secs(0.05f), dx(-20), dy(-20)),
        step("boost-left", secs(0.1f), dx(-74)),
        step("left-down", secs(0.05f), dx(-20), dy(20)),
        step("boost-down", secs(0.1f), none(), dy(74)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("boost-right", secs(0.1f), dx(74)),
        step("right-up", secs(0.05f), dx(20), dy(-20)),
        // The climb back up.
        step("boost-up", secs(1.5f), none(), W(-8)),
        step("rotation-swoop", noTween()).thenReturn(),
    });
    return path;
}

void Warrior_1::attack1_start() {
    playRoute(attackPath1());
}

void Warrior_1::attack2_start() {
    playRoute(attackPath2());
}

} // namespace mars
