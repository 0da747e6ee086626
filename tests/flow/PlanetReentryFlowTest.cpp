// Pictures in a window-like run (support/scene/GameScene: frames run and drawn as a window's, so
// no frame waits for a decoding): a planet whose picture is still being decoded starts no level,
// leaving it then waits for nothing, and a quick return starts its level only once every page is
// on its texture. The decodings are held at their start (support/DecoderGate), so the picture is
// certainly not there while the planet is entered and left.
#include "support/DecoderGate.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/Game.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using ML = ModelLocator;

/// Names of the textures of `art` whose page is not uploaded to the backend.
std::string withoutPixels(engine::AssetManager& art) {
    std::string names;
    for (const std::string& name : art.textureNames())
        if (art.getTexture(name)->backendId() == 0)
            names += " " + name;
    return names;
}

/// Frames (drawn, as a window's) until `done`, at most `limit`; false if it never came.
bool framesUntil(support::GameScene& scene, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
        scene.menuFrames(1);
    return done();
}

TEST(PlanetReentry, NoLevelIsBuiltBeforeItsPicturesAreOnTheirTexturesAndLeavingWaitsForNothing) {
    support::GameScene scene;
    scene.bootToMainMenu();
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    support::DecoderGate gate;
    gate.openLater(std::chrono::seconds(20)); // only if a frame waited for it
    // Earth entered while its picture is held: frames go on, with no level and no texture.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ML::fromShop = false;
        Game::setState(ML::APP_STATE_EARTH);
        scene.menuFrames(60);
        ASSERT_TRUE(AssetModel_Earth::AM);
        EXPECT_TRUE(AssetModel_Earth::AM->isLoading());
        EXPECT_FALSE(Game::STAGE) << "a level was built before its picture was there";
        EXPECT_TRUE(AssetModel_Earth::AM->textureNames().empty())
            << "textures handed out without their pixels";
        if (visit == 1) {
            // Back to the menu: the way back purges the art under the held decoding.
            Game::setState(ML::APP_STATE_MAIN_MENU);
            ASSERT_TRUE(framesUntil(
                scene, [&] { return scene.menuInteractive(); }, 600));
            EXPECT_FALSE(AssetModel_Earth::AM);
        }
    }
    EXPECT_FALSE(gate.openedLate()) << "a frame waited for a decoding";
    // The picture comes: the level is built in the frame its page is on its texture.
    gate.open();
    ASSERT_TRUE(framesUntil(
        scene, [] { return Game::STAGE != nullptr; }, 1800));
    ASSERT_TRUE(AssetModel_Earth::AM);
    EXPECT_FALSE(AssetModel_Earth::AM->textureNames().empty());
    EXPECT_EQ(withoutPixels(*AssetModel_Earth::AM), "");
    EXPECT_TRUE(framesUntil(
        scene, [] { return Game::STAGE && Game::STAGE->isStarted(); }, 1800));
}

} // namespace
