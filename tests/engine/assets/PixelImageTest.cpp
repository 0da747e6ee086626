// Pictures decoded ahead on threads of their own: the later decode of the same bytes takes them.
#include "engine/assets/PixelImage.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// PNG bytes of a w x h picture whose every pixel differs with `seed`.
std::vector<unsigned char> pngBytes(int w, int h, int seed) {
    // The bytes step by 7 modulo 251 and the seed shifts the start: seed 0 begins 0, 7, 14 and
    // seed 1 begins 31, 38, 45. Pictures with different seeds therefore cannot be mistaken for
    // each other.
    engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>((i * 7 + std::size_t(seed) * 31) % 251);
    support::TempDir dir("pixel-image");
    image.savePng(dir / "p.png");
    std::ifstream in(dir / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures decoded ahead are kept in a store shared by the whole process. Emptying it after each
// test keeps leftovers from being taken by the next one.
class PixelImageAheadTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PixelImage::dropDecodedAhead(); }
};

// Widths 64 to 67 and different seeds make a mixed-up result show in both size and pixels. The
// pictures are asked for in the reverse of the order in which they were started, so results must
// be found by their bytes and not by their turn.
TEST_F(PixelImageAheadTest, PicturesDecodedAheadMatchTheirPlainDecodeInAnyOrder) {
    std::vector<std::vector<unsigned char>> pngs;
    for (int i = 0; i < 4; ++i)
        pngs.push_back(pngBytes(64 + i, 32, i));
    for (const auto& png : pngs)
        engine::PixelImage::decodeAhead(png.data(), png.size());
    engine::PixelImage::decodeAhead(pngs[0].data(), pngs[0].size()); // started once only
    for (int i = 3; i >= 0; --i) {
        const auto& png = pngs[std::size_t(i)];
        const auto plain = engine::PixelImage::decodeNow(png.data(), png.size(), "plain");
        const auto ahead = engine::PixelImage::decode(png.data(), png.size(), "ahead");
        EXPECT_EQ(ahead.width, 64 + i);
        EXPECT_EQ(ahead.height, 32);
        EXPECT_EQ(ahead.rgba, plain.rgba) << i;
        // Taken once: the next decode of the same bytes decodes them again, to the same pixels.
        EXPECT_EQ(engine::PixelImage::decode(png.data(), png.size(), "again").rgba, plain.rgba) << i;
    }
}

// decodeAhead gets no label and reports no failure. The error has to wait for the decode call that
// asks for the same bytes, since only that call knows which name belongs in the message.
TEST_F(PixelImageAheadTest, DamagedBytesDecodedAheadFailWithTheLabelOfTheDecodeThatAsks) {
    auto png = pngBytes(16, 16, 5);
    png.resize(png.size() / 2);
    engine::PixelImage::decodeAhead(png.data(), png.size());
    try {
        engine::PixelImage::decode(png.data(), png.size(), "builtin/broken.png");
        FAIL() << "a damaged picture decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("builtin/broken.png: cannot decode image"), std::string::npos)
            << e.what();
    }
    // Empty input is an error when a picture is demanded, but decodeAhead ignores it, as there is
    // no one to tell.
    EXPECT_THROW(engine::PixelImage::decode(nullptr, 0, "builtin/none.png"), std::runtime_error);
    engine::PixelImage::decodeAhead(nullptr, 0); // nothing to start
}

TEST_F(PixelImageAheadTest, DroppedPicturesAreDecodedAgainWhenAsked) {
    const auto png = pngBytes(40, 20, 9);
    const auto plain = engine::PixelImage::decodeNow(png.data(), png.size(), "plain");
    engine::PixelImage::decodeAhead(png.data(), png.size());
    // Nothing waits for the decoding started above, so the drop may come while it is still
    // running. The decode below must give the right pixels either way.
    engine::PixelImage::dropDecodedAhead();
    EXPECT_EQ(engine::PixelImage::decode(png.data(), png.size(), "after drop").rgba, plain.rgba);
}

} // namespace
