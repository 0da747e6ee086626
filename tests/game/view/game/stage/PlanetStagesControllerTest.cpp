// Every planet's stage controller on one table over the planet registry: its descriptor against the stage
// table and the registry, the entry that starts level 1 behind the planet intro, a planet return that starts
// the recorded level behind its own intro, an unknown id that builds nothing, the release that
// purges the planet's art, and the end of the last level (the chest once, the next planet
// revealed, the artifact the first time), and a level asked for with no life left. What only one
// planet does stays in its own file.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/APlanetAssetModel.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/model/stage/PlanetPool.h"
#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/earth/Level1.h"
#include "game/view/game/stage/earth/Level5.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level5.h"
#include "game/view/game/stage/mars/Level1.h"
#include "game/view/game/stage/mars/Level5.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/saturn/Level1.h"
#include "game/view/game/stage/saturn/Level3.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level4.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ML = ModelLocator;
using Stage = std::shared_ptr<AStage>;
using Controller = std::shared_ptr<PlanetStagesController>;

// A null stage gives false here, so a check made when no level was built fails instead of
// crashing. A class derived from T passes too. Each instantiation is an ordinary function, so its
// address fits the table's level checks.
template <class T> bool is(const Stage& s) {
    return std::dynamic_pointer_cast<T>(s) != nullptr;
}

// What the tests expect of one planet, written out apart from the descriptor it is held against.
// Strings and the art slot defined elsewhere are held by address: building the table then reads
// none of them during static initialisation, when strings of another translation unit may not be
// constructed yet, and a test sees their value at the moment it looks. A member with a default may
// be left out of a row.
struct PlanetRow {
    const char* name;
    const std::string* state;
    const char* art;        ///< the art folder's name
    const char* upper;      ///< the planet in its state names ("MARS")
    const char* prefix;     ///< what begins its stage ids ("EARTH_" on Earth)
    const char* reach;      ///< the achievement for reaching it; "": none
    const char* controller; ///< the controller's name, its class in the state dumps
    std::size_t stages;
    bool (*isFirstLevel)(const Stage&);
    const char* returnStage;  ///< the stage a planet return starts
    const char* foreignStage; ///< another planet's stage id, unknown here
    bool (*isReturnLevel)(const Stage&);
    const std::string* nextPlanet;
    bool (*isNextRevealed)() = nullptr; ///< nullptr: no planet to reveal (a new lap)
    bool (*isChestAwarded)();
    void (*setChestAwarded)(bool);
    const std::string* artifact = nullptr; ///< nullptr: none
    bool (*isArtifactRevealed)() = nullptr;
    void (*setArtifactRevealed)(bool) = nullptr;
    // Compared with the descriptor on every planet, so a planet without an artifact must have an
    // empty stage there as well.
    const char* artifactReturnStage = "";
    bool nextLap = false;
    // The address of the slot, not the manager in it: the tests read it once while the planet is
    // entered and again after it is left.
    std::shared_ptr<engine::AssetManager>* manager; ///< the planet asset model's `AM`
    void (*purge)();
};

// GoogleTest finds this through the row's namespace and prints the planet's name in a failure;
// without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const PlanetRow& row) {
    return os << row.name;
}

// The order counts: the last test compares row i with entry i of the registry. Designated
// initialisers must also follow the order in which PlanetRow declares its members.
const PlanetRow kPlanets[] = {
    {.name = "Earth",
     .state = &ML::APP_STATE_EARTH,
     .art = "earth",
     .upper = "EARTH",
     .prefix = "EARTH_",
     .reach = "",
     .controller = "EarthStagesController",
     .stages = 6,
     .isFirstLevel = &is<earth::Level1>,
     .returnStage = "EARTH_STAGE_5",
     .foreignStage = "STAGE_2",
     .isReturnLevel = &is<earth::Level5>,
     .nextPlanet = &ML::APP_STATE_MARS,
     .isNextRevealed = &SharedObjectModel::is_Mars_reveal,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_earth,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_earth,
     .manager = &AssetModel_Earth::AM,
     .purge = &AssetModel_Earth::purge},
    {.name = "Mars",
     .state = &ML::APP_STATE_MARS,
     .art = "mars",
     .upper = "MARS",
     .prefix = "",
     .reach = "ACHIEVEMENT_REACH_MARS",
     .controller = "MarsStagesController",
     .stages = 6,
     .isFirstLevel = &is<mars::Level1>,
     .returnStage = "STAGE_5",
     .foreignStage = "EARTH_STAGE_2",
     .isReturnLevel = &is<mars::Level5>,
     .nextPlanet = &ML::APP_STATE_JUPITER,
     .isNextRevealed = &SharedObjectModel::is_Jupiter_reveal,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_mars,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_mars,
     .manager = &AssetModel_Mars::AM,
     .purge = &AssetModel_Mars::purge},
    {.name = "Jupiter",
     .state = &ML::APP_STATE_JUPITER,
     .art = "jupiter",
     .upper = "JUPITER",
     .prefix = "",
     .reach = "ACHIEVEMENT_REACH_JUPITER",
     .controller = "JupiterStagesController",
     .stages = 6,
     .isFirstLevel = &is<jupiter::Level1>,
     .returnStage = "STAGE_5",
     .foreignStage = "EARTH_STAGE_2",
     .isReturnLevel = &is<jupiter::Level5>,
     .nextPlanet = &ML::APP_STATE_SATURN,
     .isNextRevealed = &SharedObjectModel::is_Saturn_reveal,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_jupiter,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_jupiter,
     .artifact = &Reveal::ARTIFACT_BEHEMOTH_WING,
     .isArtifactRevealed = &SharedObjectModel::isArtifact_1_reveal,
     .setArtifactRevealed = &SharedObjectModel::setArtifact_1_reveal,
     .artifactReturnStage = "STAGE_1",
     .manager = &AssetModel_Jupiter::AM,
     .purge = &AssetModel_Jupiter::purge},
    {.name = "Saturn",
     .state = &ML::APP_STATE_SATURN,
     .art = "saturn",
     .upper = "SATURN",
     .prefix = "",
     .reach = "ACHIEVEMENT_REACH_SATURN",
     .controller = "SaturnStagesController",
     .stages = 6,
     .isFirstLevel = &is<saturn::Level1>,
     .returnStage = "STAGE_3",
     .foreignStage = "EARTH_STAGE_2",
     .isReturnLevel = &is<saturn::Level3>,
     .nextPlanet = &ML::APP_STATE_URANUS,
     .isNextRevealed = &SharedObjectModel::is_Uranus_reveal,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_saturn,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_saturn,
     .artifact = &Reveal::ARTIFACT_ALGOL_ARM,
     .isArtifactRevealed = &SharedObjectModel::isArtifact_2_reveal,
     .setArtifactRevealed = &SharedObjectModel::setArtifact_2_reveal,
     .artifactReturnStage = "STAGE_1",
     .manager = &AssetModel_Saturn::AM,
     .purge = &AssetModel_Saturn::purge},
    {.name = "Uranus",
     .state = &ML::APP_STATE_URANUS,
     .art = "uranus",
     .upper = "URANUS",
     .prefix = "",
     .reach = "ACHIEVEMENT_REACH_URANUS",
     .controller = "UranusStagesController",
     .stages = 6,
     .isFirstLevel = &is<uranus::Level1>,
     .returnStage = "STAGE_4",
     .foreignStage = "EARTH_STAGE_2",
     .isReturnLevel = &is<uranus::Level4>,
     .nextPlanet = &ML::APP_STATE_NEPTUNE,
     .isNextRevealed = &SharedObjectModel::is_Neptune_reveal,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_uranus,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_uranus,
     .manager = &AssetModel_Uranus::AM,
     .purge = &AssetModel_Uranus::purge},
    {.name = "Neptune",
     .state = &ML::APP_STATE_NEPTUNE,
     .art = "neptune",
     .upper = "NEPTUNE",
     .prefix = "",
     .reach = "ACHIEVEMENT_REACH_NEPTUNE",
     .controller = "NeptuneStagesController",
     .stages = 5,
     .isFirstLevel = &is<neptune::Level1>,
     .returnStage = "STAGE_4",
     .foreignStage = "EARTH_STAGE_2",
     .isReturnLevel = &is<neptune::Level4>,
     .nextPlanet = &ML::APP_STATE_EARTH,
     .isChestAwarded = &SharedObjectModel::is_chest_awarded_from_complete_neptune,
     .setChestAwarded = &SharedObjectModel::set_chest_awarded_from_complete_neptune,
     .artifact = &Reveal::ARTIFACT_MOTHER_HEAD,
     .isArtifactRevealed = &SharedObjectModel::isArtifact_3_reveal,
     .setArtifactRevealed = &SharedObjectModel::setArtifact_3_reveal,
     .artifactReturnStage = "EARTH_STAGE_1",
     .nextLap = true,
     .manager = &AssetModel_Neptune::AM,
     .purge = &AssetModel_Neptune::purge},
};

// Stages count from 1, and the first has a form of its own: for "MARS", stage 1 gives
// STATE_INTRO_MARS and stage 2 gives STATE_MARS_STAGE_2_INTRO.
std::string introOf(const PlanetRow& row, std::size_t stage) {
    const std::string upper = row.upper;
    return stage == 1 ? "STATE_INTRO_" + upper
                      : "STATE_" + upper + "_STAGE_" + std::to_string(stage) + "_INTRO";
}

// Each test runs once per row of kPlanets. The controller, the level and the art slots are statics
// that outlive a test, so the fixture clears them on both sides of it.
class PlanetController : public ::testing::TestWithParam<PlanetRow> {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }
    const PlanetRow& row() const { return GetParam(); }
    // The lookup is dereferenced unchecked, and SetUp already needs it, so a row's state must be
    // in the registry before its first test starts.
    const PlanetDescriptor& planet() const { return *Planets::of(*row().state); }

    void SetUp() override {
        // The level goes before the purge, so that no running level is left using the art being
        // released.
        h().endLevel();
        // With the slot emptied here, a manager found after enter() can only come from the
        // controller's own loading.
        planet().purge(); // the controller loads its own art
        h().freshRun(77, true);
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
    }
    void TearDown() override {
        // Still set when a test ended without calling leave(), be it by design or by a failed
        // assertion. After leave() the static is empty and garbage() is not run a second time.
        if (Game::STAGES_CONTROLLER)
            leave();
        h().endLevel();
        planet().purge();
    }
    /// A new controller of the planet on the display, as the state machine makes it, run until
    /// its first level is built.
    Controller enter() {
        // The loop below waits for Game::STAGE to be set, so a level left from before would end
        // the wait at once and be taken for the new one.
        h().endLevel();
        auto controller = std::make_shared<PlanetStagesController>(planet());
        // Put in the static before the controller joins the display and any frame runs, so code
        // reached through Game finds it from the first frame on.
        Game::STAGES_CONTROLLER = controller;
        // Index 0 puts the controller behind the root's other children.
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        // The level appears some frames later, not in the constructor. The wait is capped at 200
        // frames; on a timeout the controller is still returned, so callers check Game::STAGE
        // themselves.
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
    void leave() {
        // Called explicitly because reset() drops only the static's reference: a test's own shared
        // pointer can keep the controller alive, so its destructor cannot be relied on to run
        // here.
        Game::STAGES_CONTROLLER->garbage();
        Game::STAGES_CONTROLLER.reset();
    }
};

} // namespace

// Compares data only: no controller is made and no level is built.
TEST_P(PlanetController, DescriptorRow) {
    const PlanetDescriptor& d = planet();
    const PlanetDescriptor* registered = Planets::of(*row().state);
    ASSERT_TRUE(registered) << "registered";
    EXPECT_EQ(registered->artName, row().art);
    EXPECT_EQ(d.state, *row().state);
    EXPECT_EQ(d.artName, row().art);
    EXPECT_EQ(d.manager, row().manager);
    EXPECT_EQ(d.purge, row().purge);
    // Fatal on a mismatch, because the loop below builds its expected ids from the index: i = 0 on
    // Earth expects EARTH_STAGE_1, on Mars STAGE_1.
    ASSERT_EQ(d.stages.size(), row().stages);
    for (std::size_t i = 0; i < d.stages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, row().prefix + std::string("STAGE_") + std::to_string(i + 1));
        EXPECT_EQ(d.stages[i].introState, introOf(row(), i + 1));
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, row().prefix + std::string("STAGE_1"));
    EXPECT_EQ(d.titleNotice, *row().state);
    EXPECT_EQ(d.reachAchievement, row().reach);
    EXPECT_EQ(d.end.nextPlanetState, *row().nextPlanet);
    EXPECT_EQ(d.end.nextLap, row().nextLap);
    // Only the presence of the step is compared, as the row holds the query for the result and not
    // the step itself. The test of the last level's end runs it and checks what it reveals.
    EXPECT_EQ(static_cast<bool>(d.end.revealNext), row().isNextRevealed != nullptr);
    EXPECT_EQ(d.end.isChestAwarded, row().isChestAwarded);
    EXPECT_EQ(d.end.setChestAwarded, row().setChestAwarded);
    // A null artifact in the row stands for an empty string in the descriptor.
    EXPECT_EQ(d.end.artifact, row().artifact ? *row().artifact : std::string());
    // Compares function pointers, so a planet without an artifact must have null on both sides.
    EXPECT_EQ(d.end.isArtifactRevealed, row().isArtifactRevealed);
    EXPECT_EQ(d.end.artifactReturnStage, row().artifactReturnStage);
    EXPECT_EQ(d.name, row().controller);
}

TEST_P(PlanetController, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    // The slot is read through the descriptor, whose address DescriptorRow holds equal to the
    // row's.
    ASSERT_TRUE(*planet().manager) << "the controller loads the planet's art";
    // Also catches a timeout in enter(), since the check is false for a null stage; the assertion
    // is fatal because the lines below dereference Game::STAGE.
    ASSERT_TRUE(row().isFirstLevel(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), introOf(row(), 1));
    EXPECT_EQ(ML::currentLevel, row().prefix + std::string("STAGE_1"));
    EXPECT_EQ(Game::STAGE->parent(), controller.get());
    // One class plays every planet: the tree and the state dumps name it as the planet's own.
    int named = 0;
    const nlohmann::json dump = engine::TreeDump::dump(h().engine().stage(), 0);
    // The dump lists all the objects on the stage, so the controller is picked out by name and
    // then its class is compared.
    for (const auto& o : dump["objects"])
        if (o["name"].get<std::string>() == row().controller) {
            EXPECT_EQ(o["class"].get<std::string>(), row().controller);
            ++named;
        }
    // Zero would mean the controller is missing or named otherwise, two that it stands on the
    // display twice.
    EXPECT_EQ(named, 1) << "the controller on the display, by its planet's name:\n" << dump.dump(1);

    leave();
    EXPECT_FALSE(Game::STAGE);
    // The local `controller` still holds the object at this point, so the purge has to come from
    // garbage() and not from the destructor.
    EXPECT_FALSE(*planet().manager) << "leaving the planet purges its art";

    // Both values are set between leave() and enter(): the next controller chooses its first level
    // from them, and the first visit has already left currentLevel at stage 1.
    ML::fromShop = true;
    ML::currentLevel = row().returnStage;
    auto back = enter();
    EXPECT_TRUE(row().isReturnLevel(Game::STAGE));
    // The intro must be that of the recorded stage: for Mars, returning to STAGE_5, it is
    // STATE_MARS_STAGE_5_INTRO and not the planet's own intro.
    EXPECT_EQ(back->lastIntroState(), planet().stage(row().returnStage)->introState);

    // A shared copy, not a raw pointer: it keeps the old level alive, so a wrongly built new one
    // could not reuse its address and compare equal.
    auto running = Game::STAGE;
    // The second id is real on another planet, which shows that the lookup stays within this
    // planet's stages: Earth is given STAGE_2, the others EARTH_STAGE_2.
    for (const char* unknown : {"STAGE_9", row().foreignStage}) {
        back->setStage(unknown);
        EXPECT_EQ(Game::STAGE, running) << unknown << ": an unknown id builds nothing";
        // The requested id is recorded even though no stage matches it, so currentLevel may name a
        // stage other than the one running.
        EXPECT_EQ(ML::currentLevel, unknown) << "only the base step runs";
    }
}

// The controller registers the bullet kinds of its planet's kind table for its stay: a shot of a
// kind whose pool the level has built is handed out, one whose pool is not built spawns nothing,
// and once the planet is left no kind of it is registered.
TEST_P(PlanetController, ItsBulletKindsFireWhileItStaysAndNotOnceItIsLeft) {
    ASSERT_TRUE(planet().kinds) << "the kind table the controller registers";
    // Pointers into the kind table, used until the end of the test, so kinds() must return a table
    // that outlives the loop and not a temporary.
    std::vector<const PlanetKind*> bullets;
    for (const PlanetKind& k : planet().kinds())
        if (!k.bulletKind.empty())
            bullets.push_back(&k);
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(bullets.empty());
    auto controller = enter();
    ASSERT_TRUE(Game::STAGE);
    // Belongs to the running level, so it must not be used after leave(); the checks made there go
    // through the static query instead.
    auto& spawner = *Game::STAGE->bulletSpawner;
    int handedOut = 0;
    for (const PlanetKind* k : bullets) {
        SCOPED_TRACE(k->bulletKind);
        EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(k->bulletKind));
        // Taken anew for each kind, because earlier shots may still be in the collection: with 2
        // in it, a kind whose flag is set must make it 3 and one whose flag is not must leave it
        // at 2.
        const std::size_t before = spawner.collection.size();
        spawner.spawnBullet(k->bulletKind, {100.f, 100.f});
        EXPECT_EQ(spawner.collection.size(), before + (*k->flag ? 1 : 0))
            << "one shot while its pool is built";
        handedOut += *k->flag ? 1 : 0;
    }
    // Without this, a level that built no bullet pool would satisfy each comparison above with a
    // difference of zero.
    EXPECT_GT(handedOut, 0) << "the first level builds a bullet pool";
    leave();
    for (const PlanetKind* k : bullets)
        EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(k->bulletKind)) << k->bulletKind;
}

TEST_P(PlanetController, ALevelSetWithNoLifeLeftEndsTheRunAndLeavesTheControlsHidden) {
    auto controller = enter();
    ASSERT_TRUE(Game::STAGE);
    ASSERT_TRUE(Game::CONTROL);
    // The game over's screen hides the controls; the abandoned level must not bring them back.
    Game::CONTROL->setVisible(false);
    Game::CONTROL->setTouchable(false);
    // Cleared after enter(), so that the state read below was requested by setStage and not by the
    // entry.
    PlayFieldLinks::calls() = {};
    // Set only once the first level is running, since the test needs a level for setStage to
    // abandon.
    ML::lives = 0;
    // A valid id on purpose: an unknown one would leave the running level in place, while here the
    // level must be gone because of the lives.
    controller->setStage(row().prefix + std::string("STAGE_2"));
    EXPECT_FALSE(Game::STAGE) << "no level is built with no life left";
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_GAME_OVER);
    EXPECT_FALSE(Game::CONTROL->visible());
    EXPECT_FALSE(Game::CONTROL->touchable());
}

// The chest once and the next planet revealed every time; an artifact is shown the first time
// and its reveal screen returns to the next planet's stage; every later end goes on at once.
TEST_P(PlanetController, TheLastLevelsEndGivesTheChestOnceAndTheArtifactOnce) {
    // The award flags live in the shared save model, so they are cleared once, before both runs.
    // Clearing them inside the loop would make the second run look like a first one.
    row().setChestAwarded(false);
    // Null on the planets without an artifact.
    if (row().setArtifactRevealed)
        row().setArtifactRevealed(false);
    const auto& end = planet().end;
    // Run 0 is the first completion, run 1 a repeat with the flags the first one set. Everything
    // else the end writes is reset at the top of each pass.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        ML::isRepeat = false;
        // Starts from the last stage's id, so the level an artifact's reveal records shows as a
        // change: on Neptune from STAGE_5 to EARTH_STAGE_1.
        ML::currentLevel = planet().stages.back().id;
        ML::artifactToReveal.clear();
        // The collection may already hold chests, so the test looks at the growth over one run: 1
        // on the first, 0 on the second.
        const auto chests = SharedObjectModel::get_chests_collection().size();
        // Run straight from the descriptor, with no controller entered, so what follows is the
        // work of the end alone.
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_EQ(PlayFieldLinks::calls().silverChest, run == 0 ? 1 : 0);
        EXPECT_TRUE(row().isChestAwarded());
        // Skipped for Neptune, whose next planet is Earth.
        if (row().isNextRevealed) {
            EXPECT_TRUE(row().isNextRevealed());
        }
        EXPECT_EQ(ML::isRepeat, row().nextLap) << "a new lap only after the last planet";
        if (row().artifact) {
            EXPECT_TRUE(row().isArtifactRevealed());
        }
        // Jupiter, for instance, goes to the reveal screen on run 0 with Saturn and STAGE_1
        // recorded for the way back; on run 1 the flag is set and it goes straight to Saturn.
        if (row().artifact && run == 0) {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_REVEAL);
            EXPECT_EQ(ML::artifactToReveal, *row().artifact);
            EXPECT_EQ(ML::currentPlanet, *row().nextPlanet);
            EXPECT_EQ(ML::currentLevel, row().artifactReturnStage);
        } else {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, *row().nextPlanet);
            // Cleared at the top of the pass, so a repeat that named the artifact again would show
            // here.
            EXPECT_TRUE(ML::artifactToReveal.empty());
        }
    }
}

// The table is the registry's: its built-in planets, in campaign order, each with its row.
TEST(PlanetControllerTable, HoldsEveryBuiltInPlanetInCampaignOrder) {
    const auto registered = Planets::all();
    // Fatal, because the loop below indexes the registry by row. More entries than rows are
    // allowed, as other tests may register planets of their own.
    ASSERT_GE(registered.size(), std::size(kPlanets));
    for (std::size_t i = 0; i < std::size(kPlanets); ++i) {
        SCOPED_TRACE(kPlanets[i].name);
        EXPECT_EQ(registered[i]->state, *kPlanets[i].state);
        EXPECT_EQ(registered[i]->name, kPlanets[i].controller);
    }
    // Entries past the table must carry the controller's general class name, so a new built-in
    // planet with a name of its own fails here until it gets a row.
    for (std::size_t i = std::size(kPlanets); i < registered.size(); ++i)
        EXPECT_EQ(registered[i]->name, "PlanetStagesController")
            << registered[i]->state << ": a planet added by a test";
}

// ValuesIn copies the rows, which is cheap and independent of initialisation order as they hold
// only pointers and plain values. The row's name ends each test's name, as in
// Planets/PlanetController.DescriptorRow/Mars, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Planets, PlanetController, ::testing::ValuesIn(kPlanets),
                         [](const ::testing::TestParamInfo<PlanetRow>& info) { return info.param.name; });
