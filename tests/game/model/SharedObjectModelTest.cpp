// Saved progress: read kinds of every key, updaters, bad stored values, launches.
#include "game/model/SharedObjectModel.h"
#include "game/model/ModelLocator.h"
#include "game/vo/SharedObjectVO.h"
#include "platform/KeyValueStore.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <limits>
#include <string_view>
#include <variant>

using SOM = SharedObjectModel;
using VO = SharedObjectVO;
using platform::StoreValue;

namespace {

// Gives each test a store of its own in a fresh folder. SharedObjectModel is static, so the store
// is opened before each test and closed after it, while the folder still exists; `log` collects
// the lines written meanwhile.
class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override { SOM::open(dir.path()); }
    void TearDown() override { SOM::close(); }
    /// Closes and reopens the store file, as the next launch does.
    void relaunch() {
        // Closing first makes the values that follow come from the file and not from what the
        // model kept in memory.
        SOM::close();
        SOM::open(dir.path());
    }
    // Asks the model each time: relaunch() and SOM::use() change the store behind it, and a
    // reference kept across them could dangle.
    platform::KeyValueStore& store() { return SOM::store(); }

    support::TempDir dir;
    support::LogCapture log;
};

// What a read does when the key is absent. DefaultStoring writes the default and returns it, Plain
// returns the default and leaves the store alone, and OneShot answers false once while storing
// true, so later reads answer true.
enum class Kind { DefaultStoring, Plain, OneShot };

struct ReadCase {
    const char* key;
    std::function<StoreValue()> read; // the reader, its answer as a store value
    StoreValue fallback;              // the answer on an empty store
    Kind kind;
};

StoreValue slotAnswer(const std::optional<std::string>& v) {
    return v ? StoreValue(*v) : StoreValue(std::string("<none>"));
}

// One row for each key: how to read it, what an empty store answers, and what the read leaves
// behind. Three tests share the table or its kinds of check, so a new saved key belongs here with
// its read kind.
std::vector<ReadCase> readCases() {
    using S = std::string;
    // The fallbacks are spelled as S(...) or std::int32_t{...} to choose the variant's
    // alternative. Variants holding different alternatives compare unequal, so these rows check
    // the type of an answer as well as its value.
    std::vector<ReadCase> c = {
        {"CONTROL", [] { return StoreValue(SOM::getOptionControl()); }, S("CONTROL_TILT"),
         Kind::DefaultStoring},
        {"CURRENT_PLANET", [] { return StoreValue(SOM::getCurrentPlanet()); }, S("APP_STATE_EARTH"),
         Kind::DefaultStoring},
        {"CURRENT_SHIP", [] { return StoreValue(SOM::get_current_ship()); }, S("SHIP_2"),
         Kind::DefaultStoring},
        {"IS_INTRO_PLAYED", [] { return StoreValue(SOM::isIntroPlayed()); }, false, Kind::DefaultStoring},
        {"RUN_COUNT", [] { return StoreValue(SOM::getRunCount()); }, std::int32_t{1}, Kind::Plain},
        {"COINS", [] { return StoreValue(SOM::get_coins()); }, std::int32_t{0}, Kind::Plain},
        {"CARD_SIN_DOUBLE_COINS", [] { return StoreValue(SOM::is_double_coins()); }, false,
         Kind::DefaultStoring},
        {"CARD_SIN_DOUBLE_CRYSTALS", [] { return StoreValue(SOM::is_double_crystals()); }, false,
         Kind::DefaultStoring},
        {"CARD_SIN_DOUBLE_SCORE", [] { return StoreValue(SOM::is_double_score()); }, false,
         Kind::DefaultStoring},
        {"CARD_SIN_EXTRA_FORCEFIELD", [] { return StoreValue(SOM::is_extra_forcefield()); }, false,
         Kind::DefaultStoring},
        {"CARD_SIN_EXTRA_LIFE", [] { return StoreValue(SOM::is_extra_life()); }, false, Kind::DefaultStoring},
        {"CARD_SIN_EXTRA_TIME", [] { return StoreValue(SOM::is_extra_time()); }, false, Kind::DefaultStoring},
        {"CARD_SIN_FULL_CONTROL", [] { return StoreValue(SOM::is_full_control()); }, false,
         Kind::DefaultStoring},
        {"CARD_SIN_MAGNETIC", [] { return StoreValue(SOM::is_magnetic()); }, false, Kind::DefaultStoring},
        {"CARD_SIN_PERMANENT_AUTOFIRE", [] { return StoreValue(SOM::is_permanent_autofire()); }, false,
         Kind::DefaultStoring},
        {"IS_SUPER_WEAPON_AFTER_UPDATE", [] { return StoreValue(SOM::is_super_weapon_after_update()); },
         false, Kind::DefaultStoring},
        {"IS_SUPER_SPEED_AFTER_UPDATE", [] { return StoreValue(SOM::is_super_speed_after_update()); }, false,
         Kind::DefaultStoring},
        {"IS_ARMOR_AFTER_UPDATE", [] { return StoreValue(SOM::is_armor_after_update()); }, false,
         Kind::DefaultStoring},
        {"IS_SUPER_WEAPON", [] { return StoreValue(SOM::is_super_weapon()); }, false, Kind::DefaultStoring},
        {"IS_MARS_REVEAL", [] { return StoreValue(SOM::is_Mars_reveal()); }, false, Kind::Plain},
        {"IS_JUPITER_REVEAL", [] { return StoreValue(SOM::is_Jupiter_reveal()); }, false, Kind::Plain},
        {"IS_SATURN_REVEAL", [] { return StoreValue(SOM::is_Saturn_reveal()); }, false, Kind::Plain},
        {"IS_URANUS_REVEAL", [] { return StoreValue(SOM::is_Uranus_reveal()); }, false, Kind::Plain},
        {"IS_NEPTUNE_REVEAL", [] { return StoreValue(SOM::is_Neptune_reveal()); }, false, Kind::Plain},
        {"IS_ARTIFACT_1_REVEAL", [] { return StoreValue(SOM::isArtifact_1_reveal()); }, false,
         Kind::DefaultStoring},
        {"IS_ARTIFACT_2_REVEAL", [] { return StoreValue(SOM::isArtifact_2_reveal()); }, false,
         Kind::DefaultStoring},
        {"IS_ARTIFACT_3_REVEAL", [] { return StoreValue(SOM::isArtifact_3_reveal()); }, false,
         Kind::DefaultStoring},
        {"IS_SUPERSHIP_REVEAL", [] { return StoreValue(SOM::is_supership_reveal()); }, false, Kind::Plain},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_EARTH",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_earth()); }, false, Kind::DefaultStoring},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_MARS",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_mars()); }, false, Kind::DefaultStoring},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_JUPITER",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_jupiter()); }, false,
         Kind::DefaultStoring},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_SATURN",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_saturn()); }, false,
         Kind::DefaultStoring},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_URANUS",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_uranus()); }, false,
         Kind::DefaultStoring},
        {"IS_CHEST_AWARDED_FROM_COMPLETE_NEPTUNE",
         [] { return StoreValue(SOM::is_chest_awarded_from_complete_neptune()); }, false,
         Kind::DefaultStoring},
        {"IS_HINT_CONTROL_TILT_SHOWED", [] { return StoreValue(SOM::isControlHint_tilt_showed()); }, false,
         Kind::OneShot},
        {"IS_HINT_CONTROL_JOYSTICK_SHOWED", [] { return StoreValue(SOM::isControlHint_joystick_showed()); },
         false, Kind::OneShot},
        {"IS_HINT_CONTROL_FOLLOW_SHOWED", [] { return StoreValue(SOM::isControlHint_follow_showed()); },
         false, Kind::OneShot},
        {"IS_HOW_TO_USE_BOMB_SHOWED", [] { return StoreValue(SOM::is_how_to_use_bomb_showed()); }, false,
         Kind::DefaultStoring},
        {"IS_FIRST_CHEST_AWARDED", [] { return StoreValue(SOM::is_first_chest_awarded()); }, false,
         Kind::DefaultStoring},
        {"IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_1_VIEWED",
         [] { return StoreValue(SOM::is_htp_first_chest_first_card_step_1_viewed()); }, false,
         Kind::DefaultStoring},
        {"IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_2_VIEWED",
         [] { return StoreValue(SOM::is_htp_first_chest_first_card_step_2_viewed()); }, false,
         Kind::DefaultStoring},
        {"IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_3_VIEWED",
         [] { return StoreValue(SOM::is_htp_first_chest_first_card_step_3_viewed()); }, false,
         Kind::DefaultStoring},
        {"IS_HTP_FIRST_CHEST_FIRST_CARD_STEP_4_VIEWED",
         [] { return StoreValue(SOM::is_htp_first_chest_first_card_step_4_viewed()); }, false,
         Kind::DefaultStoring},
        {"SLOT_1_CARD", [] { return slotAnswer(SOM::get_card_on_slot_1()); }, S("<none>"), Kind::Plain},
        {"SLOT_2_CARD", [] { return slotAnswer(SOM::get_card_on_slot_2()); }, S("<none>"), Kind::Plain},
        {"SLOT_3_CARD", [] { return slotAnswer(SOM::get_card_on_slot_3()); }, S("<none>"), Kind::Plain},
        {"SLOT_4_CARD", [] { return slotAnswer(SOM::get_card_on_slot_4()); }, S("<none>"), Kind::Plain},
        {"SLOT_5_CARD", [] { return slotAnswer(SOM::get_card_on_slot_5()); }, S("<none>"), Kind::Plain},
        {"IS_SLOT_2_UNLOCKED", [] { return StoreValue(SOM::is_slot_2_unlocked()); }, false,
         Kind::DefaultStoring},
        {"IS_SLOT_3_UNLOCKED", [] { return StoreValue(SOM::is_slot_3_unlocked()); }, false,
         Kind::DefaultStoring},
        {"IS_SLOT_4_UNLOCKED", [] { return StoreValue(SOM::is_slot_4_unlocked()); }, false,
         Kind::DefaultStoring},
        {"IS_SLOT_5_UNLOCKED", [] { return StoreValue(SOM::is_slot_5_unlocked()); }, false,
         Kind::DefaultStoring},
        {"SINGLEPLAYER_CARDS_COLLECTION", [] { return StoreValue(SOM::get_singleplayer_cards_collection()); },
         platform::TextList{}, Kind::DefaultStoring},
        {"CHEST_COLLECTION", [] { return StoreValue(ChestRecord::encodeList(SOM::get_chests_collection())); },
         ChestRecord::encodeList({}), Kind::DefaultStoring},
    };
    return c;
}

} // namespace

TEST_F(SavedProgress, EveryReaderActsByItsReadKindOnAnAbsentKey) {
    for (const auto& c : readCases()) {
        SCOPED_TRACE(c.key);
        // The rows run on one store, so this also shows that no reader earlier in the table has
        // written this key.
        ASSERT_FALSE(store().has(c.key));
        EXPECT_EQ(c.read(), c.fallback);
        switch (c.kind) {
        case Kind::DefaultStoring:
            ASSERT_TRUE(store().has(c.key));
            EXPECT_EQ(*store().find(c.key), c.fallback);
            // The first read took the path for an absent key; this one finds the stored default
            // and must give the same answer.
            EXPECT_EQ(c.read(), c.fallback);
            break;
        case Kind::Plain:
            EXPECT_FALSE(store().has(c.key));
            EXPECT_EQ(c.read(), c.fallback);
            // Checked again after the second read, since repeating a Plain read must not create
            // the key either.
            EXPECT_FALSE(store().has(c.key));
            break;
        case Kind::OneShot:
            ASSERT_TRUE(store().has(c.key));
            // The read itself marks the hint as shown: it answered false just above, yet true is
            // already stored. Calling such a reader merely to look would use up the hint.
            EXPECT_EQ(*store().find(c.key), StoreValue(true));
            EXPECT_EQ(c.read(), StoreValue(true)); // every later query answers true
            break;
        }
    }
}

TEST_F(SavedProgress, ValuesOfTheWrongTypeReadAsTheDefault) {
    // A hand-edited store: every key holds a value of a kind it never takes.
    for (const auto& c : readCases())
        store().set(c.key, std::holds_alternative<double>(c.fallback) ? StoreValue(std::string("x"))
                                                                      : StoreValue(2.5));
    for (const auto& c : readCases()) {
        SCOPED_TRACE(c.key);
        const StoreValue answer = c.read();
        EXPECT_EQ(answer, c.fallback);
        // Only for this kind does the test require the store to be repaired. For Plain and OneShot
        // keys it checks the answer alone.
        if (c.kind == Kind::DefaultStoring) {
            EXPECT_EQ(*store().find(c.key), c.fallback) << "the default replaces the bad value";
        }
    }
}

TEST_F(SavedProgress, TextsOutsideTheirValuesReadAsTheDefault) {
    struct Case {
        std::string key;
        std::string stored;
        std::function<std::string()> read;
        std::string expected;
    };
    // The first four rows hold texts of the right type but outside the accepted set, and read as
    // the default. The last two hold accepted texts and must come back unchanged, which a reader
    // that always gave the default would fail.
    const std::vector<Case> cases = {
        {"CONTROL", "CONTROL_WIGGLE", SOM::getOptionControl, "CONTROL_TILT"},
        {"CURRENT_PLANET", "APP_STATE_PLUTO", SOM::getCurrentPlanet, "APP_STATE_EARTH"},
        {"CURRENT_PLANET", "APP_STATE_ENDLESS", SOM::getCurrentPlanet, "APP_STATE_EARTH"},
        {"CURRENT_SHIP", "SHIP_9", SOM::get_current_ship, "SHIP_2"},
        {"CONTROL", "CONTROL_FINGER", SOM::getOptionControl, "CONTROL_FINGER"},
        {"CURRENT_PLANET", "APP_STATE_NEPTUNE", SOM::getCurrentPlanet, "APP_STATE_NEPTUNE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.stored);
        store().set(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
    }
    // An unknown card reads as an empty slot, not as some default card, while a known one comes
    // through.
    store().set("SLOT_2_CARD", std::string("CARD_SIN_FLYING_PIGS"));
    EXPECT_FALSE(SOM::get_card_on_slot_2().has_value());
    store().set("SLOT_3_CARD", std::string("CARD_SIN_MAGNETIC"));
    EXPECT_EQ(SOM::get_card_on_slot_3(), "CARD_SIN_MAGNETIC");
    // The type is right but the number is out of range, so the answer is 1, the same as for an
    // absent count.
    store().set("RUN_COUNT", std::int32_t{-4});
    EXPECT_EQ(SOM::getRunCount(), 1);
}

TEST_F(SavedProgress, MalformedCollectionEntriesAreLeftOutOfTheAnswer) {
    // The unknown name and the second CARD_SIN_MAGNETIC drop out, so four entries give two, in
    // their stored order.
    store().set(
        "SINGLEPLAYER_CARDS_COLLECTION",
        platform::TextList{"CARD_SIN_MAGNETIC", "NOT_A_CARD", "CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE"});
    EXPECT_EQ(SOM::get_singleplayer_cards_collection(),
              (std::vector<std::string>{"CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE"}));
    // Only the records "a" and "c" survive: "gold" is not an accepted kind, and a chest needs an
    // id that is not empty. One bad record does not cost the rest of the list.
    store().set("CHEST_COLLECTION", ChestRecord::encodeList({{"silver", "a", true, 0},
                                                             {"gold", "b", true, 0},
                                                             {"card", "", true, 0},
                                                             {"card", "c", true, 0}}));
    auto chests = SOM::get_chests_collection();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].id, "a");
    EXPECT_EQ(chests[1].id, "c");
}

TEST_F(SavedProgress, CoinsAddWithoutABound) {
    SOM::update_coins(5);
    EXPECT_EQ(SOM::get_coins(), 5);
    SOM::update_coins(-400);
    // 5 - 400 gives -395. It is read from the store directly because get_coins answers 0 for a
    // negative count.
    EXPECT_EQ(store().getInt("COINS"), -395) << "the updater stores the sum as it is";
    store().set("COINS", std::int32_t{2147483600});
    // The plain sum would be 2147484600, which is 953 above the largest 32-bit value.
    SOM::update_coins(1000); // saturates rather than wrapping to a debt
    EXPECT_EQ(SOM::get_coins(), 2147483647);
}

// Stored counters a hand-edited or damaged store may hold: what reads answer, what the next
// update makes of them, and the one log line a bad value gives.
TEST_F(SavedProgress, SavedCountersAreRangeCheckedOnReadAndSaturateWhenAddedTo) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* key;
        std::int32_t stored;
        std::function<std::int32_t()> read;
        std::int32_t reads;
        std::function<void()> update;
        std::int32_t afterUpdate; ///< stored after `update`
        bool logged;
    };
    // An update starts from the checked value, not from the stored one: coins at -395 count as 0,
    // so adding 1 stores 1 and not -394. Likewise a run count of 0 counts as 1 and the next launch
    // stores 2. A negative sum is still stored, as in the row that ends at -1. At the top, kMax -
    // 1 plus 2 stops at kMax. The score rows read the store directly, so their bad values are
    // first noticed by the update.
    const Case cases[] = {
        {"COINS", kMax, SOM::get_coins, kMax, [] { SOM::update_coins(1); }, kMax, false},
        {"COINS", kMax - 1, SOM::get_coins, kMax - 1, [] { SOM::update_coins(2); }, kMax, false},
        {"COINS", 620, SOM::get_coins, 620, [] { SOM::update_coins(-400); }, 220, false},
        {"COINS", 0, SOM::get_coins, 0, [] { SOM::update_coins(1); }, 1, false},
        {"COINS", -395, SOM::get_coins, 0, [] { SOM::update_coins(1); }, 1, true},
        {"COINS", kMin, SOM::get_coins, 0, [] { SOM::update_coins(-1); }, -1, true},
        {"RUN_COUNT", kMax, SOM::getRunCount, kMax, SOM::setRunCount, kMax, false},
        {"RUN_COUNT", 0, SOM::getRunCount, 1, SOM::setRunCount, 2, true},
        {"SCORE", kMax, [] { return SOM::store().getInt("SCORE").value_or(-1); }, kMax,
         [] { SOM::updateScore(10); }, kMax, false},
        {"SCORE", -50, [] { return SOM::store().getInt("SCORE").value_or(-1); }, -50,
         [] { SOM::updateScore(0); }, 0, true},
        {"SCORE_ENDLESS", kMin, [] { return SOM::store().getInt("SCORE_ENDLESS").value_or(-1); }, kMin,
         [] { SOM::updateScoreEndless(3); }, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
        relaunch(); // each case logs as a fresh launch would
        store().set(c.key, c.stored);
        // Drops the lines of the earlier rows, since several rows share a key.
        log.lines.clear();
        EXPECT_EQ(c.read(), c.reads);
        c.update();
        EXPECT_EQ(store().getInt(c.key), c.afterUpdate);
        // For coins and the run count, both the read and the update meet the bad value, yet one
        // line is expected for the two. The closing quote in the pattern keeps SCORE from matching
        // SCORE_ENDLESS.
        EXPECT_EQ(log.count(std::string("\"") + c.key + "\" holds " + std::to_string(c.stored)),
                  c.logged ? 1u : 0u);
    }
}

TEST_F(SavedProgress, BestScoresKeepTheMaximum) {
    // A first score of 0 is no improvement on anything, but it still creates the key.
    SOM::updateScore(0);
    EXPECT_EQ(store().getInt("SCORE"), 0);
    SOM::updateScore(120);
    // 80 is below the stored 120 and changes nothing; the 150 that follows replaces it.
    SOM::updateScore(80);
    EXPECT_EQ(store().getInt("SCORE"), 120);
    SOM::updateScore(150);
    EXPECT_EQ(store().getInt("SCORE"), 150);
    SOM::updateScoreEndless(7);
    EXPECT_EQ(store().getInt("SCORE_ENDLESS"), 7);
    // The endless best has its own key, so storing 7 there leaves the other best at 150.
    EXPECT_EQ(store().getInt("SCORE"), 150);
}

TEST_F(SavedProgress, CardsAreAwardedOnceEachInOrderOfFirstAward) {
    SOM::award_singleplayer_card("CARD_SIN_MAGNETIC");
    SOM::award_singleplayer_card("CARD_SIN_EXTRA_LIFE");
    // A second award of a held card neither adds an entry nor moves the first one.
    SOM::award_singleplayer_card("CARD_SIN_MAGNETIC");
    EXPECT_EQ(SOM::get_singleplayer_cards_collection(),
              (std::vector<std::string>{"CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE"}));
}

TEST_F(SavedProgress, ChestsAreKeptOldestFirstAndOpenedById) {
    SOM::award_chest("silver", "AAAA", true);
    SOM::award_chest("card", "BBBB", true);
    // Unlike cards, chests are not made unique: the same kind and id gives a second record, hence
    // four below.
    SOM::award_chest("silver", "AAAA", true);
    // The last argument is the record's openAt; the calls that leave it out get 0.0.
    SOM::award_chest("silver", "CCCC", false, 42.0);
    auto chests = SOM::get_chests_collection();
    ASSERT_EQ(chests.size(), 4u);
    EXPECT_EQ(chests[0], (ChestRecord{"silver", "AAAA", true, 0.0}));
    EXPECT_EQ(chests[3], (ChestRecord{"silver", "CCCC", false, 42.0}));

    SOM::open_chest("AAAA"); // every record of that id goes, the others keep their order
    chests = SOM::get_chests_collection();
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_EQ(chests[0].id, "BBBB");
    EXPECT_EQ(chests[1].id, "CCCC");
    SOM::open_chest("aaaa"); // ids are compared exactly
    EXPECT_EQ(SOM::get_chests_collection().size(), 2u);
}

TEST_F(SavedProgress, OpeningAChestWithNoCollectionChangesNothing) {
    SOM::open_chest("nothing");
    // Opening must not go through the reader, which would store an empty list for an absent key.
    EXPECT_FALSE(store().has("CHEST_COLLECTION"));
}

namespace {

/// The chest list the store holds, read from the store itself; nullopt when it holds none.
std::optional<ChestList> storedChests() {
    // Goes past SharedObjectModel, so the answer can't come from the list it keeps in memory, and
    // the look itself stores nothing.
    const auto document = SOM::store().getDocument("CHEST_COLLECTION", ChestRecord::kListKind);
    if (!document)
        return std::nullopt;
    std::string error;
    return ChestRecord::decodeList(document->json, error);
}

} // namespace

TEST_F(SavedProgress, TheChestsKeptInMemoryFollowEveryWriteOfTheStore) {
    const ChestRecord a{"silver", "AAAA", true, 0.0}, b{"card", "BBBB", false, 7.5},
        c{"card", "CCCC", true, 0.0}, d{"silver", "DDDD", true, 0.0};
    struct Step {
        const char* what;
        std::function<void()> act;
        ChestList expected;
    };
    // The returned function keeps its own copy of the value, because the temporary passed in is
    // gone by the time the step runs.
    auto hold = [](const platform::StoreValue& value) {
        return [value] { SOM::store().set("CHEST_COLLECTION", value); };
    };
    // Declared outside the steps because they capture it by reference and one of them fills it for
    // the later ones.
    std::shared_ptr<platform::KeyValueStore> other;
    // The steps build on each other and must stay in this order; each states the whole list
    // expected after it. The first award passes 3.0 as the opening time but is ready, so its
    // record holds 0.0. Writing {c, a} over {c, d} keeps the length the same, so a memory copy
    // checked by length alone would go stale. Returning to the first store must bring back {d, c,
    // a}, with nothing carried over from the other one.
    const std::vector<Step> steps = {
        {"a first award in a fresh save", [&] { SOM::award_chest(a.kind, a.id, a.ready, 3.0); }, {a}},
        {"a second award", [&] { SOM::award_chest(b.kind, b.id, b.ready, b.openAt); }, {a, b}},
        {"a write of the key from outside", hold(ChestRecord::encodeList({c})), {c}},
        {"an award after it", [&] { SOM::award_chest(d.kind, d.id, d.ready); }, {c, d}},
        {"a list of the same length from outside", hold(ChestRecord::encodeList({c, a})), {c, a}},
        {"an opening after it", [] { SOM::open_chest("CCCC"); }, {a}},
        {"another kind from outside", hold(std::string("not chests")), {}},
        {"an award replaces it", [&] { SOM::award_chest(b.kind, b.id, b.ready, b.openAt); }, {b}},
        {"a list changed in the file while the game was closed",
         [&] {
             // The model lets go of the file first. The store that changes it is a temporary that
             // ends with its statement, so it is gone when the model opens the file again.
             SOM::close();
             platform::KeyValueStore(dir.path(), "PHOENIX", {ChestRecord::listKind()})
                 .set("CHEST_COLLECTION", ChestRecord::encodeList({d, c}));
             SOM::open(dir.path());
         },
         {d, c}},
        {"an award after the launch", [&] { SOM::award_chest(a.kind, a.id, a.ready); }, {d, c, a}},
        {"another store in use",
         [&] {
             other = std::make_shared<platform::KeyValueStore>(dir / "other", "PHOENIX",
                                                               std::vector{ChestRecord::listKind()});
             other->set("CHEST_COLLECTION", ChestRecord::encodeList({b}));
             SOM::use(other);
         },
         {b}},
        {"an opening in it", [] { SOM::open_chest("BBBB"); }, {}},
        {"an award in it", [&] { SOM::award_chest(c.kind, c.id, c.ready); }, {c}},
        {"the first store again", [&] { SOM::open(dir.path()); }, {d, c, a}},
        {"made room for play", [] { SOM::reserveForPlay(); }, {d, c, a}},
        {"an opening of every chest of an id", [] { SOM::open_chest("DDDD"); }, {c, a}},
        {"an opening of an id not held", [] { SOM::open_chest("none"); }, {c, a}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Read before the model's reader is called, because that reader may write to the store and
        // hide what the step left there.
        const auto stored = storedChests();
        ASSERT_EQ(stored.value_or(ChestList{}), step.expected);
        if (stored) { // the reader would store an empty list in place of another kind
            EXPECT_EQ(SOM::get_chests_collection(), step.expected);
        }
    }
    // The memory copy is dropped here, so this last check shows that the file itself holds the
    // result of all the steps.
    relaunch();
    EXPECT_EQ(SOM::get_chests_collection(), (ChestList{c, a}));
}

TEST_F(SavedProgress, PlayWritesNewKeysAndAwardsChestsWithoutTheHeapOnceRoomIsMade) {
    // Exactly as many ids as reserveForPlay promises room for. They are made ahead of time, in
    // plain arrays, so that making them does not count as heap use during play.
    std::vector<std::array<char, 20>> ids(SOM::kChestRoom);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Twenty digits plus the terminator that snprintf writes; the copy below leaves the
        // terminator out. For i = 2 the number is 15838, padded with zeros on the left to twenty
        // characters.
        std::array<char, 21> digits{};
        std::snprintf(digits.data(), digits.size(), "%020zu", i * 7919);
        std::copy_n(digits.begin(), ids[i].size(), ids[i].begin());
    }
    // A save to start from: `before` prepares it, and `held` is the list that must still stand
    // ahead of the new chests at the end.
    struct Start {
        const char* what;
        std::function<void()> before; // what the save holds when the level is built
        ChestList held;
    };
    const ChestRecord old{"card", "aZ09aZ09aZ09aZ09aZ09", false, 1234.5};
    // With one chest already held, the room must cover kChestRoom more on top of it. The number 3
    // in place of a list counts as no chests, and the first award replaces it.
    const std::vector<Start> starts = {
        {"a fresh save", [] {}, {}},
        {"a save holding a chest", [&] { SOM::award_chest(old.kind, old.id, old.ready, old.openAt); }, {old}},
        {"a save holding an empty list", [] { (void)SOM::get_chests_collection(); }, {}},
        {"a save whose list holds another kind",
         [] { SOM::store().set("CHEST_COLLECTION", std::int32_t{3}); },
         {}},
    };
    auto play = [&] {
        // The ids go in as views of the arrays; building a std::string for each call could itself
        // allocate and upset the count.
        for (const auto& id : ids)
            SOM::award_chest("silver", std::string_view(id.data(), id.size()), true);
        SOM::update_coins(25); // keys a fresh save does not hold yet
        SOM::updateScore(1200);
        SOM::set_chest_awarded_from_complete_saturn(true);
    };
    // SQLite's blocks come from the engine's pool, which holds them once writes of those sizes
    // gave them back: a first round fills it, the second counts the saved progress's heap use.
    for (int round = 0; round < 2; ++round) {
        for (const auto& start : starts) {
            SCOPED_TRACE(start.what);
            // A new folder for each start, so no save sees the chests or coins of the one before.
            support::TempDir save;
            SOM::open(save.path());
            start.before();
            // Has to follow before(), since the room needed depends on what the save already
            // holds, and has to precede the count, since making room allocates.
            SOM::reserveForPlay();

            const std::size_t before = support::allocationCount();
            play();
            // The first round runs the same play but is not judged; only the second must show a
            // difference of zero.
            if (round == 1) {
                EXPECT_EQ(support::allocationCount() - before, 0u);
            }

            // Reopening proves that the writes made without the heap also reached the file.
            SOM::close();
            SOM::open(save.path());
            // The old chests come first, then the new ones in the order they were awarded.
            ChestList expected = start.held;
            for (const auto& id : ids)
                expected.push_back({"silver", std::string(id.data(), id.size()), true, 0.0});
            EXPECT_EQ(SOM::get_chests_collection(), expected);
            EXPECT_EQ(SOM::get_coins(), 25);
            EXPECT_EQ(store().getInt("SCORE"), 1200);
            EXPECT_TRUE(SOM::is_chest_awarded_from_complete_saturn());
            // Closed before `save` goes out of scope and takes its folder away.
            SOM::close();
        }
    }
    // The loop leaves no store open, so the fixture gets its own back.
    SOM::open(dir.path());
}

TEST_F(SavedProgress, InstalledCardFlagsAreIndependent) {
    // Written straight to the store, so the readers are tested on a value that no setter of the
    // model made.
    store().set("CARD_SIN_DOUBLE_CRYSTALS", true);
    EXPECT_TRUE(SOM::is_double_crystals());
    EXPECT_FALSE(SOM::is_double_coins());
    EXPECT_FALSE(SOM::is_double_score());
    EXPECT_FALSE(SOM::is_super_speed_after_update());
    SOM::set_super_speed_after_update(true);
    EXPECT_TRUE(store().getBool("IS_SUPER_SPEED_AFTER_UPDATE").value_or(false));
    EXPECT_FALSE(store().has("CARD_SIN_EXTRA_SPEED"))
        << "the extra-speed card keeps its flag under its older key";
}

TEST_F(SavedProgress, HintsAreShownOncePerDeviceAcrossLaunches) {
    EXPECT_FALSE(SOM::isControlHint_joystick_showed());
    // The first query above stored the mark; after the relaunch it can only come from the file.
    // The other two hints are asked for the first time below, so they still answer false.
    relaunch();
    EXPECT_TRUE(SOM::isControlHint_joystick_showed());
    EXPECT_FALSE(SOM::isControlHint_tilt_showed());
    EXPECT_FALSE(SOM::isControlHint_follow_showed());
}

TEST_F(SavedProgress, EveryValueComesBackWithItsTypeAfterARelaunch) {
    // Covers texts, a flag, a number, a card slot, a card list and a chest with a fractional time,
    // so each goes through the file once.
    SOM::setOptionControl("CONTROL_JOYSTICK");
    SOM::set_current_ship("SHIP_3");
    SOM::setIntroPlayed(true);
    SOM::update_coins(1234);
    SOM::insert_card_to_slot_4("CARD_SIN_SUPER_WEAPON");
    SOM::award_singleplayer_card("CARD_SIN_SUPER_WEAPON");
    // Not ready, so its opening time of 12.5 is kept and can be checked after the relaunch.
    SOM::award_chest("card", "ZZZZ", false, 12.5);
    SOM::set_Mars_reveal();
    relaunch();
    EXPECT_EQ(SOM::getOptionControl(), "CONTROL_JOYSTICK");
    EXPECT_EQ(SOM::get_current_ship(), "SHIP_3");
    EXPECT_TRUE(SOM::isIntroPlayed());
    EXPECT_EQ(SOM::get_coins(), 1234);
    EXPECT_EQ(SOM::get_card_on_slot_4(), "CARD_SIN_SUPER_WEAPON");
    EXPECT_EQ(SOM::get_singleplayer_cards_collection(), (std::vector<std::string>{"CARD_SIN_SUPER_WEAPON"}));
    EXPECT_EQ(SOM::get_chests_collection(), (ChestList{{"card", "ZZZZ", false, 12.5}}));
    EXPECT_TRUE(SOM::is_Mars_reveal());
}

TEST_F(SavedProgress, TheLaunchCountStartsAtTwoAndReachesSevenOnTheSixthLaunch) {
    EXPECT_EQ(SOM::getRunCount(), 1);
    // Reading the count must not store it: the 1 is an answer for an absent key.
    EXPECT_FALSE(store().has("RUN_COUNT"));
    std::vector<int> seen;
    for (int launch = 1; launch <= 6; ++launch) {
        relaunch();
        // Stores one more than the current answer. On the first launch the absent count reads as
        // 1, so 2 is stored; six launches therefore end at 7, and code that waits for a given
        // launch must allow for the extra one.
        SOM::setRunCount();
        seen.push_back(SOM::getRunCount());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7}));
}

TEST(SavedProgressUnopened, UsingTheStoreBeforeOpeningItIsAClearError) {
    // A plain TEST, because the fixture would open a store. Closing first makes the state certain
    // whatever ran before, so close() must also accept that nothing is open.
    SOM::close();
    try {
        SOM::get_coins();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        // The message must hold the store's name, the same one the chest test above passes to
        // KeyValueStore.
        EXPECT_NE(std::string(e.what()).find("PHOENIX"), std::string::npos);
    }
}
