// A planet through the real game root, headless: a tiny test planet registered like the built-in
// ones is entered by a state change, builds its level and purges on leave; leaving while its art
// still loads builds nothing; a controller that is not the game's current one builds nothing.
#include "game/view/game/stage/TinyPlanet.h"

#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlanetStagesController.h"

#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include <unistd.h>

namespace {

using ML = ModelLocator;
namespace fs = std::filesystem;
using tiny::AssetModel_Tiny;

// Plays a planet through the real game session on null backends, with no window or sound. The
// constructor brings a fresh session to the main menu; a test then changes the state and steps
// frames until the level stands or enough time has passed to show that none comes. Results are
// read from the statics of Game, ModelLocator, BulletSpawner and AssetModel_Tiny, which outlive a
// fixture, so the destructor stops the session before purging the tiny planet's art and removing
// the save folder.
class PlanetFlow : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running side by side out of each
    // other's saves. An EXPECT here records a missing main menu but does not stop the test's body.
    PlanetFlow()
        : save(fs::temp_directory_path() / ("ostrevane-planet-flow-" + std::to_string(::getpid()))),
          engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                 std::make_shared<engine::NullAudioBackend>()) {
        fs::remove_all(save);
        fs::create_directories(save);
        // The intro is marked as played in the same folder the session is about to open, and the
        // store is closed again before the session starts on it.
        SharedObjectModel::open(save);
        SharedObjectModel::setIntroPlayed(true);
        SharedObjectModel::close();
        MainSession::Options o;
        o.installDir = OSTREVANE_INSTALL_DIR;
        o.saveDir = save;
        o.seed = 3;
        MainSession::start(engine, o);
        EXPECT_TRUE(until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 900)) << "no main menu";
        tiny::registerOnce();
        // The counter is static, so levels built by an earlier test of the same process would
        // otherwise be counted here.
        tiny::Level::made = 0;
    }
    ~PlanetFlow() override {
        MainSession::stop();
        AssetModel_Tiny::purge();
        // With an error code the removal reports failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(save, ec);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.advanceFrame();
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met by the final frame still counts.
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine.advanceFrame();
        }
        return done();
    }
    // The tests look at the controller, the art and the bullet kind straight after this call,
    // without a frame between, so the state change has to create them at once.
    void enterTiny() {
        ML::fromSpaceMap = true;
        ML::lives = 3; // the lives rule knows the campaign's planets only
        Game::setState(tiny::STATE);
    }

    fs::path save;
    engine::Engine engine;
};

} // namespace

TEST_F(PlanetFlow, ATestPlanetIsBuiltFromItsDescriptorAndPurgedOnLeave) {
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(tiny::BULLET));
    enterTiny();
    EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(tiny::BULLET))
        << "the controller registers its planet's bullet kinds before any level builds a pool";
    auto controller = std::dynamic_pointer_cast<PlanetStagesController>(Game::STAGES_CONTROLLER);
    ASSERT_TRUE(controller) << "the generic row made a planet controller";
    EXPECT_EQ(controller->name(), "PlanetStagesController");
    EXPECT_EQ(controller->planet().state, tiny::STATE);
    EXPECT_EQ(ML::currentPlanet, tiny::STATE);
    ASSERT_TRUE(AssetModel_Tiny::AM) << "the art is loading into the planet's own manager";
    ASSERT_TRUE(until([] { return Game::STAGE != nullptr; }, 600)) << "the first stage was never built";
    EXPECT_TRUE(std::dynamic_pointer_cast<tiny::Level>(Game::STAGE));
    EXPECT_EQ(tiny::Level::made, 1);
    EXPECT_EQ(ML::currentLevel, tiny::STAGE_1);
    EXPECT_EQ(controller->lastIntroState(), tiny::INTRO);
    EXPECT_EQ(AssetModel_Tiny::sizeOf("Warrior"), 3u);
    EXPECT_EQ(AssetModel_Tiny::sizeOf("Bullet"), 4u);
    auto& spawner = *Game::STAGE->bulletSpawner;
    const std::size_t shots = spawner.collection.size();
    spawner.spawnBullet(tiny::BULLET, {100.f, 100.f});
    ASSERT_EQ(spawner.collection.size(), shots + 1) << "a shot of the planet's kind is handed out";
    // The search compares pointers: the shot must be the very object the pool holds, not an equal
    // one made beside it.
    const auto& bullets = AssetModel_Tiny::Bullet_Pool.objects;
    EXPECT_NE(std::find(bullets.begin(), bullets.end(), spawner.collection.back()), bullets.end())
        << "from the planet's own pool";
    EXPECT_FALSE(AssetModel_Earth::AM) << "no other planet's art was loaded";

    Game::setState(ML::APP_STATE_MAIN_MENU);
    frames(2);
    EXPECT_FALSE(Game::STAGES_CONTROLLER);
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Tiny::AM);
    EXPECT_FALSE(AssetModel_Tiny::IS_Warrior || AssetModel_Tiny::IS_Bullet);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(tiny::BULLET)) << "the leave unregisters the kind";
}

TEST_F(PlanetFlow, LeavingWhileTheArtLoadsBuildsNothing) {
    enterTiny();
    ASSERT_TRUE(AssetModel_Tiny::AM) << "the load is under way (it takes frames to finish)";
    Game::setState(ML::APP_STATE_MAIN_MENU);
    EXPECT_FALSE(AssetModel_Tiny::AM) << "the leave purged the art and its load";
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(tiny::BULLET)) << "and unregistered the kind";
    // A load that outlived the purge would have these five seconds to finish and build its level.
    frames(300);
    EXPECT_EQ(tiny::Level::made, 0);
    EXPECT_FALSE(Game::STAGE);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU) << "no late level quits the menu again";
    // Entering again loads anew and builds the level.
    enterTiny();
    ASSERT_TRUE(until([] { return Game::STAGE != nullptr; }, 600));
    // The counter was still 0 after the abandoned visit, so this 1 belongs to the second entry
    // alone.
    EXPECT_EQ(tiny::Level::made, 1);
    Game::setState(ML::APP_STATE_MAIN_MENU);
}

TEST_F(PlanetFlow, AControllerThatIsNotTheGamesCurrentOneBuildsNothing) {
    ML::lives = 3; // a level could be built
    // The descriptor is dereferenced unchecked; the fixture's registration of the tiny planet
    // guarantees that there is one.
    auto stray = std::make_shared<PlanetStagesController>(*Planets::of(tiny::STATE));
    Game::current()->wrapperMiddle()->addChild(stray); // loads, but the game never chose it
    ASSERT_TRUE(AssetModel_Tiny::AM);
    frames(300);
    EXPECT_EQ(tiny::Level::made, 0);
    EXPECT_FALSE(Game::STAGE);
    // The game never held this controller, so no state change would clean it up; the test has to
    // release its art by hand.
    stray->garbage();
    EXPECT_FALSE(AssetModel_Tiny::AM);
}

TEST_F(PlanetFlow, EarthKeepsItsOwnControllerClass) {
    ML::fromSpaceMap = true;
    Game::setState(ML::APP_STATE_EARTH);
    ASSERT_TRUE(Game::STAGES_CONTROLLER);
    EXPECT_EQ(Game::STAGES_CONTROLLER->name(), "EarthStagesController");
    EXPECT_TRUE(until([] { return Game::STAGE != nullptr; }, 600));
    EXPECT_EQ(ML::currentLevel, "EARTH_STAGE_1");
    Game::setState(ML::APP_STATE_MAIN_MENU);
    EXPECT_FALSE(AssetModel_Earth::AM);
}
