// Run model: screen geometry, shop readiness, random identifiers, distances, cyclic pools.
#include "game/model/ModelLocator.h"
#include "game/model/CyclicPool.h"
#include "game/util/MathUtils.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

using ML = ModelLocator;

// The shorter side becomes landscapeWidth and the longer landscapeHeight, so 960x540 and 540x960
// both give 540 by 960. The ratio is that width over 1718: 540 / 1718 is about 0.3143.
TEST(RunModel, ScreenGeometryIsPortraitWhateverTheOrientation) {
    struct Case {
        int w, h, expectW, expectH;
    };
    for (const Case& c : {Case{540, 960, 540, 960}, Case{960, 540, 540, 960}, Case{800, 800, 800, 800},
                          Case{1718, 3000, 1718, 3000}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ML::calculateScaleRatio(c.w, c.h);
        ML::calculateLandscapeDimensions(c.w, c.h);
        EXPECT_EQ(ML::landscapeWidth, c.expectW);
        EXPECT_EQ(ML::landscapeHeight, c.expectH);
        EXPECT_DOUBLE_EQ(ML::scaleRatio, c.expectW / 1718.0);
        // Dividing by 1718 and multiplying back may round, hence the tolerance here and the exact
        // comparison for zero.
        EXPECT_NEAR(ML::scaleValue(1718), ML::landscapeWidth, 1e-9);
        EXPECT_EQ(ML::scaleValue(0), 0.0);
    }
    // The fields are static and shared by all tests of the program, so the last case's geometry is
    // put back.
    ML::resetAll();
}

TEST(RunModel, ShopReadinessRule) {
    struct Case {
        int crystals;
        bool autofire, doubleFire, tripleFire, quadFire, life;
        bool ready;
    };
    // Pairs of rows sit on both sides of each threshold: 1/2 crystals with nothing owned, 3/4 with
    // autofire, 7/8 with double fire added, 13/14 with triple, 39/40 with quad. With autofire,
    // quad fire and life owned, even 999 crystals leave the shop not ready. Quad fire without
    // autofire is ready at 2, because the missing autofire sets the threshold.
    const Case cases[] = {
        {1, false, false, false, false, false, false}, {2, false, false, false, false, false, true},
        {3, true, false, false, false, false, false},  {4, true, false, false, false, false, true},
        {7, true, true, false, false, false, false},   {8, true, true, false, false, false, true},
        {13, true, false, true, false, false, false},  {14, true, false, true, false, false, true},
        {39, true, false, false, true, false, false},  {40, true, false, false, true, false, true},
        {999, true, false, false, true, true, false},  {2, false, false, false, true, false, true},
        {2, false, false, false, true, true, true},    {0, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "crystals " << c.crystals << " auto " << c.autofire << " double " << c.doubleFire
                     << " triple " << c.tripleFire << " quad " << c.quadFire << " life " << c.life);
        // Each row sets all six fields, so nothing carries over from the row before.
        ML::crystals = c.crystals;
        ML::upgrade_AUTOFIRE = c.autofire;
        ML::upgrade_DOUBLEFIRE = c.doubleFire;
        ML::upgrade_TRIPLEFIRE = c.tripleFire;
        ML::upgrade_QUADFIRE = c.quadFire;
        ML::upgrade_LIFE = c.life;
        EXPECT_EQ(ML::isShopReady(), c.ready);
    }
    ML::resetAll();
}

TEST(RunModel, StoredConstantsKeepTheirTexts) {
    // This text has no APP_ prefix although its constant's name has one; the value is pinned as it
    // stands.
    EXPECT_EQ(ML::APP_STATE_RANKINGS, "STATE_RANKINGS");
    EXPECT_EQ(ML::APP_STATE_MAIN_MENU, "APP_STATE_MAIN_MENU");
    EXPECT_EQ(ML::CARDS_SINGLEPLAYER_COMMON.size() + ML::CARDS_SINGLEPLAYER_RARE.size() +
                  ML::CARDS_SINGLEPLAYER_EPIC.size(),
              12u);
    EXPECT_EQ(ML::CARDS_SINGLEPLAYER_COMMON[4], "CARD_SIN_EXTRA_SPEED");
    EXPECT_EQ(ML::CARDS_SINGLEPLAYER_EPIC[1], "CARD_SIN_PERMANENT_AUTOFIRE");
    EXPECT_EQ(&ML::getInstance(), &ML::getInstance());
}

// The order is x1, x2, y1, y2. For (0, 3, 0, 4) the differences are 3 and 4, giving 5; read as two
// x,y pairs the same numbers would give 1.
TEST(MathUtilsTest, DistanceTakesBothXValuesFirst) {
    EXPECT_DOUBLE_EQ(MathUtils::DistanceTwoPoints(0, 3, 0, 4), 5.0);
    EXPECT_DOUBLE_EQ(MathUtils::DistanceTwoPoints(7, 7, -2, -2), 0.0);
    EXPECT_DOUBLE_EQ(MathUtils::DistanceTwoPoints(1, 4, 1, 5), 5.0);
}

TEST(MathUtilsTest, RandomStringsUseAllSixtyTwoCharacters) {
    // A fixed seed makes the draws repeatable. The loop below takes 400 * 20 = 8000 characters,
    // about 129 for each of the 62.
    platform::Random::runtime().seed(7);
    EXPECT_EQ(MathUtils::generateRandomString(0), "");
    const std::string id = MathUtils::generateRandomString(20);
    EXPECT_EQ(id.size(), 20u);
    std::set<char> seen;
    for (int i = 0; i < 400; ++i)
        for (char ch : MathUtils::generateRandomString(20))
            seen.insert(ch);
    // Together with the isalnum check below, 62 distinct characters can only be the ten digits and
    // the letters in both cases.
    EXPECT_EQ(seen.size(), 62u);
    EXPECT_TRUE(seen.count('9'));
    EXPECT_TRUE(seen.count('a'));
    EXPECT_TRUE(seen.count('Z'));
    for (char ch : seen)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)));
}

namespace {
// Records what a pool does to its objects: `serial` gives the order of construction and `frozen`
// counts the freeze() calls. `made` runs on across pools and tests, so serials can be compared
// with each other but have no fixed values.
struct Pooled {
    explicit Pooled(int k = 0) : kind(k) { serial = ++made; }
    void freeze() { ++frozen; }
    int kind;
    int serial;
    int frozen = 0;
    inline static int made = 0;
};
} // namespace

TEST(CyclicPoolTest, HandsOutFromTheLastPlaceDownThenAgain) {
    CyclicPool<Pooled> pool("test");
    pool.build(4, false);
    std::vector<const Pooled*> order;
    for (int i = 0; i < 9; ++i)
        order.push_back(pool.next().get());
    const auto& o = pool.objects();
    const std::vector<const Pooled*> expected = {o[3].get(), o[2].get(), o[1].get(), o[0].get(), o[3].get(),
                                                 o[2].get(), o[1].get(), o[0].get(), o[3].get()};
    EXPECT_EQ(order, expected);
    // The counter is the index last handed out: nine calls over four places go 3, 2, 1, 0 twice
    // and end on 3.
    EXPECT_EQ(pool.counter(), 3u);
    // built from the last place down: the object at the last index was made first
    EXPECT_LT(o[3]->serial, o[0]->serial);
}

TEST(CyclicPoolTest, APoolOfOneAlwaysGivesItsOneObject) {
    CyclicPool<Pooled> pool;
    pool.build(1, false);
    auto first = pool.next();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pool.next(), first);
}

TEST(CyclicPoolTest, BombBlastsWrapWithinADetonation) {
    // 13 blasts a detonation from a pool of 15: 14..2, then 1, 0, 14..4.
    CyclicPool<Pooled> pool;
    pool.build(15, false);
    // Finds an object's place by pointer identity; -1 would mean that the pool gave out an object
    // it does not hold.
    auto indexOf = [&](const std::shared_ptr<Pooled>& p) {
        for (std::size_t i = 0; i < pool.objects().size(); ++i)
            if (pool.objects()[i] == p)
                return static_cast<int>(i);
        return -1;
    };
    std::vector<int> first, second;
    for (int i = 0; i < 13; ++i)
        first.push_back(indexOf(pool.next()));
    for (int i = 0; i < 13; ++i)
        second.push_back(indexOf(pool.next()));
    EXPECT_EQ(first, (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Thirteen is less than fifteen, so no object repeats within one detonation, but the eleven at
    // 14 to 4 serve in both.
    EXPECT_EQ(second, (std::vector<int>{1, 0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}));
}

TEST(CyclicPoolTest, BuildPassesArgumentsParksWhenAskedAndReplacesOldObjects) {
    CyclicPool<Pooled> pool;
    // The arguments are the count, whether to park, and then what goes to each constructor: 2
    // becomes `kind`, and parking calls freeze() once.
    pool.build(3, true, 2);
    for (const auto& p : pool.objects()) {
        EXPECT_EQ(p->kind, 2);
        EXPECT_EQ(p->frozen, 1);
    }
    // Holding the old object keeps its memory in use, so a new object can't get the same address
    // and spoil the comparison at the end.
    auto old = pool.objects()[0];
    pool.next();
    pool.build(2, false);
    EXPECT_EQ(pool.capacity(), 2u);
    // After a build the counter equals the capacity, one past the last index, so the next call
    // hands out the last place.
    EXPECT_EQ(pool.counter(), 2u);
    EXPECT_NE(pool.objects()[0], old);
}

TEST(CyclicPoolTest, AskingAnUnbuiltPoolIsAClearError) {
    CyclicPool<Pooled> pool("getCoin");
    EXPECT_FALSE(pool.built());
    try {
        pool.next();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("getCoin"), std::string::npos);
    }
}

#include "game/model/AssetModel.h"

TEST(AssetModelTest, GlobalPoolsStartUnbuiltAndSayWhichPoolWasAsked) {
    EXPECT_FALSE(AssetModel::IS_BS);
    EXPECT_FALSE(AssetModel::IS_CRYSTAL);
    // The pools are static: this holds as long as nothing earlier in the same process has built
    // them.
    EXPECT_FALSE(AssetModel::pool_getCoin.built());
    try {
        AssetModel::getCoin();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("getCoin"), std::string::npos);
    }
    EXPECT_EQ(&AssetModel::getInstance(), &AssetModel::getInstance());
}

TEST(ModelLocatorTest, OneResetPutsEveryRunFieldBack) {
    ML::score = 120;
    ML::currentPlanet = ML::APP_STATE_MARS;
    ML::chestRewardedVideoWasViewedAt = 7;
    ML::fromShop = true;
    ML::resetAll();
    EXPECT_EQ(ML::score, 0);
    EXPECT_TRUE(ML::currentPlanet.empty());
    EXPECT_EQ(ML::chestRewardedVideoWasViewedAt, 0);
    EXPECT_FALSE(ML::fromShop);
    // The geometry goes back as well: the ratio returns to 1.0, not to that of the last screen.
    EXPECT_DOUBLE_EQ(ML::scaleRatio, 1.0);
}

TEST(AssetModelTest, ReleasingTheAssetsClearsEveryFlaggedPool) {
    // The flags are raised without building the pools, so releaseAll has to clear them whether or
    // not there is anything to release.
    AssetModel::IS_BS = AssetModel::IS_CRYSTAL = AssetModel::IS_Upgrade_Doubleshot = true;
    AssetModel::IS_SM = AssetModel::IS_SC = true;
    AssetModel::releaseAll();
    EXPECT_FALSE(AssetModel::IS_BS || AssetModel::IS_CRYSTAL || AssetModel::IS_Upgrade_Doubleshot ||
                 AssetModel::IS_SM || AssetModel::IS_SC);
    EXPECT_FALSE(AssetModel::pool_getCoin.built());
}
