// The galaxy shop: its prices and the readiness rule, the item list, purchases at and below the
// price, exclusive fire modes, bombs and the life, gear countdowns standing still, and the exit.
#include "game/view/game/shop/Shop.h"

#include "game/view/game/shop/ShopIcon.h"
#include "support/GameWorld.h"
#include "support/Units.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/chest/ChestController.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/item/Coin.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/animation/Juggler.h"
#include "platform/ScrollList.h"

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using support::u;
using World = support::GameWorld;

// The model is static and shared between tests, while gtest builds a new fixture, and so a new
// world, for each one. A test sets crystals and flags, calls open(), then drives the shop through
// buy() and reads the result from the model and the list.
class ShopTest : public ::testing::Test {
protected:
    // The world member is constructed before this body runs, so these values replace whatever its
    // set-up left in the model.
    ShopTest() {
        ML::currentPlanet = ML::APP_STATE_EARTH;
        ML::currentLevel = "EARTH_STAGE_3";
        ML::currentBullet = ML::SHIP_BULLET;
        ML::lives = 3;
    }
    ~ShopTest() override {
        // Null when a test never opened a shop. This body runs before the members are destroyed,
        // so the shop is disposed while the world still exists.
        if (shop)
            shop->garbage();
    }
    // Replaces the pointer without disposing the shop it held, so a test that opens a second time
    // must call garbage() first.
    void open() {
        shop = std::make_shared<Shop>();
        Game::SHOP = shop;
        world.root->addChild(shop);
        world.step(0.1);
    }
    std::vector<std::string> items() const {
        std::vector<std::string> names;
        for (int i = 0; i < shop->list()->numItems(); ++i)
            names.push_back(shop->list()->itemAt(i)->name());
        return names;
    }
    /// Taps an item (scrolling the list to it first, as a player would).
    void buy(const std::string& text) {
        // Looked up by name on every call because a purchase can rebuild the list and release its
        // items; a pointer from an earlier purchase may be stale.
        ShopIcon* item = shop->item(text);
        // A failed ASSERT here leaves this helper, not the test that called it, which goes on to
        // its own checks.
        ASSERT_TRUE(item) << text;
        // The scroll target is 100 units before the item, held at 0 for items closer to the start
        // than that, which would otherwise give a negative position.
        for (int i = 0; i < shop->list()->numItems(); ++i)
            if (shop->list()->itemAt(i).get() == item)
                shop->list()->setScrollPosition(std::max(0.f, item->x() - u(100)));
        world.tapOn(*item->getChildByName("touchArea"));
    }
    // Also false for an item that is not in the list, so a false result alone does not prove the
    // item is on show and unchecked.
    bool owned(const std::string& text) const { return shop->item(text) && shop->item(text)->isActive(); }

    World world{World::Options::progression()};
    std::shared_ptr<Shop> shop;
};

// The tables below repeat these prices as plain numbers, so a changed price has to be changed
// there too.
TEST(ShopPrices, AreTheOnesTheReadinessRuleReads) {
    EXPECT_EQ(Shop::UPGRADE_AUTOFIRE, 2);
    EXPECT_EQ(Shop::UPGRADE_DOUBLE, 4);
    EXPECT_EQ(Shop::UPGRADE_TRIPLE, 8);
    EXPECT_EQ(Shop::UPGRADE_QUAD, 14);
    EXPECT_EQ(Shop::SHIP_BOMB, 10);
    EXPECT_EQ(Shop::UPGRADE_LIFE, 40);
}

struct ReadyCase {
    int crystals;
    bool autofire, dbl, triple, quad, life;
    bool ready;
};
class ShopReadiness : public ::testing::TestWithParam<ReadyCase> {};

// Rows run on the same static model, so it is reset before a row writes its six values.
TEST_P(ShopReadiness, FollowsTheRuleAsWritten) {
    const ReadyCase& c = GetParam();
    ML::resetAll();
    ML::crystals = c.crystals;
    ML::upgrade_AUTOFIRE = c.autofire;
    ML::upgrade_DOUBLEFIRE = c.dbl;
    ML::upgrade_TRIPLEFIRE = c.triple;
    ML::upgrade_QUADFIRE = c.quad;
    ML::upgrade_LIFE = c.life;
    EXPECT_EQ(ML::isShopReady(), c.ready);
}

// Rows come in pairs around a price, such as 13 and 14 crystals for the quad. With 13 crystals,
// autofire and triple held, a bomb at 10 and the double at 4 are affordable, yet the shop is not
// ready: neither bombs nor a mode below the held one count. In the last row autofire at 2 is
// enough, although the triple at 8 is out of reach.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopReadiness,
    ::testing::Values(
        // crystals, autofire, double, triple, quad, life -> ready
        ReadyCase{0, false, false, false, false, false, false},
        ReadyCase{1, false, false, false, false, false, false},
        ReadyCase{2, false, false, false, false, false, true}, // autofire affordable
        ReadyCase{3, true, false, false, false, false, false}, // autofire owned, double not affordable
        ReadyCase{4, true, false, false, false, false, true},
        ReadyCase{7, true, true, false, false, false, false},
        ReadyCase{8, true, true, false, false, false, true},
        ReadyCase{13, true, false, true, false, false, false},
        ReadyCase{14, true, false, true, false, false, true},
        ReadyCase{39, true, false, false, true, false, false}, // quad held: only the life counts
        ReadyCase{40, true, false, false, true, false, true},
        ReadyCase{500, true, false, false, true, true, false}, // everything owned
        ReadyCase{3, false, true, false, false, false, true}));

TEST_F(ShopTest, ListsTheSixItemsInOrderAndFiveWithPermanentAutofire) {
    open();
    EXPECT_EQ(items(), (std::vector<std::string>{"AUTOFIRE", "DOUBLE FIRE", "TRIPLE FIRE", "QUAD FIRE",
                                                 "BOMB", "LIFE"}));
    shop->garbage();
    // Set between the two visits, so the second list is built under it; DOUBLE FIRE then moves
    // from index 1 to index 0.
    SOM::set_permanent_autofire(true);
    open();
    EXPECT_EQ(items(), (std::vector<std::string>{"DOUBLE FIRE", "TRIPLE FIRE", "QUAD FIRE", "BOMB", "LIFE"}));
}

struct PurchaseCase {
    const char* item;
    int price;
};
// ShopTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShopPurchase : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchase, ExactlyThePriceBuysAndOneLessDoesNothing) {
    const PurchaseCase& c = GetParam();
    ML::crystals = c.price - 1;
    open();
    buy(c.item);
    EXPECT_EQ(ML::crystals, c.price - 1);
    EXPECT_EQ(world.played("probebot"), 0) << "no sound for too few crystals";
    EXPECT_FALSE(owned(c.item));
    // Raised while the same shop stays open, so the price must be compared at the tap, not when
    // the list was built. For DOUBLE FIRE, 3 crystals stay 3, then 4 become 0.
    ML::crystals = c.price;
    buy(c.item);
    EXPECT_EQ(ML::crystals, 0);
    EXPECT_EQ(world.played("probebot"), 1);
    // A bomb can be bought again and its purchase does not rebuild the list, so no check is
    // expected on it.
    if (std::string(c.item) != "BOMB") {
        EXPECT_TRUE(owned(c.item)) << "the list is rebuilt with the check";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShopPurchase,
                         ::testing::Values(PurchaseCase{"AUTOFIRE", 2}, PurchaseCase{"DOUBLE FIRE", 4},
                                           PurchaseCase{"TRIPLE FIRE", 8}, PurchaseCase{"QUAD FIRE", 14},
                                           PurchaseCase{"BOMB", 10}, PurchaseCase{"LIFE", 40}));

TEST_F(ShopTest, FireModesExcludeEachOtherAndALowerOneStepsDown) {
    ML::crystals = 100;
    open();
    buy("QUAD FIRE");
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET_QUAD);
    // Stepping down costs the full price with no refund for the quad: 100 - 14 - 4 leaves 82. The
    // flags and currentBullet record the choice separately, so both are checked.
    buy("DOUBLE FIRE");
    EXPECT_TRUE(ML::upgrade_DOUBLEFIRE);
    EXPECT_FALSE(ML::upgrade_QUADFIRE);
    EXPECT_FALSE(ML::upgrade_TRIPLEFIRE);
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET_DOUBLE);
    EXPECT_TRUE(owned("DOUBLE FIRE"));
    EXPECT_FALSE(owned("QUAD FIRE"));
    EXPECT_EQ(ML::crystals, 100 - 14 - 4);
    buy("DOUBLE FIRE"); // owned: nothing, no charge
    EXPECT_EQ(ML::crystals, 100 - 14 - 4);
}

TEST_F(ShopTest, TheSuperWeaponCardBuysTheSuperForms) {
    SOM::set_super_weapon_after_update(true);
    ML::crystals = 100;
    open();
    buy("TRIPLE FIRE");
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET_SUPER_WEAPON_TRIPLE);
    buy("QUAD FIRE");
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET_SUPER_WEAPON_QUAD);
    buy("DOUBLE FIRE");
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET_SUPER_WEAPON_DOUBLE);
}

TEST_F(ShopTest, BombsSellAgainAndAgainWithoutRebuildingTheList) {
    ML::crystals = 35;
    open();
    // Kept across purchases just to compare addresses; after buying an item that rebuilds the
    // list, such a pointer could dangle.
    auto* bomb = shop->item("BOMB");
    buy("BOMB");
    buy("BOMB");
    buy("BOMB");
    buy("BOMB"); // 5 crystals left: too few
    EXPECT_EQ(ML::bombs, 3);
    EXPECT_EQ(ML::crystals, 5);
    EXPECT_EQ(shop->item("BOMB"), bomb) << "the same item: the list was not rebuilt";
    EXPECT_TRUE(shop->bombBought());
}

TEST_F(ShopTest, TheLifeStaysCheckedUntilALifeIsLost) {
    // Enough for two lives, so the second tap is refused because the life is owned, not for lack
    // of crystals: 40 remain, exactly the price.
    ML::crystals = 80;
    open();
    buy("LIFE");
    EXPECT_EQ(ML::lives, 4);
    EXPECT_TRUE(owned("LIFE"));
    buy("LIFE");
    EXPECT_EQ(ML::lives, 4);
    EXPECT_EQ(ML::crystals, 40);
    shop->garbage();
    open();
    EXPECT_TRUE(owned("LIFE")) << "a later visit in the same run";
    shop->garbage();
    ML::upgrade_LIFE = false; // the stage clears it when a life is lost
    open();
    EXPECT_FALSE(owned("LIFE"));
}

TEST_F(ShopTest, NoGearCountdownAdvancesWhileTheShopShowsAlsoAfterAPurchase) {
    ML::crystals = 100;
    Game::CONTROL->addGear("AUTOFIRE");
    world.step(0.5);
    open();
    // Read after opening, so the half second the gear ran before the visit is already included.
    // The later comparison is exact because the clock must not move at all, even across the two
    // purchases.
    const double before = Control::GEAR_JUGGLER->elapsedTime();
    world.step(1.0);
    buy("TRIPLE FIRE");
    world.step(1.0);
    buy("AUTOFIRE");
    world.step(1.0);
    EXPECT_EQ(Control::GEAR_JUGGLER->elapsedTime(), before);
    world.tapOn(*shop->getChildByName("exitButton"));
    world.step(0.5);
    // The clock is expected to run again only back on the planet, so the test stops here if the
    // exit led elsewhere.
    ASSERT_EQ(Game::state, ML::APP_STATE_EARTH);
    EXPECT_GT(Control::GEAR_JUGGLER->elapsedTime(), before) << "the exit resumes the countdowns";
}

TEST_F(ShopTest, AnItemReleasedByItsOwnPurchaseIsNotTouchedAgain) {
    ML::crystals = 100;
    open();
    // A weak pointer, so the test itself does not keep the item alive. Index 1 is DOUBLE FIRE
    // because AUTOFIRE is listed first here.
    std::weak_ptr<engine::DisplayObject> tapped = shop->list()->itemAt(1);
    buy("DOUBLE FIRE");
    world.step(0.1);
    // Something else may still hold the old item for a while, so being disposed counts as well as
    // being freed.
    EXPECT_TRUE(tapped.expired() || tapped.lock()->isDisposed());
    EXPECT_NE(shop->item("DOUBLE FIRE"), nullptr);
    EXPECT_TRUE(owned("DOUBLE FIRE"));
}

struct ExitCase {
    bool bomb, tipShown;
    const char* next;
};
class ShopExit : public ShopTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ShopExit, ReturnsToThePlanetOrShowsTheBombTipTheFirstTime) {
    // Set only when the row asks for it; the other rows rely on a new world starting with the tip
    // not yet shown.
    if (GetParam().tipShown)
        SOM::set_how_to_use_bomb_showed();
    // The price of exactly one bomb.
    ML::crystals = 10;
    open();
    if (GetParam().bomb)
        buy("BOMB");
    world.tapOn(*shop->getChildByName("exitButton"));
    EXPECT_TRUE(ML::fromShop);
    EXPECT_EQ(Game::state, GetParam().next);
    // The level is kept on both ways out, so the detour through the tip does not lose the stage to
    // return to.
    EXPECT_EQ(ML::currentLevel, "EARTH_STAGE_3");
}

// All four combinations: the tip appears just when a bomb was bought and the tip had not been
// shown before.
INSTANTIATE_TEST_SUITE_P(Table, ShopExit,
                         ::testing::Values(ExitCase{false, false, "APP_STATE_EARTH"},
                                           ExitCase{true, false, "APP_STATE_TIP_HOW_TO_USE_BOMB"},
                                           ExitCase{true, true, "APP_STATE_EARTH"},
                                           ExitCase{false, true, "APP_STATE_EARTH"}));

} // namespace
