// The end of a session, inside one process: everything the game drew is let go while the engine
// still exists, so nothing of it is destroyed at the program's exit after the engine and the
// other class-wide registries (a backdrop or chest icon freed then would touch what is gone).
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/text/TextField.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(SessionEnd, StopLetsGoOfTheWidgetsPoolsAndArtWhileTheEngineLives) {
    support::TempDir dir;
    SharedObjectModel::open(dir.path());
    SharedObjectModel::award_chest("silver", "A1B2C3D4E5F6G7H8I9J0", true);
    SharedObjectModel::award_chest("card", "Z9Y8X7W6V5U4T3S2R1Q0", false, 1.0e13);
    SharedObjectModel::close();

    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = dir.path();
    options.seed = 3;
    engine.setRoot(MainSession::start(engine, options));
    for (int i = 0; i < 600 && Game::state != ModelLocator::APP_STATE_MAIN_MENU; ++i)
        engine.advanceFrame();
    ASSERT_EQ(Game::state, ModelLocator::APP_STATE_MAIN_MENU);
    for (int i = 0; i < 30; ++i)
        engine.advanceFrame();

    std::vector<std::pair<const char*, std::weak_ptr<const void>>> held = {
        {"backdrop", Game::BACKGROUND},         {"score counter", Game::SCORE_COUNTER},
        {"lives counter", Game::SHIPS_COUNTER}, {"crystals counter", Game::CRYSTALS_COUNTER},
        {"coins counter", Game::COINS_COUNTER}, {"notifications", Game::NOTIFICATIONS},
        {"chest widget", Game::CHEST},          {"controls", Game::CONTROL},
        {"next record", Game::NEXT_RECORD},     {"asset manager", AssetModel::aManager},
        {"game root", engine.root()},           {"a pooled coin", AssetModel::pool_getCoin.objects().front()},
    };
    for (const auto& [what, object] : held)
        ASSERT_FALSE(object.expired()) << what << " was never made";
    ASSERT_TRUE(engine::TextField::getBitmapFont("Minecraftia"));

    MainSession::stop();
    EXPECT_EQ(MainSession::current(), nullptr);
    for (const auto& [what, object] : held)
        EXPECT_TRUE(object.expired()) << what << " outlives the session";
    EXPECT_FALSE(engine::TextField::getBitmapFont("Minecraftia")) << "the font keeps its texture";
    EXPECT_FALSE(AssetModel::pool_getCoin.built());
    EXPECT_EQ(engine.root(), nullptr);

    // A second session in the same process builds everything anew.
    engine.setRoot(MainSession::start(engine, options));
    for (int i = 0; i < 600 && Game::state != ModelLocator::APP_STATE_MAIN_MENU; ++i)
        engine.advanceFrame();
    EXPECT_EQ(Game::state, ModelLocator::APP_STATE_MAIN_MENU);
    EXPECT_TRUE(Game::CHEST && Game::BACKGROUND && AssetModel::aManager);
    MainSession::stop();
}
