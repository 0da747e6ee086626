// The menus through the real game root, headless: main menu -> space map -> a locked planet stays
// locked -> Earth through the control hint -> every life lost in play -> game over -> continue ->
// every life lost again -> play again -> the space map. Fixed frames, a fixed seed, scripted taps.
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "platform/KeyValueStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
namespace fs = std::filesystem;

/// The first node named `name` below `node` (depth first), or nullptr.
engine::DisplayObject* find(engine::DisplayObject* node, const std::string& name) {
    if (!node)
        return nullptr;
    if (node->name() == name && node->visible())
        return node;
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(node))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = find(c->getChildAt(i).get(), name))
                return hit;
    return nullptr;
}

class MenusFlow : public ::testing::Test {
protected:
    MenusFlow()
        : engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                 std::make_shared<engine::NullAudioBackend>()) {
        // A player who has seen the story intro and holds 60 coins.
        SOM::open(save);
        SOM::setIntroPlayed(true);
        SOM::update_coins(60);
        SOM::close();
        MainSession::Options o;
        o.installDir = OSTREVANE_INSTALL_DIR;
        o.saveDir = save;
        o.seed = 7;
        o.noAds = true; // an interstitial's card would cover the game-over screen's buttons
        MainSession::start(engine, o);
    }
    ~MenusFlow() override { MainSession::stop(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.advanceFrame();
    }
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine.advanceFrame();
        }
        return done();
    }
    engine::DisplayObject* node(const std::string& name) { return find(engine.root().get(), name); }
    void tap(float x, float y) {
        engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frames(1);
        engine.queueTouch(1, engine::TouchPhase::Ended, x, y);
        frames(2);
    }
    void tapOn(const std::string& name) {
        engine::DisplayObject* n = node(name);
        ASSERT_NE(n, nullptr) << name << " is not on the display";
        const engine::Rect b = n->getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void swipe(float fromY, float toY) {
        engine.queueTouch(1, engine::TouchPhase::Began, 270, fromY);
        frames(1);
        engine.queueTouch(1, engine::TouchPhase::Moved, 270, (fromY + toY) / 2);
        frames(1);
        engine.queueTouch(1, engine::TouchPhase::Ended, 270, toY);
        frames(1);
    }
    SpaceMap* spaceMap() { return dynamic_cast<SpaceMap*>(node("SpaceMap")); }
    support::TempDir saveFolder{"ostrevane-menus-flow"};
    fs::path save = saveFolder.path();
    engine::Engine engine;
};

TEST_F(MenusFlow, MainMenuSpaceMapLockedPlanetEarthGameOverContinuePlayAgain) {
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 900))
        << "the main menu never came";
    frames(30);
    EXPECT_EQ(ML::coins, 60);

    // Main menu -> space map, on Earth.
    tapOn("buttonCampaign");
    ASSERT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    ASSERT_NE(spaceMap(), nullptr);
    EXPECT_EQ(spaceMap()->shownIndex(), 0);

    // Down to Mars, which is still locked: a tap leaves the player on the map.
    swipe(300, 700);
    frames(4 * 60 + 5);
    ASSERT_EQ(spaceMap()->shownIndex(), 1);
    EXPECT_TRUE(spaceMap()->isLocked());
    EXPECT_NE(node("tooFar"), nullptr);
    tap(270, 400);
    frames(10);
    EXPECT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    EXPECT_FALSE(spaceMap()->isLaunched());

    // Back up to Earth and launch it through the control hint.
    swipe(700, 300);
    frames(4 * 60 + 5);
    ASSERT_EQ(spaceMap()->shownIndex(), 0);
    tap(270, 400);
    EXPECT_EQ(Game::selectedPlanet, ML::APP_STATE_EARTH);
    EXPECT_TRUE(ML::fromSpaceMap);
    ASSERT_EQ(Game::state, ML::APP_STATE_CONTROL_HINT);
    frames(30);
    EXPECT_EQ(spaceMap(), nullptr) << "the map is released";
    // The hint of the saved scheme shows once; "got it" enters Earth.
    if (node("gotit-button"))
        tapOn("gotit-button");
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_EARTH; }, 600));
    EXPECT_EQ(ML::lives, 3);

    // Nobody steers or shoots: Earth's first level takes every life and the run ends.
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_GAME_OVER; }, 60 * 300))
        << "the run never ended";
    frames(2);
    EXPECT_EQ(ML::lives, 0);
    EXPECT_TRUE(ML::updateFromCampaign);
    ASSERT_NE(node("continueCoins"), nullptr) << "60 coins offer the coin continue";
    const int coinsAtLoss = ML::coins;
    const std::string level = ML::currentLevel;
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), ML::score);

    // Continue for 50 coins: back on Earth, at the level that was played, with one life.
    tapOn("continueCoins");
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);
    EXPECT_EQ(ML::lives, 1);
    EXPECT_EQ(ML::coins, coinsAtLoss - 50);
    EXPECT_EQ(SOM::get_coins(), coinsAtLoss - 50);
    EXPECT_TRUE(ML::isContinued);
    EXPECT_FALSE(ML::isGameOver);
    EXPECT_EQ(ML::repeatCount, 1) << "an Earth planet return";
    frames(30);
    EXPECT_EQ(node("GameOver"), nullptr) << "the game-over screen is released";
    EXPECT_EQ(ML::currentLevel, level);

    // The last life goes too: no second continue; "AGAIN?" ends the run and opens the space map.
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_GAME_OVER; }, 60 * 300));
    frames(2);
    EXPECT_EQ(node("continueCoins"), nullptr);
    EXPECT_EQ(node("continueVideo"), nullptr);
    tapOn("pixel-button");
    EXPECT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    EXPECT_EQ(ML::score, 0);
    EXPECT_FALSE(ML::isContinued);
    EXPECT_EQ(ML::repeatCount, 0);
    frames(5);
    ASSERT_NE(spaceMap(), nullptr);
    EXPECT_EQ(spaceMap()->shownIndex(), 0);
}

} // namespace
