// The planet shape: a planet asset model's kind table (build, size, a purge that is safe without
// art and when repeated), the looks' error without art, the registry, and the end of a planet's
// last level (the chest record saved before its once-only flag, the artifact the first time).
#include "game/view/game/stage/TinyPlanet.h"
#include "game/view/game/stage/earth/EarthFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/PlanetEnd.h"
#include "game/view/game/stage/PlanetKit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;
using tiny::AssetModel_Tiny;

namespace {

// Fixture for a second asset model that loads the art named earth into pools of its own. Those
// pools and the manager are static, so they outlive a test. SetUp and TearDown both purge, so that
// no test sees the pools or flags of the one before.
class TinyPools : public earth_test::EarthTest {
protected:
    // The purge has to come before the new manager is assigned, because it also drops the manager.
    void SetUp() override {
        earth_test::EarthTest::SetUp();
        AssetModel_Tiny::purge();
        AssetModel_Tiny::AM = AssetModel_Tiny::createManager("earth");
        bool done = false;
        // Loading only moves on as frames run, so the loop plays up to 100 of them and stops once
        // the reported ratio reaches 1.0. The callback holds a reference to the local flag, which
        // is why the wait happens inside this function.
        AssetModel_Tiny::AM->loadQueue([&done](double r) { done = r >= 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            h().frames(1);
        ASSERT_TRUE(done) << "the tiny planet's art did not load";
    }
    void TearDown() override {
        AssetModel_Tiny::purge();
        earth_test::EarthTest::TearDown();
    }
};

} // namespace

TEST_F(TinyPools, TheKindTableBuildsAndSizesEachPoolOnItsOwn) {
    EXPECT_FALSE(AssetModel_Tiny::isBuilt("Warrior"));
    // Asking about an unknown kind just answers false, while building one throws, as the end of
    // this test shows.
    EXPECT_FALSE(AssetModel_Tiny::isBuilt("Meteorite")) << "a kind not in the table";
    AssetModel_Tiny::build("Warrior", 3);
    EXPECT_TRUE(AssetModel_Tiny::IS_Warrior);
    EXPECT_EQ(AssetModel_Tiny::sizeOf("Warrior"), 3u);
    EXPECT_TRUE(AssetModel_Tiny::Warrior_Pool.objects[0]->isFreeze) << "enemies are parked as made";
    // The pool hands out from its end: with three warriors built, the first one taken is index 2.
    EXPECT_EQ(AssetModel_Tiny::get_Warrior(), AssetModel_Tiny::Warrior_Pool.objects[2]);
    EXPECT_FALSE(AssetModel_Tiny::IS_Bullet);
    // The initializer named after a kind fills the same table as build with a kind name, so sizeOf
    // reports its four objects too.
    AssetModel_Tiny::initialize_Bullet_Pool(4);
    EXPECT_EQ(AssetModel_Tiny::sizeOf("Bullet"), 4u);
    EXPECT_EQ(AssetModel_Earth::sizeOf("Warrior_1"), 0u) << "each planet has its own pools";
    try {
        AssetModel_Tiny::build("Boss", 1);
        ADD_FAILURE() << "an unknown kind is refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("AssetModel_Tiny"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Boss"), std::string::npos) << e.what();
    }
}

TEST_F(TinyPools, PurgeIsSafeWithoutArtAndWhenRepeated) {
    AssetModel_Tiny::initialize_Warrior_Pool(3);
    AssetModel_Tiny::initialize_Bullet_Pool(4);
    // This extra shared pointer keeps the warrior alive after the pool lets go of it, so its
    // parent can still be checked after the purge.
    auto warrior = AssetModel_Tiny::Warrior_Pool.objects[1];
    auto root = std::static_pointer_cast<engine::Sprite>(h().engine().root());
    root->addChild(warrior);
    // The art goes first (someone else dropped the manager): the pools still go with the purge.
    AssetModel_Tiny::AM.reset();
    ASSERT_NO_THROW(AssetModel_Tiny::purge());
    EXPECT_FALSE(AssetModel_Tiny::IS_Warrior);
    EXPECT_FALSE(AssetModel_Tiny::IS_Bullet);
    EXPECT_EQ(AssetModel_Tiny::sizeOf("Warrior"), 0u);
    EXPECT_TRUE(AssetModel_Tiny::Warrior_Pool.objects.empty());
    EXPECT_FALSE(warrior->parent()) << "a released enemy leaves the display";
    // Taking from a purged pool throws instead of returning null.
    EXPECT_THROW(AssetModel_Tiny::get_Warrior(), std::logic_error);
    ASSERT_NO_THROW(AssetModel_Tiny::purge()) << "a second purge finds nothing to do";
    // Without art nothing can be built, and the error names the planet's art.
    try {
        AssetModel_Tiny::initialize_Warrior_Pool(3);
        ADD_FAILURE() << "a pool without art is refused";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("textures-earth"), std::string::npos) << e.what();
    }
    // The refused build must leave the flag down, or the kind would count as built with no objects
    // behind it.
    EXPECT_FALSE(AssetModel_Tiny::IS_Warrior);
}

TEST_F(TinyPools, PurgeWithArtDropsTheManagerAndLooksThenSayWhichArtIsMissing) {
    AssetModel_Tiny::initialize_Warrior_Pool(2);
    AssetModel_Tiny::purge();
    EXPECT_FALSE(AssetModel_Tiny::AM);
    // The looks can still be asked for without a manager; they report that they are not loaded,
    // and only fetching an image throws.
    EXPECT_FALSE(AssetModel_Tiny::looks().isLoaded());
    try {
        AssetModel_Tiny::looks().image("warrior-up", 10.f);
        ADD_FAILURE() << "looks without art throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("earth art (textures-earth)"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(AssetModel_Earth::AM) << "another planet's art is untouched";
}

TEST(Planets, TheRegistryKnowsEarthAndRefusesATakenOrEmptyState) {
    const PlanetDescriptor* earth = Planets::of(ML::APP_STATE_EARTH);
    ASSERT_TRUE(earth);
    EXPECT_EQ(earth->artName, "earth");
    // The descriptor holds the address of the static manager slot, not the manager itself, so it
    // stays right when a purge or a fresh load replaces the manager.
    EXPECT_EQ(earth->manager, &AssetModel_Earth::AM);
    EXPECT_EQ(earth->firstStage, "EARTH_STAGE_1");
    EXPECT_TRUE(earth->reachAchievement.empty()) << "reaching Earth unlocks nothing";
    ASSERT_TRUE(earth->stage("EARTH_STAGE_6"));
    // Stage ids match in full, so the id without its planet prefix finds nothing.
    EXPECT_FALSE(earth->stage("STAGE_6"));
    EXPECT_FALSE(Planets::of(ML::APP_STATE_SHOP));
    EXPECT_FALSE(Planets::of(""));
    EXPECT_THROW(Planets::add(*earth), std::logic_error);
    EXPECT_THROW(Planets::add(PlanetDescriptor{}), std::logic_error);
    // The registry lasts for the whole process and refuses a state already taken, so tests that
    // need the tiny planet share this guarded registration and can run in either order.
    tiny::registerOnce();
    ASSERT_TRUE(Planets::of(tiny::STATE));
    EXPECT_EQ(Planets::of(tiny::STATE)->manager, &AssetModel_Tiny::AM);
}

// A level's planet end comes from the kit, found by the kit's planet in the registry: a planet
// added later is found like the built-in ones, and the endless mode beside them.
TEST(Planets, AKitsPlanetEndIsItsRegisteredPlanetsOwn) {
    tiny::registerOnce();
    const LevelRouting tinyEnd = PlanetKit::of<AssetModel_Tiny>(tiny::STATE).planetEnd();
    EXPECT_EQ(tinyEnd.kind, LevelRouting::Kind::PlanetEnd);
    // Addresses are compared: the routing points at the end inside the registered descriptor, not
    // at a copy, so that descriptor has to stay where it is.
    EXPECT_EQ(tinyEnd.end, &Planets::of(tiny::STATE)->end);
    EXPECT_EQ(tinyEnd.planetState, tiny::STATE);
    // The lookup goes by the state alone. The kit is still typed on the tiny asset model here, yet
    // it gets the end of the endless mode.
    EXPECT_EQ(PlanetKit::of<AssetModel_Tiny>(ML::APP_STATE_ENDLESS).planetEnd().end, &Planets::endless().end);
    EXPECT_THROW(PlanetKit::of<AssetModel_Tiny>(ML::APP_STATE_SHOP).planetEnd(), std::logic_error)
        << "a state no planet plays has no end";
}

// ---- The end of a planet's last level

namespace {

// Stands in for the saved flags and the reveal of the next planet. The hooks are static functions
// with no object behind them, so what they record is static too, and the fixture must reset it
// before each test.
struct EndProbe {
    inline static bool chestFlag = false, artifactFlag = false;
    inline static int reveals = 0;
    // Stays at -1 until the flag setter runs, which tells a setter never called from one called
    // with no chest saved.
    inline static long chestsWhenFlagged = -1;
    static bool isChest() { return chestFlag; }
    // Counts the saved chests before storing the flag, so the order shows: 1 if the chest was
    // saved first, 0 if the flag came first.
    static void setChest(bool v) {
        chestsWhenFlagged = static_cast<long>(SOM::get_chests_collection().size());
        chestFlag = v;
    }
    static void reveal() { ++reveals; }
    static bool isArtifact() { return artifactFlag; }
    static void setArtifact(bool v) { artifactFlag = v; }
};

// Gives each test an empty store in its own temporary folder and a planet end with only the chest
// and reveal hooks set. The artifact and the new lap stay off unless a test asks for them.
class PlanetEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        SOM::open(dir.path());
        ML::resetAll();
        PlayFieldLinks::calls() = {};
        EndProbe::chestFlag = EndProbe::artifactFlag = false;
        EndProbe::reveals = 0;
        EndProbe::chestsWhenFlagged = -1;
        end.isChestAwarded = &EndProbe::isChest;
        end.setChestAwarded = &EndProbe::setChest;
        end.revealNext = &EndProbe::reveal;
        end.nextPlanetState = ML::APP_STATE_SATURN;
    }
    void TearDown() override {
        ML::resetAll();
        SOM::close();
    }
    // Destroyed only after TearDown, so the store is closed while its folder still exists.
    support::TempDir dir;
    PlanetEnd end;
};

} // namespace

TEST_F(PlanetEndTest, TheChestIsSavedBeforeItsFlagAndOnlyOnce) {
    ASSERT_TRUE(SOM::get_chests_collection().empty());
    end.run();
    EXPECT_EQ(EndProbe::chestsWhenFlagged, 1) << "the chest record is saved before the once-only flag";
    EXPECT_TRUE(EndProbe::chestFlag);
    EXPECT_EQ(SOM::get_chests_collection().size(), 1u);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_SATURN);
    EXPECT_EQ(EndProbe::reveals, 1);
    // The flag is now set, so this run skips the chest but still reveals the next planet and moves
    // on.
    end.run();
    EXPECT_EQ(SOM::get_chests_collection().size(), 1u) << "a second completion awards no chest";
    EXPECT_EQ(EndProbe::reveals, 2) << "the next planet is revealed every time";
    EXPECT_FALSE(ML::isRepeat);
}

TEST_F(PlanetEndTest, TheArtifactIsShownTheFirstTimeThenTheWayGoesOnAndANewLapIsMarked) {
    end.artifact = Reveal::ARTIFACT_BEHEMOTH_WING;
    end.isArtifactRevealed = &EndProbe::isArtifact;
    end.setArtifactRevealed = &EndProbe::setArtifact;
    end.artifactReturnStage = "STAGE_1";
    end.nextLap = true;
    // With the artifact flag still down, the run goes to the reveal screen and leaves the next
    // planet and its stage in the model for the way back.
    end.run();
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_REVEAL);
    EXPECT_EQ(ML::artifactToReveal, Reveal::ARTIFACT_BEHEMOTH_WING);
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_SATURN) << "the reveal returns to the next planet";
    EXPECT_EQ(ML::currentLevel, "STAGE_1");
    EXPECT_TRUE(EndProbe::artifactFlag);
    EXPECT_TRUE(ML::isRepeat);
    EXPECT_EQ(EndProbe::reveals, 1) << "the next planet is revealed before the artifact";
    // The first run raised the artifact flag, so this one goes straight to the next planet.
    end.run();
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_SATURN) << "the artifact shows once";
}

TEST_F(PlanetEndTest, ALevelRoutesItsPlanetEndThroughItsDescriptor) {
    LevelRouting routing;
    routing.kind = LevelRouting::Kind::PlanetEnd;
    routing.end = &end;
    routing.route(false);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_SATURN);
    LevelRouting missing;
    missing.kind = LevelRouting::Kind::PlanetEnd;
    // The number of state changes is compared, because a repeated change to the same state would
    // not show in the last state.
    const int states = PlayFieldLinks::calls().states;
    EXPECT_NO_THROW(missing.route(false));
    EXPECT_EQ(PlayFieldLinks::calls().states, states) << "no end: the run stays where it is";
}
