// The artifacts screen (dragging into the black hole, the warnings, the special ship, leaving
// during the last slide) and the ships screen (the locked third ship, storing the choice).
#include "game/view/Artifacts.h"

#include "game/view/Reveal.h"
#include "game/view/Ships.h"
#include "game/view/game/Ship.h"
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

#include "engine/audio/SoundChannel.h"
#include "engine/display/Image.h"

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using World = support::GameWorld;

// The world is declared before the screen, and members are destroyed in reverse order, so the
// screen's pointer is let go while the world still exists. ModelLocator, SharedObjectModel and
// Game hold static state, which the tests set before they open a screen.
class ArtifactsTest : public ::testing::Test {
protected:
    // The body runs before any member is destroyed, so garbage() still has a live world. Tests
    // that have already called garbage() and kept the pointer reach it a second time here, so it
    // has to bear being called twice.
    ~ArtifactsTest() override {
        if (screen)
            screen->garbage();
    }
    // Cumulative: reveal(2) sets the first and second flags, reveal(3) all three. It is called
    // before open(), so the screen is built with the flags in place.
    void reveal(int n) {
        if (n >= 1)
            SOM::setArtifact_1_reveal(true);
        if (n >= 2)
            SOM::setArtifact_2_reveal(true);
        if (n >= 3)
            SOM::setArtifact_3_reveal(true);
    }
    void open() {
        screen = std::make_shared<Artifacts>();
        world.root->addChild(screen);
        world.step(2.1);
    }
    /// Drags artifact `n` onto the black hole and lets go.
    void dropInHole(int n) {
        // Both centres are read before the press, because the artifact moves with the drag.
        const engine::Point from = World::centre(*screen->artifact(n));
        const engine::Point hole = World::centre(*screen->blackHole());
        world.down(from.x, from.y);
        // The release point lies 200 units below the hole's centre, so these drops also show that
        // the exact centre need not be hit.
        world.move(hole.x, hole.y + support::u(200));
        // Time passes between the move and the release, so the artifact can follow the pointer
        // before it is let go.
        world.step(0.3);
        world.up(hole.x, hole.y + support::u(200));
    }

    World world{World::Options::progression()};
    std::shared_ptr<Artifacts> screen;
};

TEST_F(ArtifactsTest, NoArtifactShowsOnlyTheHoleAndTheExit) {
    open();
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(screen->artifact(n));
    EXPECT_FLOAT_EQ(screen->blackHole()->alpha(), 1.f);
    world.tapOn(*screen->exitButton());
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
}

// The steps of 2.9 and 0.2 seconds bracket the end of the fade: no warning 2.9 seconds after the
// release, exactly one by 3.1. The artifact must then be back at its start, opaque and touchable,
// so it can be dragged again.
TEST_F(ArtifactsTest, ASingleArtifactComesBackWithAWarningAfterItsFade) {
    reveal(1);
    open();
    const engine::Point start = screen->startPosition(1);
    dropInHole(1);
    world.step(2.9);
    EXPECT_EQ(world.played("warning_alert_01"), 0);
    world.step(0.2);
    EXPECT_EQ(world.played("warning_alert_01"), 1);
    EXPECT_FLOAT_EQ(screen->artifact(1)->alpha(), 1.f);
    EXPECT_FLOAT_EQ(screen->artifact(1)->x(), start.x);
    EXPECT_FLOAT_EQ(screen->artifact(1)->y(), start.y);
    EXPECT_TRUE(screen->artifact(1)->touchable());
    EXPECT_FALSE(SOM::is_supership_reveal());
}

// The screen judges the drop only when every revealed artifact is in the hole. The first therefore
// stays there, invisible, after its own fade, and the warning count is still 1 once both are back.
TEST_F(ArtifactsTest, TwoArtifactsComeBackTogetherWithOneWarning) {
    reveal(2);
    open();
    dropInHole(1);
    world.step(3.1);
    EXPECT_TRUE(screen->isInHole(1));
    EXPECT_FLOAT_EQ(screen->artifact(1)->alpha(), 0.f) << "it waits in the hole";
    dropInHole(2);
    world.step(3.1);
    EXPECT_EQ(world.played("warning_alert_01"), 1);
    EXPECT_FALSE(screen->isInHole(1));
    EXPECT_FALSE(screen->isInHole(2));
    EXPECT_FLOAT_EQ(screen->artifact(1)->alpha(), 1.f);
}

// The release is 100 to the right of and 300 below the artifact's centre, away from the hole. The
// artifact must be home within 0.35 seconds, and the sound checked at the end must not have
// played.
TEST_F(ArtifactsTest, AnArtifactLetGoBesideTheHoleGlidesBack) {
    reveal(1);
    open();
    const engine::Point start = screen->startPosition(1);
    const engine::Point from = World::centre(*screen->artifact(1));
    world.down(from.x, from.y);
    world.move(from.x + 100.f, from.y + 300.f);
    world.step(0.3);
    world.up(from.x + 100.f, from.y + 300.f);
    world.step(0.35);
    EXPECT_NEAR(screen->artifact(1)->x(), start.x, 0.01f);
    EXPECT_NEAR(screen->artifact(1)->y(), start.y, 0.01f);
    EXPECT_EQ(world.played("orbit_02"), 0);
}

TEST_F(ArtifactsTest, AllThreeRevealTheSpecialShipTwoSecondsAfterTheLastFade) {
    reveal(3);
    // Starting from the first ship makes the later change to SHIP_3 visible.
    SOM::set_current_ship(Ship::SHIP_1);
    open();
    // The 3.1 seconds after each drop let its fade finish before the next drag begins.
    for (int n = 1; n <= 3; ++n) {
        dropInHole(n);
        world.step(3.1);
    }
    EXPECT_EQ(world.played("mech_nav_32"), 1);
    // The reveal is already chosen while the saved flag is still false: the outcome is stored only
    // when the slide ends.
    EXPECT_EQ(ML::artifactToReveal, Reveal::SPECIAL_SHIP);
    EXPECT_FALSE(SOM::is_supership_reveal());
    // The steps of 1.8 and 0.3 seconds bracket that end. Nothing is saved 1.8 seconds after the
    // loop, and by 2.1 seconds the flag, the ship and the state have all changed.
    world.step(1.8);
    EXPECT_FALSE(SOM::is_supership_reveal());
    world.step(0.3);
    EXPECT_TRUE(SOM::is_supership_reveal());
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_3);
    EXPECT_EQ(Game::state, ML::APP_STATE_REVEAL);
}

TEST_F(ArtifactsTest, LeavingDuringTheLastSlideKeepsTheOutcomeWithoutTheReveal) {
    reveal(3);
    SOM::set_current_ship(Ship::SHIP_1);
    open();
    for (int n = 1; n <= 3; ++n) {
        dropInHole(n);
        world.step(3.1);
    }
    // Half a second into the slide of about two seconds, so the outcome is still pending when the
    // screen is left.
    world.step(0.5);
    screen->garbage();                    // the back key
    // Set before time moves on, so the pending end of the slide finds a state other than the main
    // menu and must leave it alone.
    Game::state = ML::APP_STATE_SPACEMAP; // the player has moved on
    world.step(3.0);
    EXPECT_TRUE(SOM::is_supership_reveal());
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_3);
    EXPECT_EQ(Game::state, ML::APP_STATE_SPACEMAP) << "no reveal over another screen";
}

TEST_F(ArtifactsTest, LeavingForTheMenuDuringTheLastSlideStillShowsTheRevealWhenItEnds) {
    reveal(3);
    SOM::set_current_ship(Ship::SHIP_1);
    open();
    for (int n = 1; n <= 3; ++n) {
        dropInHole(n);
        world.step(3.1);
    }
    world.step(0.5);
    screen->garbage(); // the back key
    // The fixture gives up its pointer too, so the reveal that follows cannot lean on the test
    // keeping the screen alive.
    screen.reset();
    Game::state = ML::APP_STATE_MAIN_MENU;
    EXPECT_TRUE(SOM::is_supership_reveal()) << "the outcome is kept from the moment of leaving";
    // Counted from the end of the loop, this reaches 1.5 seconds, short of the slide's two. The
    // next step reaches 2.2, past it, and the main menu then gives way to the reveal.
    world.step(1.0);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU) << "the slide has not ended yet";
    world.step(0.7);
    EXPECT_EQ(Game::state, ML::APP_STATE_REVEAL);
    EXPECT_EQ(ML::artifactToReveal, Reveal::SPECIAL_SHIP);
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_3);
}

TEST_F(ArtifactsTest, LeavingDuringAFadeCountsNothing) {
    reveal(1);
    open();
    dropInHole(1);
    // One second into a fade of about three. The 3 seconds after garbage() run well past its end,
    // so a callback left alive would have played the warning.
    world.step(1.0);
    screen->garbage();
    world.step(3.0);
    EXPECT_EQ(world.played("warning_alert_01"), 0);
}

TEST_F(ArtifactsTest, TheMusicPlaysAtThreeTenthsOnTheScreen) {
    // The channel has to exist before the screen opens, since it is the screen's opening that
    // lowers its volume.
    AssetModel::musicChannel = AssetModel::aManager->playSound("fsol", 0, 10);
    ASSERT_TRUE(AssetModel::musicChannel);
    open();
    EXPECT_FLOAT_EQ(AssetModel::musicChannel->volume(), 0.3f);
    // The channel is static and would otherwise outlive this test.
    AssetModel::musicChannel.reset();
}

// Reuses the artifacts fixture for its world. Its tests leave the inherited screen pointer null,
// so the base destructor has nothing to release.
class ShipsTest : public ArtifactsTest {
protected:
    ~ShipsTest() override {
        if (ships)
            ships->garbage();
    }
    // Replaces the pointer without releasing the screen it held, so a test that wants the earlier
    // one gone calls garbage() first.
    void openShips() {
        ships = std::make_shared<Ships>();
        world.root->addChild(ships);
        world.frame();
    }
    std::shared_ptr<Ships> ships;
};

TEST_F(ShipsTest, TheThirdShipIsDimmedAndLockedUntilTheReveal) {
    openShips();
    EXPECT_TRUE(ships->selectButton(1));
    EXPECT_TRUE(ships->selectButton(2));
    EXPECT_FALSE(ships->selectButton(3));
    for (const auto& piece : ships->rowPieces(3))
        EXPECT_FLOAT_EQ(piece->alpha(), 0.1f);
    // The count also guards the loop above, which would pass without checking anything if the row
    // were empty.
    EXPECT_EQ(ships->rowPieces(3).size(), 5u) << "picture, two texts, two icons";
    ships->garbage();
    // The flag is set between two screens, so the second one is built with the ship unlocked.
    SOM::set_supership_reveal();
    openShips();
    ASSERT_TRUE(ships->selectButton(3));
    for (const auto& piece : ships->rowPieces(3))
        EXPECT_FLOAT_EQ(piece->alpha(), 1.f);
    world.tapOn(*ships->selectButton(3));
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_3);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
}

TEST_F(ShipsTest, SelectingTheCurrentShipStoresItAgainAndLeaves) {
    SOM::set_current_ship(Ship::SHIP_2);
    openShips();
    world.tapOn(*ships->selectButton(2));
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_2);
    EXPECT_EQ(world.played("success_smooth_14"), 1);
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    // Cleared so that the second visit does not begin with the menu state left by the first.
    Game::state.clear();
    openShips();
    world.tapOn(*ships->selectButton(1));
    EXPECT_EQ(SOM::get_current_ship(), Ship::SHIP_1);
}

} // namespace
