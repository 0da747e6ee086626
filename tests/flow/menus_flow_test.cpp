// The menus through the real game root, headless: main menu -> space map -> a locked planet stays
// locked -> Earth through the control hint -> the last life lost -> game over -> continue ->
// game over again -> play again -> the space map. Fixed frames, a fixed seed, scripted taps.
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/NullRenderBackend.h"
#include "platform/KeyValueStore.h"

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
        : save(fs::temp_directory_path() / ("ostrevane-menus-flow-" + std::to_string(::getpid()))),
          engine(std::make_shared<engine::NullRenderBackend>(540, 960), std::make_shared<engine::NullAudioBackend>()) {
        fs::remove_all(save);
        fs::create_directories(save);
        // A player who has seen the story intro and holds 60 coins.
        SOM::open(save);
        SOM::setIntroPlayed(true);
        SOM::update_coins(60);
        SOM::close();
        MainSession::Options o;
        o.installDir = OSTREVANE_INSTALL_DIR;
        o.saveDir = save;
        o.seed = 7;
        MainSession::start(engine, o);
    }
    ~MenusFlow() override {
        MainSession::stop();
        std::error_code ec;
        fs::remove_all(save, ec);
    }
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
    /// What the stage does when the last life is gone (its game-over step), for the planet played.
    void loseTheLastLife() {
        ML::lives = 0;
        ML::isGameOver = true;
        ML::updateFromCampaign = true;
        ML::updateFromEndless = false;
        Game::setState(ML::APP_STATE_GAME_OVER);
        frames(2);
    }

    fs::path save;
    engine::Engine engine;
};

TEST_F(MenusFlow, MainMenuSpaceMapLockedPlanetEarthGameOverContinuePlayAgain) {
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 900)) << "the main menu never came";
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
    EXPECT_NE(Game::state, ML::APP_STATE_SPACEMAP);
    frames(30);

    // The last life is lost on Earth: the game-over screen with the coin continue.
    ML::currentPlanet = ML::APP_STATE_EARTH;
    ML::score = 2500;
    loseTheLastLife();
    ASSERT_EQ(Game::state, ML::APP_STATE_GAME_OVER);
    EXPECT_EQ(spaceMap(), nullptr) << "the screen before is released";
    ASSERT_NE(node("continueCoins"), nullptr);
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 2500);

    // Continue for 50 coins: back on Earth with one life, the score kept.
    tapOn("continueCoins");
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);
    EXPECT_EQ(ML::lives, 1);
    EXPECT_EQ(ML::coins, 10);
    EXPECT_EQ(SOM::get_coins(), 10);
    EXPECT_TRUE(ML::isContinued);
    EXPECT_FALSE(ML::isGameOver);
    EXPECT_EQ(ML::score, 2500);
    frames(30);

    // Lost again: no second continue; "AGAIN?" ends the run and opens the space map.
    ML::score = 3100;
    loseTheLastLife();
    ASSERT_EQ(Game::state, ML::APP_STATE_GAME_OVER);
    EXPECT_EQ(node("continueCoins"), nullptr);
    EXPECT_EQ(node("continueVideo"), nullptr);
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 3100);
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
