// The shooter bonus game: shots and kills, reaction windows, scoring, rewards, the frame's
// routing, the achievement and a safe release.
#include "support/GameWorld.h"
#include "support/Pictures.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/GamesService.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/display/Image.h"

using World = support::GameWorld;
using support::gearRunning;
using ML = ModelLocator;

namespace {

// Holds the world and the game, which is declared last and so destroyed first. The derived
// fixtures change just the world's options.
class ShooterTest : public ::testing::Test {
protected:
    explicit ShooterTest(World::Options o = World::Options::bonusGame()) : world(std::move(o)) {}

    // Stops as the intro ends. The first alien comes about a second later, so tests either wait
    // for it or use the gap.
    void enter() {
        game = world.add<Shooter>();
        world.step(ABonusGame::INTRO_SECONDS);
    }
    /// Steps until the next alien shows (at most 3 s); answers whether it is on the left.
    bool waitForAlien() {
        // 180 frames are the 3 s at 60 frames a second. The check comes before the frame, so an
        // alien already showing is reported without losing any of its window.
        for (int i = 0; i < 180; ++i) {
            // The lock stays on from a shot until the next alien, so asking for it keeps the alien
            // just shot from being reported again. The side is tested first because it is empty
            // when there is no alien to look up.
            if (!game->isLocked() && !game->alienSide().empty() &&
                game->alienOf(game->alienSide() == "left")->visible())
                return game->alienSide() == "left";
            world.frame();
        }
        ADD_FAILURE() << "no alien showed";
        return false;
    }
    // Calls the touch handlers directly, so it also works where a real touch would not get
    // through. The game itself has to decide whether the shot counts.
    void shoot(bool left) { left ? game->onLeftQuadTouch() : game->onRightQuadTouch(); }
    /// Shoots the next alien at once; `lateBy` seconds after it showed when given.
    void kill(double lateBy = 0.0) {
        // The side is remembered before the delay, and `lateBy` must stay below the current window
        // or the game is lost before the shot.
        const bool left = waitForAlien();
        if (lateBy > 0)
            world.step(lateBy);
        shoot(left);
    }

    World world;
    std::shared_ptr<Shooter> game;
};

class SignedInShooterTest : public ShooterTest {
protected:
    SignedInShooterTest() : ShooterTest(World::Options::bonusGame().withSignIn()) {}
};

/// The same world drawn through SDL's software renderer, so that its frames can be looked at.
class DrawnShooterTest : public ShooterTest {
protected:
    DrawnShooterTest() : ShooterTest(World::Options::bonusGame().withDrawing()) {}
};

} // namespace

TEST_F(ShooterTest, TheIntroShowsTheTextAndHintsThenPlayBuildsTheViews) {
    game = world.add<Shooter>();
    world.frame();
    EXPECT_TRUE(game->getChildByName("introText"));
    EXPECT_TRUE(game->getChildByName("tapHintLeft"));
    EXPECT_TRUE(game->getChildByName("tapHintRight"));
    EXPECT_FALSE(game->getChildByName("leftQuad")) << "no touch halves during the intro";
    EXPECT_FALSE(gearRunning(world)) << "the gear countdowns are paused for the game";
    world.step(ABonusGame::INTRO_SECONDS);
    EXPECT_FALSE(game->getChildByName("introText"));
    EXPECT_FALSE(game->getChildByName("tapHintLeft"));
    EXPECT_TRUE(game->getChildByName("leftQuad"));
    EXPECT_TRUE(game->getChildByName("cockpitContainer"));
    EXPECT_EQ(world.played("fsol"), 1);
    EXPECT_TRUE(Shooter::SHOOTER_JUGGLER->isInJuggler());
}

TEST_F(ShooterTest, ShotsKillOnlyTheShownAlienOnItsSideOncePerAlien) {
    enter();
    // A tap in the second before the first alien spends nothing.
    shoot(true);
    // A tap with no alien in sight does set the lock; the next check shows that the first alien
    // lifts it, so the early tap costs nothing.
    EXPECT_TRUE(game->isLocked());
    const bool left = waitForAlien();
    EXPECT_FALSE(game->isLocked()) << "the first alien clears the early lock";

    // Wrong side first: no kill, the lock stays, so a second (right) tap is ignored too.
    shoot(!left);
    EXPECT_EQ(game->kills(), 0);
    shoot(left);
    EXPECT_EQ(game->kills(), 0) << "one shot per alien";
    EXPECT_TRUE(game->alienOf(left)->visible());
    // The alien on show has used up the player's one shot, so it survives its window and the game
    // ends.
    world.step(Shooter::WINDOW);
    EXPECT_TRUE(game->isGameOver()) << "an alien left standing loses the game";
}

TEST_F(ShooterTest, ASecondTapAfterAKillIsIgnored) {
    enter();
    const bool left = waitForAlien();
    shoot(left);
    EXPECT_EQ(game->kills(), 1);
    shoot(left);
    // Neither side may fire before the next alien. The sound counts below prove that the extra
    // taps do not even start a shot.
    shoot(!left);
    EXPECT_EQ(game->kills(), 1);
    EXPECT_EQ(world.played("orc_pain_01"), 1);
    EXPECT_EQ(world.played("blaster_metallic_02"), 1);
}

TEST_F(ShooterTest, ReactionWindowsShortenFromTheTenthKillAndTheSecondLookShows) {
    enter();
    for (int i = 0; i < 9; ++i)
        kill();
    // Kill 10 is made late in the 0.8 s window, which a 0.65 s window would not allow.
    kill(Shooter::WINDOW - 0.1);
    ASSERT_EQ(game->kills(), 10) << "the first ten aliens have 0.8 s";
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->level(), 1);
    const bool left = waitForAlien();
    EXPECT_EQ(game->alienOf(left)->name(), left ? "alienLeft-alien-2-right" : "alienRight-alien-2-left");
    // Checks both sides of the limit without shooting: 0.60 s after the alien showed the game
    // still runs, at 0.70 s it is lost.
    world.step(Shooter::WINDOW_FAST - 0.05);
    EXPECT_FALSE(game->isGameOver());
    world.step(0.1);
    EXPECT_TRUE(game->isGameOver()) << "from the tenth kill the window is 0.65 s";
}

TEST_F(ShooterTest, AKillEarnsItsScoreOnlyWhenItsWindowEndsBeforeTheNextAlien) {
    enter();
    // Shot at once, so about 0.8 s of the window remain while the next alien comes within 0.5 s.
    // The window is cut off and the kill earns nothing.
    kill();
    waitForAlien();
    EXPECT_EQ(ML::score, 0) << "the next alien came before the shot alien's window ended";
    shoot(game->alienSide() == "left");
    world.step(0.01);
    // Shot late: its window (0.8 s) ends before the next alien, drawn 0.2 to 0.5 s after the shot.
    const bool left = waitForAlien();
    // Here 0.1 s of the window remains after the shot, less than the shortest wait of 0.2 s. The
    // window runs out first and the score is paid, once in total for the three kills.
    world.step(0.7);
    shoot(left);
    waitForAlien();
    EXPECT_EQ(ML::score, Shooter::ALIEN_SCORE);
}

// Plays a single game up to 130 kills and checks the running totals at chosen points. Each tenth
// kill pays a crystal until the tenth crystal at 100 kills; the chest comes once, at 20.
TEST_F(SignedInShooterTest, KillsPayTenCrystalsOneChestAndTheAchievementAtTen) {
    enter();
    struct Row {
        int kills;
        int crystals;
        int chests;
        bool achievement;
    };
    // The rows must rise in kills, as the game is never restarted. Pairs such as 9 and 10, 19 and
    // 20 or 99 and 100 sit right before and on a reward; 130 shows that nothing is paid past the
    // cap.
    const Row rows[] = {{9, 0, 0, false}, {10, 1, 0, true}, {19, 1, 0, true},   {20, 2, 1, true},
                        {30, 3, 1, true}, {99, 9, 1, true}, {100, 10, 1, true}, {130, 10, 1, true}};
    for (const Row& row : rows) {
        while (game->kills() < row.kills)
            kill();
        EXPECT_EQ(ML::crystals, row.crystals) << row.kills << " kills";
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), static_cast<std::size_t>(row.chests))
            << row.kills;
        EXPECT_EQ(world.achievement("ACHIEVEMENT_SHOOTER"), row.achievement) << row.kills;
    }
    const auto chests = SharedObjectModel::get_chests_collection();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0].kind, "silver");
    EXPECT_TRUE(chests[0].ready);
    EXPECT_EQ(chests[0].id.size(), 20u);
    // One sound per crystal paid, so the kills after the hundredth must be silent as well.
    EXPECT_EQ(world.played("crystal"), 10);
}

TEST_F(ShooterTest, TheAchievementIsSkippedWithoutSignIn) {
    enter();
    // Without signing in the crystal of the tenth kill is still paid; just the achievement is left
    // out.
    while (game->kills() < 10)
        kill();
    EXPECT_EQ(ML::crystals, 1);
    EXPECT_FALSE(world.achievement("ACHIEVEMENT_SHOOTER"));
}

TEST_F(ShooterTest, TheCrystalImageShowsForOneSecond) {
    enter();
    while (game->kills() < 10)
        kill();
    auto crystal = game->getChildByName("crystal");
    ASSERT_TRUE(crystal);
    EXPECT_TRUE(crystal->visible());
    // The 0.05 s on top covers the frame in which the second ends.
    world.step(1.05);
    EXPECT_FALSE(crystal->visible());
}

TEST_F(ShooterTest, BulletsGoWhenTheirFlightEnds) {
    enter();
    for (int i = 0; i < 12; ++i)
        kill();
    // Twelve shots were fired at once after each alien showed, and none is fired during this wait,
    // so every bullet has had time to finish its flight.
    world.step(0.55);
    EXPECT_EQ(game->bulletsInFlight(), 0) << "a long game must not pile bullet images up";
}

TEST_F(ShooterTest, LosingFliesTheAlienOntoThePilotAndRoutesOneSecondLater) {
    enter();
    waitForAlien();
    world.step(Shooter::WINDOW + 0.02);
    ASSERT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->getChildByName("leftQuad")->touchable());
    EXPECT_EQ(world.played("male_scream_07"), 1);
    // Stops short of the second after the loss, when nothing may be routed yet. The next 0.15 s
    // takes the total past it.
    world.step(0.9);
    EXPECT_TRUE(Game::state.empty());
    world.step(0.15);
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);
    EXPECT_TRUE(gearRunning(world)) << "the gear countdowns run again";
}

// Routing: (crystal won, shop ready) -> shop only when both hold.
struct RoutingCase {
    const char* what;
    int killsBefore;      // kills made before losing
    int crystalsAtStart;  // run crystals before the game
    bool autofireAndQuad; // owned upgrades that make the shop want 40 crystals
    bool toShop;
};

// ShooterTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ShooterRoutingTest : public ShooterTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(ShooterRoutingTest, GoesToTheShopOnlyWithACrystalAndAReadyShop) {
    const RoutingCase& c = GetParam();
    // The run's crystals and upgrades are set before the game is entered, so they are in place for
    // the whole game, including the routing at its end.
    ML::crystals = c.crystalsAtStart;
    ML::upgrade_AUTOFIRE = ML::upgrade_QUADFIRE = c.autofireAndQuad;
    enter();
    while (game->kills() < c.killsBefore)
        kill();
    // Nothing is shot any more. The next alien comes within 0.5 s, its window lasts at most 0.8 s
    // and the routing follows one second after the loss: at most about 2.3 s.
    world.step(3.0);
    ASSERT_TRUE(game->isGameOver());
    ASSERT_TRUE(game->isEnded());
    EXPECT_EQ(Game::state, c.toShop ? ML::APP_STATE_SHOP : ML::APP_STATE_EARTH) << c.what;
    // `fromShop` is the opposite of the route: set on the way to the planet, clear on the way to
    // the shop.
    EXPECT_EQ(ML::fromShop, !c.toShop) << c.what;
}

// Crystals at the end are 5, 6, 6 and 1. The second and third cases differ just in the upgrades: 6
// are enough for the shop without them, but not when it wants 40.
INSTANTIATE_TEST_SUITE_P(Frame, ShooterRoutingTest,
                         ::testing::Values(RoutingCase{"no crystal, shop ready", 3, 5, false, false},
                                           RoutingCase{"crystal, shop ready", 10, 5, false, true},
                                           RoutingCase{"crystal, shop not ready", 10, 5, true, false},
                                           RoutingCase{"crystal from nothing: 1 is too few", 10, 0, false,
                                                       false}));

TEST_F(ShooterTest, ReleaseIsSafeDuringTheIntroAndWithPendingCalls) {
    game = world.add<Shooter>();
    world.step(1.0);
    game->garbage();
    EXPECT_FALSE(game->parent());
    EXPECT_EQ(Shooter::SHOOTER_JUGGLER->size(), 0u);
    EXPECT_FALSE(world.engine.juggler().contains(Shooter::SHOOTER_JUGGLER.get()));
    // Passes the end of the intro, where a call left behind would have begun play on the released
    // game.
    world.step(4.0);

    auto second = world.add<Shooter>();
    world.step(ABonusGame::INTRO_SECONDS + 1.1);
    second->onLeftQuadTouch(); // a bullet in flight and a pending check
    second->garbage();
    // The second release must find nothing left to do and cause no harm.
    second->garbage();
    world.step(2.0);
    EXPECT_TRUE(Game::state.empty()) << "a released game routes nowhere";
}

TEST_F(DrawnShooterTest, Screenshot) {
    game = world.add<Shooter>();
    world.step(0.1);
    EXPECT_TRUE(support::isPicture(world.shot("shooter-intro"), 540, 960));
    // The intro has already run for 0.1 s, so this ends slightly into play, before the first
    // alien.
    world.step(ABonusGame::INTRO_SECONDS);
    const bool left = waitForAlien();
    EXPECT_TRUE(support::isPicture(world.shot("shooter-alien"), 540, 960));
    shoot(left);
    // The next alien comes 0.2 s after a shot at the earliest, so this picture shows the kill
    // without it.
    world.step(0.1);
    EXPECT_TRUE(support::isPicture(world.shot("shooter-kill"), 540, 960));
}
