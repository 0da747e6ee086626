// What each card does in play, as a table: the card is installed the way a station drop installs
// it, then a short piece of play on the tests' own level is measured, and the same piece is
// measured again without the card.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/shop/Shop.h"
#include "game/view/game/shop/ShopIcon.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/station/CardTable.h"

#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using playfield::Harness;
using M = ModelLocator;
using SOM = SharedObjectModel;

namespace {

using Probe = std::function<double(playfield::TestLevel&)>;

// One row of the table. The fixture passes its probe a fresh level twice, once with the card
// installed and once without, and compares the two returned numbers with withCard and without.
// Yes-or-no outcomes are coded as 1 and 0. kind points at the model's own constant, so it must
// never be null.
struct PerkCase {
    const std::string* kind;
    const char* what;
    Probe probe;
    double withCard, without;
};

// The coin is spawned on the ship itself, so one frame is enough to collect it. The change is
// returned rather than the total, so coins left from earlier play don't matter.
double pickCoin(playfield::TestLevel& level) {
    const int before = M::coins;
    level.coinsSpawner->spawn({level.ship->x(), level.ship->y()});
    Harness::get().frames(1);
    return M::coins - before;
}

double pickCrystal(playfield::TestLevel& level) {
    const int before = M::crystals;
    level.crystalSpawner->spawn({level.ship->x(), level.ship->y()});
    Harness::get().frames(1);
    return M::crystals - before;
}

// The first updateValue settles the counter at zero, so the second sees a rise of exactly 100. The
// result is read from the model: 200 with the card, 100 without.
double scoreAfterARiseOf100(playfield::TestLevel&) {
    auto counter = PlayFieldLinks::scoreCounter();
    M::score = 0;
    counter->clearCache();
    counter->updateValue();
    M::score += 100;
    counter->updateValue();
    return M::score;
}

// Taps the centre of the shield button, found from its bounds. The 2.5 s wait must outlast the
// plain shield but not the card's longer one.
double shieldUpAfter2_5s(playfield::TestLevel& level) {
    auto control = Harness::get().control();
    const auto b = control->shieldImage->getBounds(nullptr);
    const engine::Point c{b.x + b.width / 2, b.y + b.height / 2};
    Harness::get().touch(c, c);
    Harness::get().seconds(2.5);
    return level.isShieldActive ? 1 : 0;
}

double coinFromTheTopCollectedWithin2s(playfield::TestLevel& level) {
    const int before = M::coins;
    level.coinsSpawner->spawn({level.ship->x(), 50.f});
    Harness::get().seconds(2.0);
    return M::coins - before;
}

// Advances only the gear juggler, so 80 s pass for the fire mode's timer without playing 80 s of
// the level.
double fireModeLeftAfter80s(playfield::TestLevel&) {
    M::currentBullet = M::SHIP_BULLET_DOUBLE;
    Harness::get().control()->addGear("DOUBLE FIRE");
    Control::GEAR_JUGGLER->advanceTime(80.0);
    return M::currentBullet == M::SHIP_BULLET_DOUBLE ? 1 : 0;
}

double autofireLeftAfter200s(playfield::TestLevel&) {
    M::upgrade_AUTOFIRE = true;
    Harness::get().control()->addGear("AUTOFIRE");
    Control::GEAR_JUGGLER->advanceTime(200.0);
    // Read before removeGear, so that the cleanup cannot influence the answer.
    const double left = M::upgrade_AUTOFIRE ? 1 : 0;
    Harness::get().control()->removeGear("AUTOFIRE");
    return left;
}

// Counts the frames in which the bullet collection grows, so several bullets added in one frame
// count as one shot.
double autofireShotsIn3s(playfield::TestLevel& level) {
    M::upgrade_AUTOFIRE = true;
    level.isAutofire = true;
    Harness::get().control()->autofire();
    // Starts at one for the shot fired by the autofire call above, which the loop cannot see as
    // growth. Without the card, five later rises make 6.
    int shots = 1;
    for (int f = 0; f < 180; ++f) {
        const auto n = level.bulletSpawner->collection.size();
        Harness::get().frames(1);
        if (level.bulletSpawner->collection.size() > n)
            ++shots;
    }
    level.isAutofire = false;
    M::upgrade_AUTOFIRE = false;
    return shots;
}

// Moves the whole squadron container so that its first enemy lies over the ship. With ship x 250
// and width 40, unfreezePoint.x 100 and objectWidth 60, the container goes to 250 + 20 - 100 - 30
// = 140. The squadron must not be empty. A lost life gives -1.
double livesAfterARam(playfield::TestLevel& level) {
    const int before = M::lives;
    auto& enemy = level.enemiesCollection_squadron_1[0];
    const auto s = level.ship->getBounds(nullptr);
    level.squadron_1_container->setX(s.x + s.width / 2 - enemy->unfreezePoint.x - enemy->objectWidth / 2.f);
    level.squadron_1_container->setY(s.y + s.height / 2 - enemy->objectHeight / 2.f);
    Harness::get().frames(2);
    return M::lives - before;
}

double fullControl(playfield::TestLevel&) {
    return Harness::get().control()->isFullControl ? 1 : 0;
}

double superWeaponFromTheShop(playfield::TestLevel&) {
    // Double fire bought in the galaxy shop: the weapon kind it gives.
    M::crystals = Shop::UPGRADE_DOUBLE;
    Shop shop;
    shop.gearUp(std::make_shared<ShopIcon>("icon-double", "DOUBLE FIRE", Shop::UPGRADE_DOUBLE, false));
    Harness::get().control()->resumeGearDelays();
    return M::currentBullet == M::SHIP_BULLET_SUPER_WEAPON_DOUBLE ? 1 : 0;
}

double extraLifeFlag(playfield::TestLevel&) {
    return SOM::is_extra_life() ? 1 : 0;
}

class CardPerks : public ::testing::TestWithParam<PerkCase> {
protected:
    // Repeats the cleanup in case a probe left measure early. After a normal run both calls come a
    // second time, so they must tolerate that.
    void TearDown() override {
        CardTable::uninstall(*GetParam().kind);
        Harness::get().endLevel();
    }
    // The level exists before the card is installed, so the card has to act on a level already set
    // up. Lives are set to 3 before installing, and the value is taken before the card is removed.
    double measure(bool installed) {
        auto level = Harness::get().newLevel(5);
        M::lives = 3;
        if (installed)
            CardTable::install(*GetParam().kind);
        else
            CardTable::uninstall(*GetParam().kind);
        const double value = GetParam().probe(*level);
        CardTable::uninstall(*GetParam().kind);
        Harness::get().endLevel();
        return value;
    }
};

// The installed run comes first, so the second also shows that uninstalling undoes the effect.
// Exact comparison of doubles works because the probes return whole numbers.
TEST_P(CardPerks, ChangePlayOnlyWhileInstalled) {
    const PerkCase& c = GetParam();
    EXPECT_EQ(measure(true), c.withCard) << *c.kind << ": " << c.what;
    EXPECT_EQ(measure(false), c.without) << *c.kind << " uninstalled: " << c.what;
    EXPECT_FALSE(CardTable::isInstalled(*c.kind));
}

// Test names drop the first nine characters of kind. A shorter string would make substr throw, and
// what remains must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, CardPerks,
    ::testing::Values(
        PerkCase{&M::CARD_SIN_DOUBLE_COINS, "coins per coin picked up", pickCoin, 2, 1},
        PerkCase{&M::CARD_SIN_DOUBLE_CRYSTALS, "crystals per crystal", pickCrystal, 2, 1},
        PerkCase{&M::CARD_SIN_DOUBLE_SCORE, "score after a rise of 100", scoreAfterARiseOf100, 200, 100},
        PerkCase{&M::CARD_SIN_EXTRA_FORCEFIELD, "force field still up 2.5 s after the tap", shieldUpAfter2_5s,
                 1, 0},
        PerkCase{&M::CARD_SIN_EXTRA_LIFE, "the four-lives flag the planet entry reads", extraLifeFlag, 1, 0},
        PerkCase{&M::CARD_SIN_EXTRA_SPEED, "autofire shots in 3 s (interval 0.5 s)", autofireShotsIn3s, 7, 6},
        PerkCase{&M::CARD_SIN_EXTRA_TIME, "fire mode left after 80 s", fireModeLeftAfter80s, 1, 0},
        PerkCase{&M::CARD_SIN_FULL_CONTROL, "full control of the finger scheme", fullControl, 1, 0},
        PerkCase{&M::CARD_SIN_MAGNETIC, "a coin from the top caught within 2 s",
                 coinFromTheTopCollectedWithin2s, 1, 0},
        PerkCase{&M::CARD_SIN_PERMANENT_AUTOFIRE, "autofire left after 200 s", autofireLeftAfter200s, 1, 0},
        PerkCase{&M::CARD_SIN_SHIP_SHIELD, "lives lost to a ram", livesAfterARam, 0, -1},
        PerkCase{&M::CARD_SIN_SUPER_WEAPON, "super form of double fire bought in the shop",
                 superWeaponFromTheShop, 1, 0}),
    [](const ::testing::TestParamInfo<PerkCase>& info) { return info.param.kind->substr(9); });

} // namespace
