/*
 * Checks atlas decoding on a background thread, which starts when the object is constructed. The
 * result or the error comes out through take, which waits for the thread if it has to. A gate can
 * hold decodings back, which makes a slow one repeatable. Running decodings are counted across all
 * objects, so each test first waits for those of earlier tests to end.
 */
#include "engine/assets/AtlasDecoding.h"

#include "engine/assets/AssetFixture.h"
#include "support/DecoderGate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using engine::AtlasDecoding;

namespace {

class AtlasDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded()) << "decodings of an earlier test still run";
        dir.writeAtlas("textures-test/1x", 0,
                       R"(<SubTexture name="ship" x="0" y="0" width="16" height="16"/>)");
    }
    std::filesystem::path xml() const { return dir.root / "textures-test/1x/atlas-0.xml"; }

    enginetest::TempInstall dir;
};

TEST_F(AtlasDecodingTest, TakeWaitsForThePictureAndGivesItOnce) {
    AtlasDecoding decoding(xml(), "textures-test/1x/atlas-0.xml");
    const engine::DecodedAtlas decoded = decoding.take();
    EXPECT_TRUE(decoding.ready());
    EXPECT_GT(decoded.image.width, 0);
    EXPECT_EQ(decoded.image.rgba.size(), std::size_t(decoded.image.width) * decoded.image.height * 4);
    // The picture is moved out to a single owner, so asking a second time is a caller's mistake.
    EXPECT_THROW(decoding.take(), std::logic_error);
}

TEST_F(AtlasDecodingTest, TheDecodingsErrorIsThrownByTakeNamingTheFile) {
    AtlasDecoding decoding(dir.root / "textures-test/1x/atlas-9.xml", "textures-test/1x/atlas-9.xml");
    try {
        decoding.take();
        FAIL() << "a missing atlas decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("atlas-9.xml"), std::string::npos) << e.what();
    }
}

TEST_F(AtlasDecodingTest, LettingGoOfAHeldDecodingWaitsForNothingAndItsThreadEndsLater) {
    support::DecoderGate gate;
    // The delayed opening is only a backstop: if the destructor did wait, the test would fail
    // after ten seconds and not hang.
    gate.openLater(std::chrono::seconds(10));
    {
        AtlasDecoding decoding(xml(), "textures-test/1x/atlas-0.xml");
        ASSERT_TRUE(gate.waitHeld(1));
        EXPECT_FALSE(decoding.ready());
    }
    EXPECT_FALSE(gate.openedLate()) << "the destructor waited for the held decoding";
    EXPECT_EQ(AtlasDecoding::running(), 1);
    gate.open();
    EXPECT_TRUE(support::DecoderGate::waitDecodersEnded());
}

} // namespace
