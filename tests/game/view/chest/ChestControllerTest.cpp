// Chests: the row on the main menu, the tap test, the opening with its loot table, the sale,
// the coin burst, the end of an opening, one opening at a time, and the first-card tutorial
// followed over several launches.
#include "game/view/chest/ChestController.h"

#include "game/view/chest/ChestIcon.h"
#include "game/view/station/Card.h"
#include "game/view/station/Station.h"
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

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

#include <algorithm>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using support::u;
using World = support::GameWorld;

/// A seed whose first whole number in [0, 100] is `r`: the loot roll of the next opening.
std::uint64_t seedForRoll(int r) {
    // Every candidate gets a fresh generator and only its first draw is compared. The result is
    // therefore useful only if the loot roll is the first number drawn after seeding. With 101
    // possible rolls the search normally ends after a few hundred seeds.
    for (std::uint64_t seed = 1; seed < 200000; ++seed) {
        platform::Random probe(seed);
        if (probe.intRange(0, 100) == r)
            return seed;
    }
    // Throwing stops the test at once; returning some default seed would run the opening with a
    // different roll and fail in a misleading place.
    throw std::runtime_error("no seed rolls " + std::to_string(r));
}

// Shared by all chest tests: it awards chests, sets how far the tutorial has got and plays an
// opening up to its result. Chests are awarded through the saved collection, so a test calls
// setToMainMenu() to get them into the row.
class ChestTest : public ::testing::Test {
protected:
    ChestController& chest() { return *Game::CHEST; }
    void award(const std::string& kind, const std::string& id) { SOM::award_chest(kind, id, true); }
    // The steps add up: tutorialDone(2) marks steps 1 and 2 and leaves 3 and 4 open, and the
    // default marks all four. Tests of the ordinary loot need this, because an unfinished tutorial
    // changes what an opening gives and whether a sale is offered.
    void tutorialDone(int upTo = 4) {
        if (upTo >= 1)
            SOM::set_htp_first_chest_first_card_step_1_viewed();
        if (upTo >= 2)
            SOM::set_htp_first_chest_first_card_step_2_viewed();
        if (upTo >= 3)
            SOM::set_htp_first_chest_first_card_step_3_viewed();
        if (upTo >= 4)
            SOM::set_htp_first_chest_first_card_step_4_viewed();
    }
    // Reads the row from its first item on, so the result also shows the order. The cast is
    // unchecked and relies on the row holding nothing but ChestIcon items.
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        for (int i = 0; i < chest().row()->numItems(); ++i)
            ids.push_back(static_cast<ChestIcon*>(chest().row()->itemAt(i).get())->id());
        return ids;
    }
    // The pointer is borrowed from the row. Fetch it again after setToMainMenu(), which builds the
    // row afresh.
    ChestIcon* rowChest(int i) { return static_cast<ChestIcon*>(chest().row()->itemAt(i).get()); }
    /// Taps the first chest of the row, lets it fly to the centre and taps it open with roll `r`.
    void openFirst(int r) {
        // Walks through the whole opening: the tap changes the state to the chest screen, 0.6 s
        // covers the flight to the centre, and the second tap gives the result. Each stage is an
        // ASSERT, since the next one makes no sense without it, but a failure leaves only this
        // helper and not the calling test.
        world.tapOn(*rowChest(0));
        ASSERT_EQ(Game::state, ML::APP_STATE_CHEST);
        world.step(0.6);
        ASSERT_EQ(chest().phase(), ChestController::Phase::Waiting);
        ASSERT_TRUE(chest().getChildByName("tapToOpen"));
        // The centred icon is named after the kind of its chest, so both names are tried. The row
        // has to hold at least one chest before this helper is called.
        auto icon = std::dynamic_pointer_cast<ChestIcon>(chest().getChildByName("silver")
                                                             ? chest().getChildByName("silver")
                                                             : chest().getChildByName("card"));
        ASSERT_TRUE(icon);
        // Seeded directly before the tap that rolls the loot. Any draw from the shared generator
        // in between would use up the chosen number and change the result.
        platform::Random::game().seed(seedForRoll(r));
        world.tapOn(*icon);
        ASSERT_EQ(chest().phase(), ChestController::Phase::Result);
    }
    // The card is found by its type among the direct children. A null result is meaningful: it is
    // how the coin cases show that no card is on the screen.
    Card* shownCard() {
        for (int i = 0; i < chest().numChildren(); ++i)
            if (auto* c = dynamic_cast<Card*>(chest().getChildAt(i).get()))
                return c;
        return nullptr;
    }
    std::vector<std::string> owned() { return SOM::get_singleplayer_cards_collection(); }

    World world{World::Options::progression()};
};

TEST_F(ChestTest, TheRowShowsTheNewestChestFirstAndStaysOneRow) {
    award("silver", "A");
    award("silver", "B");
    // The row has to exist before the third award, because the point is that an award made while
    // the menu is showing appears in it.
    chest().setToMainMenu();
    award("silver", "C"); // bought on the menu: the row is rebuilt at once
    // Two more calls on an unchanged collection: each has to replace the row, not add a second one
    // beside it.
    chest().setToMainMenu();
    chest().setToMainMenu();
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"C", "B", "A"}));
    // Counts the scroll lists among the children, since row() returns a single one and would not
    // reveal a leftover row underneath.
    int rows = 0;
    for (int i = 0; i < chest().numChildren(); ++i)
        rows += dynamic_cast<platform::ScrollList*>(chest().getChildAt(i).get()) != nullptr;
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(chest().row()->isEnabled());
}

// A long row, built afresh each time the menu shows: every chest 100 units after the one before
// it, all on the row's top padding, newest first, and the row as wide as its chests.
TEST_F(ChestTest, ALongRowStandsChestAfterChestEachTimeTheMenuShows) {
    const int n = 300;
    for (int i = 0; i < n; ++i)
        award("silver", "C" + std::to_string(i));
    // The second pass rebuilds the row while the first one still exists, so positions carried over
    // from the old row would show up here.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        chest().setToMainMenu();
        platform::ScrollList& row = *chest().row();
        ASSERT_EQ(row.numItems(), n);
        EXPECT_EQ(rowChest(0)->id(), "C" + std::to_string(n - 1));
        EXPECT_EQ(rowChest(n - 1)->id(), "C0");
        // The left edge expected of the next chest. It is advanced from the measured bounds, so
        // the check needs no fixed chest width.
        float x = 0.f;
        for (int i = 0; i < n; ++i) {
            const engine::DisplayObject& item = *row.itemAt(i);
            // Measured in the coordinates of the item's own parent, so the scroll position of the
            // row does not enter into the comparison.
            const engine::Rect b = item.getBounds(item.parent());
            // An ASSERT ends the test at the first misplaced chest, which would otherwise shift
            // the rest and repeat the failure up to 300 times.
            ASSERT_NEAR(b.x, x, 0.01f) << "chest " << i;
            ASSERT_NEAR(b.y, u(100), 0.01f) << "chest " << i;
            x = b.x + b.width + u(100);
        }
        // After the loop x lies one gap beyond the last chest, so that gap is taken off to get the
        // width of the content. What exceeds the viewport is the distance the row can scroll.
        EXPECT_NEAR(row.maxScroll(), x - u(100) - row.viewportWidth(), 0.1f);
    }
}

TEST_F(ChestTest, ACardChestLooksLikeASilverOne) {
    award("card", "A");
    chest().setToMainMenu();
    auto* label = dynamic_cast<engine::TextField*>(rowChest(0)->getChildByName("label").get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "SILVER CHEST");
    EXPECT_TRUE(rowChest(0)->getChildByName("silver-chest-close"));
    // Only the looks are shared. The name keeps the real kind, and the opening helper finds the
    // centred chest by that name.
    EXPECT_EQ(rowChest(0)->name(), "card");
}

struct TapCase {
    // Subtracted from the touch's x, so a positive value ends to the left of the chest and a
    // negative one to the right.
    double sideways; // units
    bool opens;
};
class ChestTap : public ChestTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ChestTap, OnlyATouchEndingLessThanAHundredUnitsAsideOpens) {
    award("silver", "A");
    chest().setToMainMenu();
    // The point is taken in advance and used for both ends of the touch, so the sideways distance
    // is exactly the one in the table.
    const engine::Point c = World::centre(*rowChest(0));
    chest().row()->setEnabled(false); // hold the row still: only the chest's own test is looked at
    chest().row()->setEnabled(true);
    world.down(c.x, c.y);
    world.up(c.x - u(GetParam().sideways), c.y + 150.f); // the vertical distance is not tested
    // Comparing two booleans lets one line serve both kinds of row: the state must change when the
    // chest opens and must not when it stays shut.
    EXPECT_EQ(Game::state == ML::APP_STATE_CHEST, GetParam().opens);
    // The flight begins at the release itself, with no frame stepped in between.
    EXPECT_EQ(chest().phase() == ChestController::Phase::Flying, GetParam().opens);
}

// 99 and 100 lie on either side of the limit in both directions: exactly 100 units no longer opens
// the chest. 300 stands for a plain scroll of the row.
INSTANTIATE_TEST_SUITE_P(Table, ChestTap,
                         ::testing::Values(TapCase{0, true}, TapCase{99, true}, TapCase{100, false},
                                           TapCase{-99, true}, TapCase{-100, false}, TapCase{300, false}));

struct LootCase {
    const char* kind;
    int r;
    const char* result; // "common", "rare", "epic" or "coins"
};
class ChestLootTable : public ChestTest, public ::testing::WithParamInterface<LootCase> {};

TEST_P(ChestLootTable, TheRollDecidesCardRarityOrCoins) {
    // With the tutorial unfinished, a silver chest gives a card whatever the roll, which would
    // break the coin rows.
    tutorialDone();
    // Starting from an empty wallet, the balance after the opening is the payout itself and can be
    // compared with its range directly.
    World::wallet(0);
    award(GetParam().kind, "A");
    chest().setToMainMenu();
    openFirst(GetParam().r);
    const std::string result = GetParam().result;
    EXPECT_TRUE(SOM::get_chests_collection().empty()) << "the record is gone";
    if (result == "coins") {
        EXPECT_FALSE(chest().cardToAward());
        EXPECT_FALSE(shownCard());
        // The amount is random within 40 to 199, both included, so only its limits are checked. It
        // is in the wallet straight after the tap, before the fading has run.
        EXPECT_GE(SOM::get_coins(), 40);
        EXPECT_LE(SOM::get_coins(), 199);
        EXPECT_EQ(ML::coins, SOM::get_coins());
        EXPECT_TRUE(owned().empty());
        // The two steps place the end between 1.9 and 2.1 s after the tap.
        world.step(1.9);
        EXPECT_EQ(Game::state, ML::APP_STATE_CHEST);
        world.step(0.2);
        EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU) << "the end comes when the amount has faded";
        return;
    }
    // Has to hold before the next line, which dereferences the optional.
    ASSERT_TRUE(chest().cardToAward());
    const std::string kind = *chest().cardToAward();
    // Each branch copies its list into a vector, which gives all three the same type whatever the
    // type of the constants. Binding the chosen vector to a const reference keeps it alive to the
    // end of the test.
    const auto& list =
        result == "epic"
            ? std::vector<std::string>(ML::CARDS_SINGLEPLAYER_EPIC.begin(), ML::CARDS_SINGLEPLAYER_EPIC.end())
        : result == "rare"
            ? std::vector<std::string>(ML::CARDS_SINGLEPLAYER_RARE.begin(), ML::CARDS_SINGLEPLAYER_RARE.end())
            : std::vector<std::string>(ML::CARDS_SINGLEPLAYER_COMMON.begin(),
                                       ML::CARDS_SINGLEPLAYER_COMMON.end());
    // The roll settles only the rarity; the card within it is a further draw, so the test asks for
    // membership of the list and not for one particular card.
    EXPECT_NE(std::find(list.begin(), list.end(), kind), list.end()) << kind << " is not " << result;
    auto* title = dynamic_cast<engine::TextField*>(chest().getChildByName("cardTitle").get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "You've discovered " + result + " card");
    ASSERT_TRUE(shownCard());
    EXPECT_EQ(shownCard()->kind(), kind);
    // Comparing the whole collection also proves that nothing else was added and that the card was
    // not stored twice.
    EXPECT_EQ(owned(), std::vector<std::string>{kind}) << "kept at the tap, before the end";
    EXPECT_EQ(SOM::get_coins(), 0);
}

// The silver rows sit on the limits: up to 1 is epic, 2 and 3 are rare, 4 to 30 are common, and
// from 31 on there are coins. A card chest gives a common card where a silver one would pay coins,
// which is why 31 and 100 appear for both kinds.
INSTANTIATE_TEST_SUITE_P(Table, ChestLootTable,
                         ::testing::Values(LootCase{"silver", 0, "epic"}, LootCase{"silver", 1, "epic"},
                                           LootCase{"silver", 2, "rare"}, LootCase{"silver", 3, "rare"},
                                           LootCase{"silver", 4, "common"}, LootCase{"silver", 30, "common"},
                                           LootCase{"silver", 31, "coins"}, LootCase{"silver", 100, "coins"},
                                           LootCase{"card", 1, "epic"}, LootCase{"card", 31, "common"},
                                           LootCase{"card", 100, "common"}));

TEST_F(ChestTest, TheFirstOpeningGivesACardEvenFromSilverAndOffersNoSale) {
    // Only step 1 is marked, so this opening is still the tutorial's own. The opening then marks
    // step 2 itself, as the last check shows.
    SOM::set_htp_first_chest_first_card_step_1_viewed();
    award("silver", "A");
    chest().setToMainMenu();
    openFirst(100); // coins for any later silver chest
    ASSERT_TRUE(chest().cardToAward());
    EXPECT_FALSE(chest().getChildByName("sell-button"));
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_2_viewed());
}

TEST_F(ChestTest, NoSaleBeforeTheFirstVisitOfTheStation) {
    // Step 3 is the first visit to the station, so marking only two steps describes a player who
    // has opened a card but has not been there yet.
    tutorialDone(2);
    award("silver", "A");
    chest().setToMainMenu();
    openFirst(10);
    EXPECT_FALSE(chest().getChildByName("sell-button"));
}

TEST_F(ChestTest, ASalePaysOnceAndTheSoldCardIsNotKept) {
    tutorialDone();
    World::wallet(0);
    award("silver", "A");
    chest().setToMainMenu();
    // Roll 2 falls in the rare range of the loot table, so the price to expect is that of a rare
    // card.
    openFirst(2); // a rare card
    auto sell = chest().getChildByName("sell-button");
    ASSERT_TRUE(sell);
    // The local pointer keeps the button object alive for the second tap even if the first sale
    // takes it off the screen. That second tap must not pay again.
    world.tapOn(*sell);
    world.tapOn(*sell);
    EXPECT_TRUE(chest().cardWasSold());
    EXPECT_EQ(SOM::get_coins(), ChestController::SELL_RARE_CARD);
    EXPECT_EQ(ML::coins, ChestController::SELL_RARE_CARD);
    EXPECT_TRUE(owned().empty());
    // By 2.1 s the opening has ended. The card and the balance are checked again afterwards,
    // because the end must neither store the sold card nor pay a second time.
    world.step(2.1); // the burst's amount fades, then the end runs once
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    EXPECT_TRUE(owned().empty());
    EXPECT_EQ(SOM::get_coins(), ChestController::SELL_RARE_CARD);
    EXPECT_EQ(chest().phase(), ChestController::Phase::None);
}

TEST_F(ChestTest, SellingAnOwnedCardKeepsTheOneAlreadyOwned) {
    tutorialDone();
    platform::Random::game().seed(seedForRoll(0));
    for (const auto& k : ML::CARDS_SINGLEPLAYER_EPIC)
        SOM::award_singleplayer_card(k);
    award("silver", "A");
    chest().setToMainMenu();
    // With every epic card owned already, roll 0 can only give a duplicate. Selling it must pay
    // the price and still leave both epic cards in the collection.
    openFirst(0);
    world.tapOn(*chest().getChildByName("sell-button"));
    EXPECT_EQ(owned().size(), 2u);
    EXPECT_EQ(SOM::get_coins(), ChestController::SELL_EPIC_CARD);
}

TEST_F(ChestTest, LeftAloneACardResultEndsAfterFourSecondsWithTheCardKept) {
    tutorialDone();
    SOM::award_singleplayer_card(ML::CARD_SIN_MAGNETIC);
    award("silver", "A");
    chest().setToMainMenu();
    openFirst(20);
    const std::string kind = *chest().cardToAward();
    // The two steps bracket the four seconds: at 3.9 s the result is still up, at 4.1 s the main
    // menu is back.
    world.step(3.9);
    EXPECT_EQ(Game::state, ML::APP_STATE_CHEST);
    world.step(0.2);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    const auto cards = owned();
    // The card was stored at the tap, so the end must not add it once more. One copy is expected
    // even if the roll happens to give the card owned from the start.
    EXPECT_EQ(std::count(cards.begin(), cards.end(), kind), 1);
    EXPECT_FALSE(chest().row()) << "the row waits for the main menu's rebuild";
    EXPECT_EQ(chest().numChildren(), 0);
}

TEST_F(ChestTest, OneOpeningAtATimeAndBothCardsAreKept) {
    tutorialDone();
    award("silver", "B");
    award("silver", "A"); // newest first: A opens first
    chest().setToMainMenu();
    openFirst(4);
    const std::string first = *chest().cardToAward();
    // The back key: the menu comes back with the result still on screen.
    Game::setState(ML::APP_STATE_MAIN_MENU);
    // The record of A was removed when it was tapped open, so the rebuilt row holds only B
    // although A's result is still on the screen.
    chest().setToMainMenu();
    EXPECT_EQ(rowIds(), std::vector<std::string>{"B"});
    EXPECT_TRUE(chest().row()->isEnabled()) << "the rebuilt row is enabled, as every row";
    // The phase is still Result, so this tap has to be refused without side effects: the card, the
    // phase and the row are each checked to be unchanged.
    world.tapOn(*rowChest(0));
    EXPECT_EQ(chest().cardToAward(), first) << "a second opening cannot start";
    EXPECT_EQ(chest().phase(), ChestController::Phase::Result);
    ASSERT_EQ(rowIds(), std::vector<std::string>{"B"}) << "the tapped chest stays in the row";
    EXPECT_TRUE(rowChest(0)->getChildByName("label")) << "and keeps its label for a later tap";
    // Lets the first opening reach its own end, after which the phase no longer blocks a new one.
    world.step(4.1);
    EXPECT_NE(std::find(owned().begin(), owned().end(), first), owned().end());
    // Rebuilt once more, because the end of an opening leaves no row behind.
    chest().setToMainMenu();
    EXPECT_TRUE(chest().row()->isEnabled());
    openFirst(5);
    const std::string second = *chest().cardToAward();
    world.step(4.1);
    const auto cards = owned();
    EXPECT_NE(std::find(cards.begin(), cards.end(), first), cards.end());
    EXPECT_NE(std::find(cards.begin(), cards.end(), second), cards.end());
    EXPECT_TRUE(SOM::get_chests_collection().empty());
}

TEST_F(ChestTest, TheBackKeyBeforeTheTapKeepsTheChestForLater) {
    tutorialDone();
    award("silver", "A");
    chest().setToMainMenu();
    world.tapOn(*rowChest(0));
    // Well short of the 0.6 s that the other tests allow for the flight, so the chest is still on
    // its way when the menu returns.
    world.step(0.2); // still flying
    Game::setState(ML::APP_STATE_MAIN_MENU);
    chest().setToMainMenu();
    // Runs beyond the moment of arrival. A flight that had not been cancelled would by now have
    // put up the "tapToOpen" text and moved on to the waiting phase.
    world.step(1.0);
    EXPECT_EQ(rowIds(), std::vector<std::string>{"A"});
    EXPECT_FALSE(chest().getChildByName("tapToOpen"));
    EXPECT_EQ(chest().phase(), ChestController::Phase::None);
    // The record is deleted by the tap that opens the chest and not by the one that picks it from
    // the row, so leaving earlier costs nothing.
    EXPECT_EQ(SOM::get_chests_collection().size(), 1u);
}

TEST_F(ChestTest, ACoinBurstRaisesWalletAndCounterByTheAmount) {
    tutorialDone();
    // A balance other than zero shows that the payout is added to the wallet and does not replace
    // it.
    World::wallet(1000);
    award("silver", "A");
    chest().setToMainMenu();
    openFirst(60);
    const int n = SOM::get_coins() - 1000;
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 199);
    // The number is a text inside the "coinAmount" sprite, hence the two lookups. The outer cast
    // is unchecked and relies on that child being a sprite.
    auto* amount = dynamic_cast<engine::TextField*>(
        std::static_pointer_cast<engine::Sprite>(chest().getChildByName("coinAmount"))
            ->getChildByName("amount")
            .get());
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text(), "+" + std::to_string(n));
    // The running counter and the saved wallet are separate values, and both must rise by the same
    // amount.
    EXPECT_EQ(ML::coins, 1000 + n);
    world.step(2.1);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
}

// ---- The first-card tutorial, launch after launch ----

TEST_F(ChestTest, TheTutorialStepsFollowThePlayerAcrossLaunches) {
    // The tutorial's chest is awarded only after the intro, so the flag has to be set before the
    // first menu.
    SOM::setIntroPlayed(true);
    // Launch 1: the first main menu after the intro awards the card chest and points at it.
    chest().setToMainMenu();
    ASSERT_EQ(SOM::get_chests_collection().size(), 1u);
    EXPECT_EQ(SOM::get_chests_collection()[0].kind, "card");
    EXPECT_TRUE(chest().getChildByName("hand"));
    EXPECT_EQ(rowChest(0)->name(), "card");

    // Launch 2: no second chest, the hand again (step 1 is not done).
    world.reopenStore();
    chest().setToMainMenu();
    EXPECT_EQ(SOM::get_chests_collection().size(), 1u);
    EXPECT_TRUE(chest().getChildByName("hand"));
    world.tapOn(*rowChest(0));
    EXPECT_FALSE(chest().getChildByName("hand"));
    // Covers the flight. Step 1 is complete once the chest has been picked from the row, and the
    // hand comes back for step 2 at the centre.
    world.step(0.6);
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_1_viewed());
    EXPECT_FALSE(SOM::is_htp_first_chest_first_card_step_2_viewed());
    EXPECT_TRUE(chest().getChildByName("hand")) << "step 2 points at the centred chest";
    // No seed is set here, because the first opening gives a card whatever the roll. Which card it
    // is gets read from the controller and compared after the next restart.
    world.tapOn(*chest().getChildByName("card"));
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_2_viewed());
    EXPECT_FALSE(chest().getChildByName("hand"));
    EXPECT_FALSE(chest().getChildByName("sell-button"));
    ASSERT_TRUE(chest().cardToAward());
    const std::string card = *chest().cardToAward();
    // The result has to end by itself before the restart, which it does after four seconds.
    world.step(4.1);

    // Launch 3: the menu would point at the station; the station's visit is step 3 and its hand step 4.
    world.reopenStore();
    EXPECT_EQ(SOM::get_singleplayer_cards_collection(), std::vector<std::string>{card});
    chest().setToMainMenu();
    EXPECT_FALSE(chest().getChildByName("hand"));
    auto station = std::make_shared<Station>();
    // Putting the station on the stage already counts as the visit and marks step 3. Its hand
    // shows up only later, hence the four seconds.
    world.root->addChild(station);
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_3_viewed());
    world.step(4.0);
    ASSERT_TRUE(station->getChildByName("hand"));
    station->garbage();

    // Launch 4: the hand of step 4 is still due until a card is installed.
    world.reopenStore();
    // The visit was saved before, but step 4 was not, so a second station built after the restart
    // has to show the hand again.
    station = std::make_shared<Station>();
    world.root->addChild(station);
    world.step(4.0);
    EXPECT_TRUE(station->getChildByName("hand"));
    auto& item = *station->list()->itemAt(0);
    const engine::Point c = World::centre(item);
    world.down(c.x, c.y);
    // A mostly downward drag, 60 against 10 sideways, pulls the card out of the list. The lifted
    // card must exist before its bounds are read.
    world.move(c.x + 10.f, c.y + 60.f);
    ASSERT_TRUE(station->liftedCard());
    const engine::Rect slot = station->slotImage(1)->getBounds(nullptr);
    const engine::Rect b = station->liftedCard()->getBounds(nullptr);
    // Where the finger must go so that the card, not the finger, lands on the slot: the finger's
    // offset within the card is added to the target. If the card's left edge is at 200 with the
    // finger at 240, the slot at 300 and 50 units are 50 wide, the finger goes to 290 and the
    // card's edge to 250. Vertically the top edges meet.
    const engine::Point to{slot.x - u(50) + (c.x + 10.f - b.x), slot.y + (c.y + 60.f - b.y)};
    world.move(to.x, to.y);
    world.up(to.x, to.y);
    // Step 4 is marked by installing the card, at the release itself. The return to the main menu
    // follows on its own within 1.3 s.
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_4_viewed());
    world.step(1.3);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    station->garbage();

    // Launch 5: nothing points anywhere any more, and a sale is offered.
    world.reopenStore();
    chest().setToMainMenu();
    EXPECT_FALSE(chest().getChildByName("hand"));
    // The station gets the same four seconds as before, so a hand that was still due would have
    // had time to appear.
    station = std::make_shared<Station>();
    world.root->addChild(station);
    world.step(4.0);
    EXPECT_FALSE(station->getChildByName("hand"));
    station->garbage();
    award("silver", "Z");
    chest().setToMainMenu();
    // Roll 4 gives a common card. The sell button is there now because the station has been
    // visited, which the first opening could not yet claim.
    openFirst(4);
    EXPECT_TRUE(chest().getChildByName("sell-button"));
}

} // namespace
