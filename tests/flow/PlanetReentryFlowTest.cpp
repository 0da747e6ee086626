// Leaving a planet while its picture is still being decoded, and coming straight back: the real
// game headless (support/scene/GameScene), the decodings held at their start (support/DecoderGate)
// so the picture is certainly not there when the planet is left.
#include "support/DecoderGate.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ML = ModelLocator;

TEST(PlanetReentry, LeavingWhileThePictureIsDecodedWaitsForNothingAndAQuickReturnGetsItsPixels) {
    support::GameScene scene;
    scene.bootToMainMenu();
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    support::DecoderGate gate;
    gate.openLater(std::chrono::seconds(20));
    std::string why;
    // The level is built and started from the atlas alone; its picture is held.
    ASSERT_TRUE(scene.enterLevel(ML::APP_STATE_EARTH, 1, 0, why)) << why;
    ASSERT_TRUE(AssetModel_Earth::AM);
    ASSERT_EQ(AssetModel_Earth::AM->picturesPending(), 1u);
    const auto abandoned = AssetModel_Earth::AM->getTexture("meteorite-1");
    EXPECT_FALSE(abandoned->hasPixels());
    // Straight back in: the way back to the menu purges the art under the held decoding.
    ASSERT_TRUE(scene.enterLevel(ML::APP_STATE_EARTH, 1, 0, why)) << why;
    EXPECT_FALSE(gate.openedLate()) << "leaving the planet waited for its picture";
    gate.open();
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    // Pictures are uploaded one a frame, in the order they came: others may be ahead of it.
    for (int i = 0; i < 120 && AssetModel_Earth::AM->picturesPending() > 0; ++i) {
        scene.logicFrame();
        scene.renderFrame();
    }
    ASSERT_TRUE(AssetModel_Earth::AM);
    EXPECT_EQ(AssetModel_Earth::AM->picturesPending(), 0u);
    EXPECT_TRUE(AssetModel_Earth::AM->getTexture("meteorite-1")->hasPixels());
    EXPECT_FALSE(abandoned->hasPixels()) << "the purged planet's picture was uploaded";
    EXPECT_TRUE(scene.inPlay());
}

} // namespace
