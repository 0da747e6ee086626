// The generator's parts: packer, names, pixel font, synthesiser.
#include "Atlas.h"
#include "AtlasPacker.h"
#include "PixelFont.h"
#include "Synth.h"
#include "Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace assetgen;

namespace {

// Checks a packing against its input: places[i] belongs to items[i], and since a placement holds
// only page and position, the sizes come from items. The checks cover page size, bounds and
// overlap, so callers need only supply the cases.
void expectValidPacking(const std::vector<PackItem>& items, const PackResult& r, int maxSide) {
    ASSERT_EQ(r.places.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Placement& p = r.places[i];
        // The cast turns a page of -1 into a huge number, so one comparison refuses both ends.
        // Fatal, because the page is used as an index next.
        ASSERT_LT(static_cast<std::size_t>(p.page), r.pageSizes.size());
        auto [pw, ph] = r.pageSizes[static_cast<std::size_t>(p.page)];
        EXPECT_LE(pw, maxSide);
        EXPECT_LE(ph, maxSide);
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + items[i].w <= pw && p.y + items[i].h <= ph) << "item " << i;
        // Starts at i + 1, so each pair is compared once.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Placement& q = r.places[j];
            if (p.page != q.page)
                continue;
            // Apart on one axis is enough, and touching edges count as apart, so no gap between
            // items is demanded.
            bool apart = p.x + items[i].w <= q.x || q.x + items[j].w <= p.x || p.y + items[i].h <= q.y ||
                         q.y + items[j].h <= p.y;
            EXPECT_TRUE(apart) << "items " << i << " and " << j << " overlap";
        }
    }
}

} // namespace

TEST(AtlasPacker, PacksMixedSizesWithoutOverlapAndDeterministically) {
    struct Case {
        const char* what;
        int count, minSide, maxItem, maxSide;
    };
    // The sizes force different situations. Sixty items of at least 100 by 100 cover 600,000
    // pixels or more against 262,144 on a 512 page, so three pages are the minimum; five items of
    // 512 by 512 need a page each.
    const Case cases[] = {
        {"many small", 400, 4, 40, 256},
        {"mixed", 150, 10, 300, 1024},
        {"needs several pages", 60, 100, 400, 512},
        {"items as big as a page", 5, 512, 512, 512},
    };
    for (const Case& c : cases) {
        // A fixed seed, set anew for each case, so a failure can be repeated and a case does not
        // depend on those before it.
        std::mt19937 gen(1234);
        std::uniform_int_distribution<int> side(c.minSide, c.maxItem);
        std::vector<PackItem> items;
        std::vector<std::string> names;
        for (int i = 0; i < c.count; ++i) {
            items.push_back({side(gen), side(gen)});
            names.push_back("t" + std::to_string(i));
        }
        PackResult a = packAtlas(items, names, c.maxSide);
        SCOPED_TRACE(c.what);
        expectValidPacking(items, a, c.maxSide);
        // The same input packed again has to give the same pages and positions, or the generated
        // files would change from run to run.
        PackResult b = packAtlas(items, names, c.maxSide);
        ASSERT_EQ(a.pageSizes, b.pageSizes);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_TRUE(a.places[i].page == b.places[i].page && a.places[i].x == b.places[i].x &&
                        a.places[i].y == b.places[i].y);
    }
}

// The second item is 1025 wide, one pixel over the limit, and the error has to carry its name so
// that the texture can be found.
TEST(AtlasPacker, RejectsATextureLargerThanAPageByName) {
    try {
        packAtlas({{10, 10}, {1025, 20}}, {"small", "huge-one"}, 1024);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and is reported by googletest as a failure.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("huge-one"), std::string::npos) << e.what();
    }
}

TEST(AtlasNames, XmlEscapingAndFrameNumbering) {
    // The last pair holds all five characters XML reserves. The ampersand is the delicate one:
    // replaced after the others, it would escape the entities already written a second time.
    const std::pair<std::string, std::string> cases[] = {
        {"winda kosz", "winda kosz"},
        {"explosion/Explosion0001", "explosion/Explosion0001"},
        {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(xmlEscape(in), out);

    AtlasFolder f{"textures-test", {}};
    // The drawing function stays empty because only the names are looked at.
    f.addFrames("pilot/pilot-walk-left-", 12, 10, 20, [](cairo_t*, int, int) {});
    ASSERT_EQ(f.textures.size(), 12u);
    EXPECT_EQ(f.textures.front().name, "pilot/pilot-walk-left-0001");
    EXPECT_EQ(f.textures.back().name, "pilot/pilot-walk-left-0012");
    // The four-digit padding makes text order equal number order; without it frame 10 would sort
    // before frame 2.
    for (std::size_t i = 1; i < f.textures.size(); ++i)
        EXPECT_LT(f.textures[i - 1].name, f.textures[i].name) << "name order must be play order";
}

TEST(AtlasNames, TwoXPixelsAreExactlyTwiceOneXEvenForTinyTextures) {
    // The expected 1x size is the size times res, halved, in whole pixels and at least 1: 1718 *
    // 0.4 / 2 is 343.6 and gives 344, and 1 * 0.1 / 2 is 0.05 and gives 1.
    const struct {
        double w, h, res;
        int w1, h1;
    } cases[] = {
        {10, 40, 2.0, 10, 40}, {1, 1, 0.1, 1, 1}, {1718, 900, 0.4, 344, 180}, {148, 148, 1.0, 74, 74}};
    for (const auto& c : cases) {
        Texture t{"t", c.w, c.h, c.res, [](cairo_t*) {}};
        EXPECT_EQ(t.width1x(), c.w1);
        EXPECT_EQ(t.height1x(), c.h1);
        // The 2x size has to come from the rounded 1x size: 2 * 344 is 688, whereas 1718 * 0.4
        // taken directly would give 687.
        cairo_surface_t* s = renderTexture(t, 2);
        EXPECT_EQ(cairo_image_surface_get_width(s), 2 * c.w1);
        EXPECT_EQ(cairo_image_surface_get_height(s), 2 * c.h1);
        cairo_surface_destroy(s);
    }
}

TEST(PixelFont, GlyphsCoverAsciiAndTheCounterFaceIsOneColumnWider) {
    const PixelFont& regular = regularFont();
    const PixelFont& bold = boldFont();
    for (int c = 32; c <= 126; ++c) {
        EXPECT_EQ(regular.glyph(c).code, c);
        EXPECT_EQ(static_cast<int>(regular.glyph(c).rows.size()), PixelFont::kRows) << c;
        EXPECT_EQ(bold.glyph(c).width, regular.glyph(c).width + 1) << c;
        bool any = false;
        for (int r = 0; r < PixelFont::kRows; ++r)
            for (int x = 0; x < regular.glyph(c).width; ++x)
                any = any || regular.glyph(c).on(x, r);
        // Works both ways: each glyph but the space needs at least one lit pixel, and the space
        // must have none.
        EXPECT_EQ(any, c != ' ') << "glyph " << c;
    }
    EXPECT_EQ(regular.textColumns(""), 0);
    // One blank column stands between glyphs and none after the last, so two glyphs of five
    // columns would give 11.
    EXPECT_EQ(regular.textColumns("AB"), regular.glyph('A').width + 1 + regular.glyph('B').width);
    EXPECT_EQ(regular.glyph(200).code, '?') << "codes outside ASCII draw as '?'";
}

TEST(Synth, WrappedTailsContinueAtTheLoopStart) {
    Buffer loop(kRate / 2, 0.0f); // 0.5 s
    Tone t;
    t.f0 = t.f1 = 440;
    t.dur = 0.3;
    t.attack = 0.001;
    t.release = 0.001;
    addTone(loop, 0.4, t, true); // runs 0.2 s past the end
    // The note sounds from 0.4 s to 0.7 s in a buffer of 0.5 s, so its last 0.2 s land at the
    // start. The first tenth of a second lies wholly inside that part.
    double head = 0;
    for (int i = 0; i < kRate / 10; ++i)
        head += std::abs(loop[static_cast<std::size_t>(i)]);
    EXPECT_GT(head, 100.0) << "the wrapped part of the note must sound at the start";

    // Without wrapping the tail is dropped. The comparison with zero can be exact because nothing
    // may be added to these samples at all.
    Buffer once(kRate / 2, 0.0f);
    addTone(once, 0.4, t, false);
    for (int i = 0; i < kRate / 10; ++i)
        ASSERT_EQ(once[static_cast<std::size_t>(i)], 0.0f);
}

TEST(Synth, LevellingNeverPassesThePeakAndWavHeaderMatchesTheData) {
    Buffer b(1000, 0.0f);
    b[10] = 4.0f; // one spike: loudness would need a huge gain
    levelTo(b, 0.5, 0.9);
    float peak = 0;
    for (float v : b)
        peak = std::max(peak, std::abs(v));
    // The spike has to come down from 4.0 to 0.9, a gain of 0.225, so the peak limit decides and
    // not the loudness target.
    EXPECT_NEAR(peak, 0.9f, 1e-5);

    const auto path = std::filesystem::temp_directory_path() / "assetgen-synth-test.wav";
    writeWav(path.string(), b);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes(std::istreambuf_iterator<char>(in), {});
    // A 44-byte header and two bytes a sample: 1000 samples make 2044 bytes. Fatal, because fixed
    // offsets are read next.
    ASSERT_EQ(bytes.size(), 44u + 2 * b.size());
    // WAV stores numbers with the lowest byte first: 44 AC 00 00 is 44100. The sample rate stands
    // at byte 24, the channel count at 22 and the data size at 40.
    auto u32 = [&](std::size_t o) {
        return bytes[o] | (bytes[o + 1] << 8) | (bytes[o + 2] << 16) | (bytes[o + 3] << 24);
    };
    EXPECT_EQ(u32(24), 44100);
    EXPECT_EQ(bytes[22], 1) << "mono";
    EXPECT_EQ(u32(40), static_cast<int>(2 * b.size()));
    std::filesystem::remove(path);
}
