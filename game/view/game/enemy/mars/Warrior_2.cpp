/*
 * Dresses the second Mars warrior, adds a possible shot to its entry flight and describes its one
 * attack as a route table. The looks share one width, and the "up" picture's height sets the
 * nominal height and the hit box. spawn starts the base entry first and then may schedule the
 * shot; attack3_start plays the table kept by attackPath3, whose steps refer to the looks by name.
 */
#include "game/view/game/enemy/mars/Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/stage/PlayStage.h"
#include "game/view/game/stage/RouteBuilder.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

namespace mars {

Warrior_2::Warrior_2() : MarsEnemy(WIDTH, ModelLocator::BULLET_WARRIOR_MARS, true) {
    dropRate = DROP_RATE;
    // The attack's route table is built with the pool, not on the first attack in play.
    attackPath3();
    const float w = objectWidth;
    auto img = [this, w](const char* name) { return looks().image(name, w); };
    auto boost = [this, w](const char* a, const char* b) {
        return looks().clip(looks().list({a, b}), 8.f, true, w);
    };
    auto up = img("warrior2-up");
    setNominalHeightInsetBox(up->height());
    addView("up", up);
    addView("right", img("warrior2-right"));
    addView("down", img("warrior2-down"));
    addView("left", img("warrior2-left"));
    addView("right-up", img("warrior2-right-up"));
    addView("right-down", img("warrior2-right-down"));
    addView("left-up", img("warrior2-left-up"));
    addView("left-down", img("warrior2-left-down"));
    addView("spawn", boost("warrior2-down", "warrior2-boost-down"));
    addView("patrol-right", img("warrior2-patrol-right"));
    addView("patrol-left", img("warrior2-patrol-left"));
    addView("boost-right", boost("warrior2-right", "warrior2-boost-right"));
    addView("boost-down", boost("warrior2-down", "warrior2-boost-down"));
    addView("boost-left", boost("warrior2-left", "warrior2-boost-left"));
    addView("boost-up", boost("warrior2-up", "warrior2-boost-up"));
    addView("rotation-swoop",
            looks().clip(
                looks().list({"warrior2-right-up", "warrior2-right", "warrior2-right-down", "warrior2-down",
                              "warrior2-left-down", "warrior2-left", "warrior2-left-up"}),
                10.f, true, w));
    // These reuse the right-up and left-up pictures under names of their own, so that the climb is
    // a state distinct from the plain headings.
    addView("fly-right", img("warrior2-right-up"));
    addView("fly-left", img("warrior2-left-up"));
    addExplosion(0.f);
}

void Warrior_2::spawn(double duration, double delay, double curviness, double timeResolution,
                      std::span<const engine::Point> points) {
    AEnemy::spawn(duration, delay, curviness, timeResolution, points);
    // The chance is drawn first, and a time only after it succeeds. A 3 s entry then draws a time
    // from 1 to 3 s, while a 0.8 s entry uses 1 s without a second draw.
    auto& rnd = platform::Random::game();
    if (!rnd.boolean(ENTRY_SHOT_CHANCE))
        return;
    // A curve shorter than a second leaves no room for the shot's draw: it comes at 1 s.
    const double after = duration > 1.0 ? rnd.floatRange(1.0, duration) : 1.0;
    // The scheduled lambda holds only a weak reference, so it does not keep the warrior alive; if
    // the warrior is gone when the time comes, the lock yields null and nothing is fired.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    PlayStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<Warrior_2>(weak.lock()))
                self->fire();
        },
        after, weak, "entry-shot");
}

// The zig-zag goes left 1.5 widths three times and right 1 width twice, 2.5 widths left in all,
// while sinking 2 + 1.5 + 2 + 1.5 + 2 = 9 widths in 2.04 s. With the 2 widths of the first spin
// that makes 11 down. The climb's sideways steps cancel out (-1 + 1.5 - 1 + 1.5 - 1 = 0) and it
// rises 7 widths in 3.1 s, so the return still has about 4 widths to cover.
const RouteTablePtr& Warrior_2::attackPath3() {
    using namespace route;
    auto W = [](float k) { return offset(kindWidths(k)); };
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("right-up", secs(0.05f), dx(20)),
        step("boost-right", secs(0.1f), dx(100)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("rotation-swoop", secs(0.3f), none(), W(2)),
        // The zig-zag down.
        step("boost-down", secs(0.5f), W(-1.5f), W(2)),
        step("boost-down", secs(0.27f), W(1), W(1.5f)),
        step("boost-down", secs(0.5f), W(-1.5f), W(2)),
        step("boost-down", secs(0.27f), W(1), W(1.5f)),
        step("boost-down", secs(0.5f), W(-1.5f), W(2)),
        step("right-down", secs(0.05f), dx(20), dy(20)),
        step("rotation-swoop", secs(0.3f), W(1.5f)),
        step("right-up", secs(0.05f), dx(20), dy(-20)),
        // The climb on the "fly" looks (bonus states of the levels).
        step("fly-left", secs(0.5f), W(-1), W(-1)),
        step("fly-right", secs(0.8f), W(1.5f), W(-2)),
        step("fly-left", secs(0.5f), W(-1), W(-1)),
        step("fly-right", secs(0.8f), W(1.5f), W(-2)),
        step("fly-left", secs(0.5f), W(-1), W(-1)),
        step("boost-up", noTween()).thenReturn(),
    });
    return path;
}

void Warrior_2::attack3_start() {
    playRoute(attackPath3());
}

} // namespace mars
