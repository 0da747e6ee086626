/*
 * Checks the way from an atlas description to textures. parseText turns XML into regions in file
 * order, makeTextures cuts them out of a page whose pixel size it is given, and PixelImage reads
 * the picture for such a page. Errors start with the label passed by the caller and not with the
 * path on disk, so they name the file as the install folder knows it. The pages live on a counting
 * backend, so no graphics device is needed.
 */
#include "engine/assets/TextureAtlas.h"
#include "engine/render/Texture.h"

#include "engine/assets/AssetFixture.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::TextureAtlas;

namespace {

// Supplies a valid root with an image path, so a case built with it can fail only because of its
// body.
std::string atlas(const std::string& body) {
    return "<TextureAtlas imagePath=\"atlas-0.png\">" + body + "</TextureAtlas>";
}

// The second region was trimmed: its 10x12 pixels belong in a 16x20 picture, and the negative
// frame offsets -3 and -4 say that they start 3 from the left and 4 from the top. Without frame
// attributes the frame stays empty, which marks a region that was not trimmed.
TEST(TextureAtlasTest, ParsesRegionsAndTrimFramesInFileOrder) {
    const auto a = TextureAtlas::parseText(
        atlas(
            R"(<SubTexture name="pilot/pilot-stand-left" x="1" y="2" width="30" height="40"/>)"
            R"(<SubTexture name="winda kosz" x="32" y="0" width="10" height="12" frameX="-3" frameY="-4" frameWidth="16" frameHeight="20"/>)"),
        "textures-test/1x/atlas-0.xml");
    EXPECT_EQ(a.imagePath(), "atlas-0.png");
    ASSERT_EQ(a.regions().size(), 2u);
    EXPECT_EQ(a.regions()[0].name, "pilot/pilot-stand-left");
    EXPECT_EQ(a.regions()[0].region, Rect(1, 2, 30, 40));
    EXPECT_TRUE(a.regions()[0].frame.isEmpty());
    EXPECT_EQ(a.regions()[1].name, "winda kosz");
    EXPECT_EQ(a.regions()[1].frame, Rect(-3, -4, 16, 20));
}

struct BadAtlas {
    const char* what;
    std::string xml;
    const char* message; ///< expected part of the error
};

// GoogleTest finds this by its name and argument type and uses it to describe a parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const BadAtlas& c, std::ostream* os) {
    *os << c.what;
}

class TextureAtlasErrors : public ::testing::TestWithParam<BadAtlas> {};

TEST_P(TextureAtlasErrors, NameTheFileAndTheItem) {
    const BadAtlas& c = GetParam();
    try {
        TextureAtlas::parseText(c.xml, "textures-global/2x/atlas-0.xml");
        FAIL() << c.what << ": no error";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the label.
        EXPECT_EQ(msg.rfind("textures-global/2x/atlas-0.xml: ", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
    }
}

// Some cases are easy to misread. In "1O" the second character is the letter O, so a parser that
// stopped at the first non-digit would accept it as 1. A region without a name is reported by its
// position, counted from 1. A single frame attribute makes the others required, so frameX alone is
// an error and not an untrimmed region.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureAtlasErrors,
    ::testing::Values(
        BadAtlas{"truncated", "<TextureAtlas imagePath=\"a.png\"><SubTexture name=\"x\"", "bad XML"},
        BadAtlas{"not XML", "PNG\x89 garbage", "bad XML"},
        BadAtlas{"wrong root", "<font/>", "no <TextureAtlas> element"},
        BadAtlas{"no image path", "<TextureAtlas></TextureAtlas>", "imagePath"},
        BadAtlas{"missing width", atlas(R"(<SubTexture name="x" x="0" y="0" height="4"/>)"),
                 "no attribute 'width' in SubTexture 'x'"},
        BadAtlas{"not a number", atlas(R"(<SubTexture name="ship" x="1O" y="0" width="4" height="4"/>)"),
                 "bad value '1O' of attribute 'x' in SubTexture 'ship'"},
        BadAtlas{"no name", atlas(R"(<SubTexture x="0" y="0" width="4" height="4"/>)"),
                 "SubTexture #1 has no attribute 'name'"},
        BadAtlas{"empty rect", atlas(R"(<SubTexture name="flat" x="0" y="0" width="4" height="0"/>)"),
                 "empty or negative rectangle in SubTexture 'flat'"},
        BadAtlas{"half a frame",
                 atlas(R"(<SubTexture name="t" x="0" y="0" width="4" height="4" frameX="-1"/>)"),
                 "no attribute 'frameWidth' in SubTexture 't'"},
        BadAtlas{
            "duplicate",
            atlas(
                R"(<SubTexture name="d" x="0" y="0" width="4" height="4"/><SubTexture name="d" x="4" y="0" width="4" height="4"/>)"),
            "duplicate SubTexture 'd'"}));

TEST(TextureAtlasTest, MissingFileNamesIt) {
    try {
        TextureAtlas::parse("/nonexistent/atlas-9.xml", "textures-earth/1x/atlas-9.xml");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "textures-earth/1x/atlas-9.xml: no such file");
    }
}

// The region starts at x 8 and is 10 wide, so it would end at 18 on a page of 16. The page size is
// known only to makeTextures, so parsing the same text succeeds.
TEST(TextureAtlasTest, RegionOutsideThePageIsAnError) {
    auto backend = std::make_shared<enginetest::CountingRenderBackend>();
    std::vector<std::uint8_t> px(16 * 16 * 4, 255);
    auto page = engine::Texture::fromPixels(backend, 16, 16, px.data());
    const auto a = TextureAtlas::parseText(
        atlas(R"(<SubTexture name="big" x="8" y="0" width="10" height="4"/>)"), "textures-x/1x/atlas-0.xml");
    // EXPECT_THROW checks only the type of the exception. The inner catch checks the message and
    // throws again, so both are covered by one call.
    EXPECT_THROW(
        {
            try {
                a.makeTextures(page, 16, 16);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("SubTexture 'big' lies outside the 16x16 page"),
                          std::string::npos);
                throw;
            }
        },
        std::runtime_error);
}

// At scale 2 the 20x10 region measures 10x5 points. The trimmed one takes its size from the 14x16
// frame, giving 7x8, and not from its 10x10 pixels, so trimming does not change the layout.
TEST(TextureAtlasTest, SubTexturesHaveSizesInPointsAtTheScale) {
    auto backend = std::make_shared<enginetest::CountingRenderBackend>();
    std::vector<std::uint8_t> px(64 * 64 * 4, 255);
    auto page = engine::Texture::fromPixels(backend, 64, 64, px.data(), 2.f);
    const auto a = TextureAtlas::parseText(
        atlas(
            R"(<SubTexture name="a" x="0" y="0" width="20" height="10"/>)"
            R"(<SubTexture name="b" x="20" y="0" width="10" height="10" frameX="-2" frameY="-2" frameWidth="14" frameHeight="16"/>)"),
        "t");
    const auto textures = a.makeTextures(page, 64, 64);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_FLOAT_EQ(textures[0].second->width(), 10.f);
    EXPECT_FLOAT_EQ(textures[0].second->height(), 5.f);
    EXPECT_FLOAT_EQ(textures[1].second->width(), 7.f); // the untrimmed frame
    EXPECT_FLOAT_EQ(textures[1].second->height(), 8.f);
}

TEST(PixelImageTest, DamagedAndMissingPngNameTheFile) {
    enginetest::TempInstall dir;
    dir.writeText("textures-global/2x/atlas-0.png", "not a png at all");
    try {
        engine::PixelImage::load(dir.root / "textures-global/2x/atlas-0.png",
                                 "textures-global/2x/atlas-0.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("textures-global/2x/atlas-0.png: cannot decode image", 0), 0u)
            << e.what();
    }
    EXPECT_THROW(engine::PixelImage::load(dir.root / "nope.png", "nope.png"), std::runtime_error);
}

// The four bytes of the colour all differ, so a swap of channels on the way out or back would
// show. Pixel (2, 1) is the last one of the 3x2 picture, at index 1 * 3 + 2 = 5.
TEST(PixelImageTest, PngRoundTripKeepsPixels) {
    enginetest::TempInstall dir;
    dir.writePng("a.png", 3, 2, 0x11223344);
    const auto img = engine::PixelImage::load(dir.root / "a.png");
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.pixel(2, 1), 0x11223344u);
}

} // namespace
