// The bonus games through the real game root, headless: a level's hand-over into each game, play
// by scripted touches, and the way out (the galaxy shop or the planet return), plus a quit to the
// main menu in the middle of a game. Fixed frames, a fixed seed.
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/memory/Slot.h"
#include "game/view/game/shooter/Shooter.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

using ML = ModelLocator;
namespace fs = std::filesystem;

template <class T> T* find(engine::DisplayObject* node) {
    if (!node)
        return nullptr;
    if (auto* hit = dynamic_cast<T*>(node))
        return hit;
    if (auto* c = node->asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = find<T>(c->getChildAt(i).get()))
                return hit;
    return nullptr;
}

class BonusFlow : public ::testing::Test {
protected:
    BonusFlow()
        : engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                 std::make_shared<engine::NullAudioBackend>()) {
        SharedObjectModel::open(save);
        SharedObjectModel::setIntroPlayed(true);
        SharedObjectModel::close();
        MainSession::Options o;
        o.installDir = OSTREVANE_INSTALL_DIR;
        o.saveDir = save;
        o.seed = 3;
        MainSession::start(engine, o);
        EXPECT_TRUE(until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 900)) << "no main menu";
    }
    ~BonusFlow() override { MainSession::stop(); }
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
    void tap(float x, float y) {
        engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frames(1);
        engine.queueTouch(1, engine::TouchPhase::Ended, x, y);
        frames(1);
    }
    /// Earth is entered from the space map; then its level leads to a bonus game, recording where
    /// play goes on.
    void leaveLevelFor(const std::string& game) {
        ML::fromSpaceMap = true;
        Game::setState(ML::APP_STATE_EARTH);
        frames(30);
        ML::fromSpaceMap = false;
        ML::currentPlanet = ML::APP_STATE_EARTH;
        ML::currentLevel = "EARTH_STAGE_5";
        Game::setState(game);
        frames(1);
    }
    engine::DisplayObject* root() { return engine.root().get(); }

    support::TempDir saveFolder{"ostrevane-bonus-flow"};
    fs::path save = saveFolder.path();
    engine::Engine engine;
};

TEST_F(BonusFlow, ShooterTenKillsThenAMissReturnsToThePlanetsNextLevel) {
    leaveLevelFor(ML::APP_STATE_SHOOTER);
    auto* shooter = find<Shooter>(root());
    ASSERT_TRUE(shooter) << "the shooter is on the display";
    frames(180);
    while (shooter->kills() < 10) {
        ASSERT_TRUE(until(
            [&] {
                return !shooter->isLocked() && !shooter->alienSide().empty() &&
                       shooter->alienOf(shooter->alienSide() == "left")->visible();
            },
            200));
        tap(shooter->alienSide() == "left" ? 100.f : 440.f, 600.f);
    }
    EXPECT_EQ(ML::crystals, 1);
    // Miss the next one: one crystal is too few for the shop, so the flow returns to Earth.
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_EARTH; }, 300));
    EXPECT_TRUE(ML::fromShop);
    EXPECT_EQ(ML::currentLevel, "EARTH_STAGE_5");
    EXPECT_EQ(ML::lives, 3) << "a planet return keeps the lives";
    EXPECT_TRUE(Game::STAGES_CONTROLLER);
    frames(2);
    EXPECT_FALSE(find<Shooter>(root())) << "the shooter was released";
    EXPECT_FALSE(engine.juggler().contains(Shooter::SHOOTER_JUGGLER.get()));
}

TEST_F(BonusFlow, AsteroidsCrashAfterACrystalGoesToTheReadyShop) {
    ML::crystals = 4;
    leaveLevelFor(ML::APP_STATE_ASTEROIDS);
    auto* game = find<Asteroids>(root());
    ASSERT_TRUE(game);
    frames(181);
    while (game->score() < 10) {
        auto next = game->rowAt(2);
        tap(next && next->id == 1 ? 440.f : 100.f, 600.f);
    }
    while (!game->isGameOver()) {
        auto next = game->rowAt(2);
        tap(next && next->id == 1 ? 100.f : 440.f, 600.f);
    }
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_SHOP; }, 200));
    EXPECT_TRUE(Game::SHOP);
    frames(2);
    EXPECT_FALSE(find<Asteroids>(root()));
}

TEST_F(BonusFlow, MemoryBoardWonThenATimeOutGoesToTheShopAndReleasesTheHandle) {
    ML::crystals = 4;
    leaveLevelFor(ML::APP_STATE_MEMORY);
    ASSERT_TRUE(Game::MEMORY);
    frames(181);
    for (int face = 1; face <= 3; ++face)
        for (const char* suffix : {"", "_"}) {
            const std::string id = "ID_ZODIAC_" + std::to_string(face) + suffix;
            for (const auto& card : Game::MEMORY->slots())
                if (card->id == id) {
                    const engine::Rect b = card->getBounds(nullptr);
                    tap(b.x + b.width / 2, b.y + b.height / 2);
                    break;
                }
        }
    ASSERT_TRUE(until(
        [] { return Game::MEMORY && Game::MEMORY->currentLevel() == 2 && !Game::MEMORY->slots().empty(); },
        200));
    EXPECT_EQ(ML::crystals, 5);
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_SHOP; }, 19 * 60));
    EXPECT_FALSE(Game::MEMORY);
    frames(2);
    EXPECT_FALSE(find<Memory>(root()));
    EXPECT_FALSE(engine.juggler().contains(Memory::MEMORY_JUGGLER.get()));
}

TEST_F(BonusFlow, QuittingToTheMainMenuMidGameReleasesEachGame) {
    for (const std::string* state :
         {&ML::APP_STATE_SHOOTER, &ML::APP_STATE_ASTEROIDS, &ML::APP_STATE_MEMORY}) {
        leaveLevelFor(*state);
        frames(200);
        tap(100, 600);
        Game::setState(ML::APP_STATE_QUIT_GAME);
        frames(3);
        EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU) << *state;
        EXPECT_FALSE(find<ABonusGame>(root())) << *state;
        EXPECT_FALSE(Game::MEMORY);
        frames(400);
        EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU) << *state << ": a released game routes nowhere";
    }
}

} // namespace
