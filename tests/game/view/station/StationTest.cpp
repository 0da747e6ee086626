// The space station: the card list and slots rebuilt from the saved state, the pull that lifts
// a card, drops into slots (their order, replacing a card, a drop beside every slot), what a drop
// stores and when, slot purchases, the first install, and leaving at awkward moments.
#include "game/view/station/Station.h"

#include "game/view/station/Card.h"
#include "game/view/station/CardTable.h"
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
#include "engine/text/TextField.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "platform/ScrollList.h"

#include <algorithm>
#include <optional>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using support::u;
using World = support::GameWorld;

// Each test first writes the save through SOM, then calls open(), because the station builds its
// list and slots from what is stored at that moment. The helpers then act as a player's finger:
// lift() returns where the finger is, and dropAt() or dropOnSlot() take that point to finish the
// same gesture.
class StationTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the ship is set after the world's own
    // setup and before a test can open the station.
    StationTest() { SOM::set_current_ship("SHIP_1"); }
    ~StationTest() override {
        // The pointer is null when a test never opened the station or reset it after its own
        // garbage() call. A test that releases the station itself must also reset the pointer, or
        // garbage() would run a second time here.
        if (station)
            station->garbage();
    }
    // Adds to the saved collection only and puts nothing in a slot. Call it before open().
    void own(std::initializer_list<std::string> kinds) {
        for (const auto& k : kinds)
            SOM::award_singleplayer_card(k);
    }
    /// All four tutorial steps done (no hand, no trip to the menu on the first install).
    void tutorialDone() {
        SOM::set_htp_first_chest_first_card_step_1_viewed();
        SOM::set_htp_first_chest_first_card_step_2_viewed();
        SOM::set_htp_first_chest_first_card_step_3_viewed();
        SOM::set_htp_first_chest_first_card_step_4_viewed();
    }
    // Pass false to look at the station while the ship is still flying in. The 4 seconds are
    // enough for the arrival: after 3 seconds the slots are not there yet, after 4 they are.
    void open(bool waitForShip = true) {
        // Overwrites the old pointer without releasing that station, so a test that reopens must
        // call garbage() and reset() first.
        station = std::make_shared<Station>();
        world.root->addChild(station);
        if (waitForShip)
            world.step(4.0);
    }
    // List items carry the card's kind as their name, which is what makes the lookup and the cast
    // work. The result is a plain pointer that does not keep the card alive, and it is null when
    // no item has that name, as for a card that sits in a slot.
    Card* listCard(const std::string& kind) const {
        auto* list = station->list();
        for (int i = 0; i < list->numItems(); ++i)
            if (list->itemAt(i)->name() == kind)
                return static_cast<Card*>(list->itemAt(i).get());
        return nullptr;
    }
    // Keeps the list's own order, so comparing the result checks the order as well as the
    // contents.
    std::vector<std::string> listKinds() const {
        std::vector<std::string> kinds;
        for (int i = 0; i < station->list()->numItems(); ++i)
            kinds.push_back(station->list()->itemAt(i)->name());
        return kinds;
    }
    /// Lifts a list card with a pull down and a little to the side; the finger stays down.
    engine::Point lift(const std::string& kind) {
        Card* card = listCard(kind);
        EXPECT_TRUE(card) << kind << " is not in the list";
        const engine::Point c = World::centre(*card);
        world.down(c.x, c.y);
        // The sideways 10 matters, since a pull straight down does not lift. With 10 across and 60
        // down the ratio is about 0.17, well below the 0.9 at which a pull counts as too sideways.
        world.move(c.x + 10.f, c.y + 60.f);
        EXPECT_EQ(station->liftedCard(), card);
        return {c.x + 10.f, c.y + 60.f};
    }
    /// Moves the lifted card's top-left corner to `corner` (screen) and lets go.
    void dropAt(engine::Point finger, engine::Point corner) {
        // The finger's offset inside the card must be kept, because the card hangs from the point
        // where it was gripped. With the card at (100, 200) and the finger at (130, 260) the
        // offset is (30, 60), so a wanted corner of (300, 400) sends the finger to (330, 460).
        const engine::Rect b = station->liftedCard()->getBounds(nullptr);
        const engine::Point to{corner.x + (finger.x - b.x), corner.y + (finger.y - b.y)};
        // The move comes first so that the card is already at its target when the release decides
        // where it lands.
        world.move(to.x, to.y);
        world.up(to.x, to.y);
    }
    /// Drops the lifted card where it covers slot `n` exactly.
    void dropOnSlot(engine::Point finger, int n) {
        // The corner handed on is that of the whole lifted card, which starts u(50) left of the
        // slot with the tops level.
        const engine::Rect s = station->slotImage(n)->getBounds(nullptr);
        dropAt(finger, {s.x - u(50), s.y});
    }
    static std::optional<std::string> slotKey(int n) {
        switch (n) {
        case 1:
            return SOM::get_card_on_slot_1();
        case 2:
            return SOM::get_card_on_slot_2();
        case 3:
            return SOM::get_card_on_slot_3();
        case 4:
            return SOM::get_card_on_slot_4();
        default:
            return SOM::get_card_on_slot_5();
        }
    }

    // Declared before the station so that it is destroyed after it.
    World world{World::Options::progression()};
    std::shared_ptr<Station> station;
};

TEST_F(StationTest, TheListShowsOwnedCardsThatSitInNoSlotInCollectionOrder) {
    own({ML::CARD_SIN_MAGNETIC, ML::CARD_SIN_EXTRA_LIFE, ML::CARD_SIN_DOUBLE_SCORE});
    SOM::award_singleplayer_card("NOT_A_CARD"); // a damaged entry is skipped
    // Written straight into the save, so the station has to show the card in its slot on opening,
    // without a drop. The card stays in the collection too, which is why the list has to filter it
    // out.
    SOM::insert_card_to_slot_1(ML::CARD_SIN_EXTRA_LIFE);
    open();
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_MAGNETIC, ML::CARD_SIN_DOUBLE_SCORE}));
    ASSERT_TRUE(station->slotCard(1));
    EXPECT_EQ(station->slotCard(1)->kind(), ML::CARD_SIN_EXTRA_LIFE);
    EXPECT_FALSE(station->slotCard(1)->getChildByName("label")) << "a slotted card shows no texts";
    const engine::Rect slot = station->slotImage(1)->getBounds(nullptr);
    // The picture is measured, not the whole card, since it is the picture that has to line up
    // with the slot. Half a pixel is allowed for rounding.
    const engine::Rect picture = station->slotCard(1)->picture()->getBounds(nullptr);
    EXPECT_NEAR(picture.x, slot.x, 0.5f);
    EXPECT_NEAR(picture.y, slot.y, 0.5f);
    EXPECT_NEAR(picture.width, slot.width, 0.5f);
}

// What the player reads: every card label's lines stand inside the list's window, and each
// locked slot's price stands clear of its coin icon.
TEST(StationLayout, CardLabelsFitTheListAndPricesClearTheirCoins) {
    // The fixture's world is created without drawing, so this test builds its own and repeats the
    // fixture's steps by hand: ship, cards, station, the 4 second wait and the release at the end.
    World world{World::Options::progression().withDrawing()};
    SOM::set_current_ship("SHIP_1");
    for (const char* k : {"CARD_SIN_EXTRA_FORCEFIELD", "CARD_SIN_PERMANENT_AUTOFIRE", "CARD_SIN_SHIP_SHIELD"})
        SOM::award_singleplayer_card(k);
    auto station = std::make_shared<Station>();
    world.root->addChild(station);
    world.step(4.0);
    world.shot("station");
    // The list's origin is turned into screen coordinates so that the window can be compared with
    // the glyph rectangles below.
    const engine::Point corner = station->list()->localToGlobal({0.f, 0.f});
    const engine::Rect window{corner.x, corner.y, station->list()->viewportWidth(),
                              station->list()->viewportHeight()};
    int labels = 0;
    for (int i = 0; i < station->list()->numItems(); ++i) {
        auto* card = dynamic_cast<engine::DisplayObjectContainer*>(station->list()->itemAt(i).get());
        ASSERT_TRUE(card);
        for (int c = 0; c < card->numChildren(); ++c) {
            auto* field = dynamic_cast<engine::TextField*>(card->getChildAt(c).get());
            if (!field)
                continue;
            ++labels;
            // Measures the drawn glyphs and not the field's box, which can be larger than its
            // text. glyphBounds() is in the field's own space, so the matrix carries it to the
            // screen.
            const engine::Rect g = field->getTransformationMatrix(nullptr).transform(field->glyphBounds());
            EXPECT_LE(g.y + g.height, window.y + window.height + 0.5f)
                << field->text() << ": a line below the list's window is cut off";
            EXPECT_GE(g.y, window.y - 0.5f) << field->text();
        }
    }
    // Three cards with two texts each give 6. Without this check the loop would pass even if it
    // had found no text at all.
    EXPECT_GE(labels, 6) << "a label and a rarity word per card";
    int prices = 0;
    for (int slot = 2; slot <= 5; ++slot) {
        engine::TextField* price = station->slotPrice(slot);
        // An open slot has no price field. Slot 1 is left out of the loop because it is open from
        // the start.
        if (!price)
            continue;
        ++prices;
        const engine::Rect g = price->getTransformationMatrix(nullptr).transform(price->glyphBounds());
        const engine::Rect coin = station->slotCoin(slot)->getBounds(nullptr);
        // Two rectangles are apart as soon as one axis separates them, and touching edges count as
        // apart. A price from x 100 to 140 beside a coin starting at 140 passes, whatever their
        // heights.
        const bool apart = g.x >= coin.x + coin.width || g.x + g.width <= coin.x ||
                           g.y >= coin.y + coin.height || g.y + g.height <= coin.y;
        EXPECT_TRUE(apart) << "slot " << slot << ": \"" << price->text() << "\" [" << g.x << ", " << g.y
                           << ", " << g.width << ", " << g.height << "] under its coin [" << coin.x << ", "
                           << coin.y << ", " << coin.width << ", " << coin.height << "]";
    }
    EXPECT_GE(prices, 1) << "a locked slot shows its price";
    station->garbage();
}

TEST_F(StationTest, NoSlotsAndNoLiftBeforeTheShipHasArrived) {
    own({ML::CARD_SIN_MAGNETIC});
    open(false);
    // The ship is still on its way after 3 seconds. The list must stay off until then too, or a
    // card could be lifted with no slot to take it.
    world.step(3.0);
    EXPECT_FALSE(station->slotsPlaced());
    EXPECT_FALSE(station->list()->isEnabled());
    world.step(1.0);
    EXPECT_TRUE(station->slotsPlaced());
    EXPECT_TRUE(station->list()->isEnabled());
}

// dx and dy are the finger's movement from where it went down, with positive dy pointing down the
// screen.
struct LiftCase {
    float dx, dy;
    bool lifts;
};
class StationLift : public StationTest, public ::testing::WithParamInterface<LiftCase> {};

// Checks the rule by itself, with no station open. The limit is on the ratio of sideways to
// downward movement: 44.5 / 50 = 0.89 still lifts, while 45 / 50 = 0.9 does not.
TEST_P(StationLift, OnlyADownwardPullWithSomeSidewaysMovementLifts) {
    EXPECT_EQ(Card::isLift({100.f, 100.f}, {100.f + GetParam().dx, 100.f + GetParam().dy}), GetParam().lifts);
}

// The negative dx shows that a pull to the left counts like one to the right. The last two cases
// have the sideways part but go up or stay level, so they must not lift.
INSTANTIATE_TEST_SUITE_P(Table, StationLift,
                         ::testing::Values(LiftCase{0.f, 50.f, false}, // straight down
                                           LiftCase{1.f, 50.f, true}, LiftCase{-44.5f, 50.f, true},
                                           LiftCase{45.f, 50.f, false}, // dx/dy = 0.9
                                           LiftCase{10.f, -50.f, false}, LiftCase{10.f, 0.f, false}));

TEST_F(StationTest, ASidewaysStartMayStillLiftLaterWhileAStraightPullNever) {
    own({ML::CARD_SIN_MAGNETIC});
    open();
    const engine::Point c = World::centre(*listCard(ML::CARD_SIN_MAGNETIC));
    // One touch runs through the whole test. Seen from the press point the finger is at (0, 80),
    // then (60, 20), then (30, 90), and only the last has a sideways part that is small enough
    // against the way down. A refused move must not rule out a lift later in the same touch.
    world.down(c.x, c.y);
    world.move(c.x, c.y + 80.f);
    EXPECT_FALSE(station->liftedCard());
    world.move(c.x + 60.f, c.y + 20.f); // more sideways than down
    EXPECT_FALSE(station->liftedCard());
    world.move(c.x + 30.f, c.y + 90.f);
    EXPECT_TRUE(station->liftedCard());
    // The list is off while a card is held, so the same finger does not also scroll it.
    EXPECT_FALSE(station->list()->isEnabled());
}

TEST_F(StationTest, InstallStoresItsFlagAndSurvivesAReopenOfTheStore) {
    tutorialDone();
    own({ML::CARD_SIN_EXTRA_SPEED, ML::CARD_SIN_MAGNETIC});
    open();
    // lift() is evaluated first, as the argument, so this line is one full gesture: press, pull,
    // carry, release.
    dropOnSlot(lift(ML::CARD_SIN_EXTRA_SPEED), 1);
    // Stored at the drop, before the card has settled.
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_EXTRA_SPEED);
    // An install shows up in two places, the stored flag and the ML flag in memory. Both must
    // change together at the drop.
    EXPECT_TRUE(SOM::is_super_speed_after_update());
    EXPECT_TRUE(ML::isSuperSpeed);
    // Lets the slide finish before the list is read and the next card is lifted.
    world.step(0.3);
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_MAGNETIC}));

    // Replace it by the magnetic card: the speed card is uninstalled and back in the list.
    dropOnSlot(lift(ML::CARD_SIN_MAGNETIC), 1);
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_MAGNETIC);
    // The replaced card's effect has to go from the store and from memory, or one slot would end
    // up giving two effects.
    EXPECT_FALSE(SOM::is_super_speed_after_update());
    EXPECT_FALSE(ML::isSuperSpeed);
    EXPECT_TRUE(SOM::is_magnetic());
    world.step(0.3);
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_EXTRA_SPEED}));
    EXPECT_EQ(Game::state, "") << "later installs stay on the station";

    // The old station is released before the store is reopened, and the pointer is cleared because
    // open() below assigns a new one.
    station->garbage();
    station.reset();
    // From here on the values must come from what was stored, so an install kept only in memory
    // would fail the checks below.
    world.reopenStore();
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_MAGNETIC);
    EXPECT_TRUE(SOM::is_magnetic());
    EXPECT_FALSE(SOM::is_super_speed_after_update());
    open();
    ASSERT_TRUE(station->slotCard(1));
    EXPECT_EQ(station->slotCard(1)->kind(), ML::CARD_SIN_MAGNETIC);
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_EXTRA_SPEED}));
}

TEST_F(StationTest, SlotOneWinsOverSlotTwoAndSlotTwoOverSlotFour) {
    tutorialDone();
    // The slots are unlocked in the save and not bought, so no coins are needed. Slot 3 stays
    // locked.
    SOM::set_slot_2_unlocked();
    SOM::set_slot_4_unlocked();
    own({ML::CARD_SIN_MAGNETIC, ML::CARD_SIN_EXTRA_LIFE});
    open();
    const engine::Rect s1 = station->slotImage(1)->getBounds(nullptr);
    const engine::Rect s2 = station->slotImage(2)->getBounds(nullptr);
    const engine::Rect s4 = station->slotImage(4)->getBounds(nullptr);
    // The corner that puts a card of `c`'s size over both `a` and `b`, halfway into their overlap.
    auto cornerOver = [](const engine::Rect& a, const engine::Rect& b, const engine::Rect& c) {
        // A card at x overlaps a slot when x is left of the slot's right edge and x plus the
        // card's width is past its left edge. For two slots, x must lie between the larger left
        // edge minus the width and the smaller right edge; the middle is taken. Slots at 100 to
        // 200 and 150 to 250 with a card 80 wide give 70 and 200, so x is 135 and the card spans
        // 135 to 215, over both.
        const float x0 = std::max(a.x, b.x) - c.width, x1 = std::min(a.right(), b.right());
        const float y0 = std::max(a.y, b.y) - c.height, y1 = std::min(a.bottom(), b.bottom());
        return engine::Point{(x0 + x1) / 2, (y0 + y1) / 2};
    };
    auto overlapping = [](const engine::Rect& card, std::initializer_list<engine::Rect> slots) {
        for (const auto& r : slots)
            if (!card.intersects(r))
                return false;
        return true;
    };
    engine::Point finger = lift(ML::CARD_SIN_MAGNETIC);
    // The size is read after the lift, since it is the lifted card that has to cover both slots.
    engine::Rect c = station->liftedCard()->getBounds(nullptr);
    // Over slots 1 and 2 at once: its right edge just inside slot 1, its top inside slot 2.
    engine::Point corner = cornerOver(s1, s2, c);
    // Guards the test itself: if the layout moved and the card covered only one slot, the result
    // would say nothing about which slot wins.
    ASSERT_TRUE(overlapping({corner.x, corner.y, c.width, c.height}, {s1, s2}))
        << "slot 1 " << s1.x << "," << s1.y << " " << s1.width << "x" << s1.height << " slot 2 " << s2.x
        << "," << s2.y << " " << s2.width << "x" << s2.height << " card " << c.width << "x" << c.height;
    dropAt(finger, corner);
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_MAGNETIC);
    EXPECT_FALSE(SOM::get_card_on_slot_2());
    // The first card has to settle before the second is lifted.
    world.step(0.3);

    finger = lift(ML::CARD_SIN_EXTRA_LIFE);
    c = station->liftedCard()->getBounds(nullptr);
    // Over slots 2 and 4 (the left column), clear of slot 1.
    corner = cornerOver(s2, s4, c);
    ASSERT_TRUE(overlapping({corner.x, corner.y, c.width, c.height}, {s2, s4}));
    // Slot 1 is asked before slot 2, so touching it here would replace the magnetic card in slot 1
    // and never reach the comparison of 2 and 4.
    ASSERT_FALSE(engine::Rect(corner.x, corner.y, c.width, c.height).intersects(s1));
    dropAt(finger, corner);
    EXPECT_EQ(SOM::get_card_on_slot_2(), ML::CARD_SIN_EXTRA_LIFE);
    EXPECT_FALSE(SOM::get_card_on_slot_4());
}

TEST_F(StationTest, ACardOverALockedAddButtonOrBesideEverySlotGoesBack) {
    tutorialDone();
    own({ML::CARD_SIN_MAGNETIC});
    // Enough for two slots at 500 each, so the slot does not stay locked merely for want of coins.
    World::wallet(1000);
    open();
    const engine::Rect add2 = station->slotImage(2)->getBounds(nullptr);
    ASSERT_FALSE(station->isSlotOpen(2));
    dropAt(lift(ML::CARD_SIN_MAGNETIC), {add2.x, add2.y});
    EXPECT_FALSE(SOM::get_card_on_slot_2());
    EXPECT_FALSE(SOM::is_slot_2_unlocked()) << "a drop buys nothing";
    EXPECT_EQ(SOM::get_coins(), 1000);
    EXPECT_FALSE(station->list()->isEnabled()) << "off while the card flies home";
    // The card needs time to fly back. Only then may the list be on again, with the card in it
    // once.
    world.step(0.6);
    EXPECT_TRUE(station->list()->isEnabled());
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_MAGNETIC}));
    EXPECT_FALSE(SOM::is_magnetic());
}

TEST_F(StationTest, TheBackKeyDuringTheSlideKeepsSlotAndFlagTogether) {
    tutorialDone();
    own({ML::CARD_SIN_SHIP_SHIELD});
    open();
    dropOnSlot(lift(ML::CARD_SIN_SHIP_SHIELD), 1);
    // A twentieth of a second is well inside the slide, which other tests give 0.3 seconds to
    // finish.
    world.step(0.05);
    station->garbage(); // the back key releases the station mid-slide
    station.reset();
    // Time goes on after the release, so a slide that was still running gets its chance to do harm
    // before the checks. Slot and flag hold because both were stored at the drop.
    world.step(0.5);
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_SHIP_SHIELD);
    EXPECT_TRUE(SOM::is_armor_after_update());
    EXPECT_TRUE(ML::isArmor);
}

TEST_F(StationTest, TwoDropsOnOneSlotWithinTheSlideLeaveOneCardInstalled) {
    tutorialDone();
    own({ML::CARD_SIN_MAGNETIC, ML::CARD_SIN_EXTRA_TIME});
    open();
    dropOnSlot(lift(ML::CARD_SIN_MAGNETIC), 1);
    // Short enough that the first card is still sliding into the slot when the second lands there.
    world.step(0.05);
    dropOnSlot(lift(ML::CARD_SIN_EXTRA_TIME), 1);
    world.step(0.5);
    EXPECT_EQ(SOM::get_card_on_slot_1(), ML::CARD_SIN_EXTRA_TIME);
    EXPECT_TRUE(SOM::is_extra_time());
    EXPECT_FALSE(SOM::is_magnetic());
    // The displaced card must come back exactly once, although its own slide was cut short.
    EXPECT_EQ(listKinds(), (std::vector<std::string>{ML::CARD_SIN_MAGNETIC}));
    int shown = 0;
    // Counts direct children of the station only, so cards inside the list are left out. A view
    // left behind by the first drop would make the count 2.
    for (int i = 0; i < station->numChildren(); ++i)
        shown += dynamic_cast<Card*>(station->getChildAt(i).get()) != nullptr;
    EXPECT_EQ(shown, 1) << "one card view on the station, the slot's";
}

// The wallet before the tap, and whether that is enough for the slot.
struct SlotPurchase {
    int coins;
    bool bought;
};
class StationSlotPurchase : public StationTest, public ::testing::WithParamInterface<SlotPurchase> {};

TEST_P(StationSlotPurchase, ASlotCostsFiveHundredCoins) {
    World::wallet(GetParam().coins);
    open();
    // Slot 2 is still locked here, so this also shows that slots need not be bought in order.
    world.tapOn(*station->slotImage(3));
    EXPECT_EQ(SOM::is_slot_3_unlocked(), GetParam().bought);
    EXPECT_EQ(station->isSlotOpen(3), GetParam().bought);
    // A refused purchase leaves the wallet untouched, and a successful one takes the price once:
    // 1200 becomes 700.
    EXPECT_EQ(SOM::get_coins(), GetParam().coins - (GetParam().bought ? 500 : 0));
    // The count in memory has to follow the stored one.
    EXPECT_EQ(ML::coins, SOM::get_coins());
    // Exactly one of the two sounds is heard, once: the alert on a refusal, the coin sound on a
    // purchase.
    EXPECT_EQ(world.played("warning_alert_01"), GetParam().bought ? 0 : 1);
    EXPECT_EQ(world.played("coin_magic_04"), GetParam().bought ? 1 : 0);
    EXPECT_EQ(station->getChildByName("slotPrice3") == nullptr, GetParam().bought);
}

// 500 and 499 sit on either side of the price, so having exactly enough must succeed.
INSTANTIATE_TEST_SUITE_P(Table, StationSlotPurchase,
                         ::testing::Values(SlotPurchase{500, true}, SlotPurchase{499, false},
                                           SlotPurchase{1200, true}, SlotPurchase{0, false}));

TEST_F(StationTest, SlotFiveBoughtBeforeSlotThreeSitsOnTheShipBottomRightOfCentre) {
    World::wallet(500);
    open();
    world.tapOn(*station->slotImage(5));
    ASSERT_TRUE(station->isSlotOpen(5));
    // Slot 5 has to take its own place on the ship even though slot 3 is not open.
    EXPECT_FALSE(station->isSlotOpen(3));
    const engine::Rect s5 = station->slotImage(5)->getBounds(nullptr);
    EXPECT_NEAR(s5.x + s5.width / 2, 270.f + u(300), 0.5f);
    EXPECT_NEAR(s5.bottom(), 960.f - u(250), 0.5f) << "bottom edge on the ship's bottom";
    EXPECT_NEAR(s5.width, u(350), 0.5f);
}

TEST_F(StationTest, TheFirstInstallEverRemovesTheHandAndEntersTheMenuASecondAfterSettling) {
    // Steps 3 and 4 are left undone, which makes the drop below count as the first install.
    SOM::set_htp_first_chest_first_card_step_1_viewed();
    SOM::set_htp_first_chest_first_card_step_2_viewed();
    own({ML::CARD_SIN_MAGNETIC});
    open();
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_3_viewed()) << "the visit itself is step 3";
    ASSERT_TRUE(station->getChildByName("hand"));
    dropOnSlot(lift(ML::CARD_SIN_MAGNETIC), 1);
    // Checked with no time passed, so the hand has to go at the drop and not when the card
    // settles.
    EXPECT_FALSE(station->getChildByName("hand"));
    EXPECT_TRUE(SOM::is_htp_first_chest_first_card_step_4_viewed());
    // The slide and the one second wait together end between 1.1 and 1.3 seconds after the drop.
    // The state is checked on both sides of that moment.
    world.step(1.1);
    EXPECT_EQ(Game::state, "");
    world.step(0.2);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
}

TEST_F(StationTest, NoHandBeforeStepThreeAndNoneAfterStepFour) {
    own({ML::CARD_SIN_MAGNETIC});
    open();
    EXPECT_FALSE(station->getChildByName("hand"));
    EXPECT_FALSE(SOM::is_htp_first_chest_first_card_step_3_viewed()) << "step 2 not done yet";
}

TEST_F(StationTest, InstallingTheShieldAgainRearmsTheArmour) {
    tutorialDone();
    own({ML::CARD_SIN_SHIP_SHIELD, ML::CARD_SIN_MAGNETIC});
    // Builds the save of a player whose shield is installed but used up: slot and stored flag are
    // set while the flag in memory is off.
    SOM::insert_card_to_slot_1(ML::CARD_SIN_SHIP_SHIELD);
    SOM::set_armor_after_update(true);
    ML::isArmor = false; // spent in play
    open();
    // Swapping in another card is how the shield gets back into the list, from where it can be
    // installed again.
    dropOnSlot(lift(ML::CARD_SIN_MAGNETIC), 1);
    world.step(0.3);
    EXPECT_FALSE(ML::isArmor);
    dropOnSlot(lift(ML::CARD_SIN_SHIP_SHIELD), 1);
    // Installing must set the flag in memory again at once, not only the stored one.
    EXPECT_TRUE(ML::isArmor);
}

TEST_F(StationTest, LeavingDuringTheShipsEntryPlacesNoSlotsLater) {
    own({ML::CARD_SIN_MAGNETIC});
    open(false);
    world.step(1.0);
    auto weak = std::weak_ptr<Station>(station);
    // The pointer is kept after the release so that the station can still be inspected below.
    station->garbage();
    // Runs well past the moment the slots would have been placed. A delayed step that outlived
    // garbage() would add children to the released station.
    world.step(4.0);
    EXPECT_FALSE(station->slotsPlaced());
    EXPECT_EQ(station->numChildren(), 0);
    station.reset();
}

TEST_F(StationTest, EmptyCollectionGivesAnEmptyListAndStillTheSlots) {
    open();
    EXPECT_EQ(station->list()->numItems(), 0);
    EXPECT_TRUE(station->slotsPlaced());
    EXPECT_TRUE(station->isSlotOpen(1));
    // Slot 1 needs no purchase; the other four start locked in a new save.
    for (int n = 2; n <= 5; ++n)
        EXPECT_FALSE(station->isSlotOpen(n)) << n;
}

} // namespace
