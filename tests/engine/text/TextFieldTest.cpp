// Bitmap fonts and text fields: parsing, damaged files, layout, alignment, late registration.
#include "engine/text/TextField.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace {

// A 10-point face: 'A' and 'B' advance 10, space 5, the pair "AB" kerns by -2.
const char* kFontXml = R"(<?xml version="1.0"?>
<font>
  <info face="Pixel" size="10"/>
  <common lineHeight="12" base="10" scaleW="64" scaleH="64" pages="1"/>
  <pages><page id="0" file="pixel.png"/></pages>
  <chars count="3">
    <char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="1" xadvance="10" page="0"/>
    <char id="66" x="10" y="0" width="8" height="10" xoffset="1" yoffset="1" xadvance="10" page="0"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5" page="0"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-2"/></kernings>
</font>)";

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

std::string errorOf(const std::string& xml, std::shared_ptr<Texture> page) {
    try {
        BitmapFont::fromXml(xml, std::move(page), "fonts/pixel.xml");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

class TextFixture : public ::testing::Test {
protected:
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>(200, 100);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200.f, 100.f);
    RenderSupport support{*backend};
    std::vector<std::string> log;

    void SetUp() override {
        Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        TextField::unregisterBitmapFont("Pixel");
        TextField::unregisterBitmapFont("Other");
        Log::setSink({});
    }
    std::shared_ptr<Texture> page(float scale = 1.f) {
        std::vector<std::uint8_t> px(64 * 64 * 4, 255);
        return Texture::fromPixels(backend, 64, 64, px.data(), scale);
    }
    std::shared_ptr<BitmapFont> font(float scale = 1.f) {
        return BitmapFont::fromXml(kFontXml, page(scale), "pixel.xml");
    }
    std::shared_ptr<TextField> field(float w, float h, const std::string& text, float size = 10.f) {
        auto f = std::make_shared<TextField>(w, h, text, "Pixel", size);
        stage->addChild(f);
        return f;
    }
    const std::vector<NullRenderBackend::Recorded>& frame() {
        support.renderFrame(*stage);
        return backend->lastFrame();
    }
};

} // namespace

TEST_F(TextFixture, ParsesGlyphsKerningAndScale) {
    auto f = font();
    EXPECT_EQ(f->face(), "Pixel");
    EXPECT_FLOAT_EQ(f->size(), 10.f);
    EXPECT_FLOAT_EQ(f->lineHeight(), 12.f);
    EXPECT_FLOAT_EQ(f->baseline(), 10.f);
    EXPECT_EQ(f->numChars(), 3u);
    const BitmapChar* b = f->getChar('B');
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->xAdvance, 10.f);
    ASSERT_NE(b->texture, nullptr);
    EXPECT_EQ(b->texture->region(), (Rect{10.f, 0.f, 8.f, 10.f}));
    EXPECT_EQ(f->getChar(' ')->texture, nullptr) << "a glyph without pixels has no texture";
    EXPECT_EQ(f->getChar('?'), nullptr);
    EXPECT_FLOAT_EQ(f->kerning('A', 'B'), -2.f);
    EXPECT_FLOAT_EQ(f->kerning('B', 'A'), 0.f);

    auto twice = font(2.f); // a 2x page: every value halves into points
    EXPECT_FLOAT_EQ(twice->size(), 5.f);
    EXPECT_FLOAT_EQ(twice->getChar('A')->width, 4.f);
    EXPECT_FLOAT_EQ(twice->kerning('A', 'B'), -1.f);
}

TEST_F(TextFixture, DamagedFilesNameTheFileAndTheItem) {
    struct Case {
        std::string xml;
        std::string expected;
    };
    const std::string xml = kFontXml;
    const std::vector<Case> cases{
        {xml.substr(0, xml.size() / 2), "fonts/pixel.xml: XML error at offset"},
        {"<glyphs/>", "fonts/pixel.xml: no <font> element"},
        {replaced(xml, "lineHeight=\"12\"", ""), "fonts/pixel.xml: <common>: no attribute \"lineHeight\""},
        {replaced(
             xml,
             "width=\"8\" height=\"10\" xoffset=\"1\" yoffset=\"1\" xadvance=\"10\" page=\"0\"/>\n    <char "
             "id=\"66\"",
             "height=\"10\" xoffset=\"1\" yoffset=\"1\" xadvance=\"10\" page=\"0\"/>\n    <char id=\"66\""),
         "fonts/pixel.xml: char 65: no attribute \"width\""},
        {replaced(xml, "xadvance=\"10\"", "xadvance=\"ten\""),
         "fonts/pixel.xml: char 65: attribute \"xadvance\" is not a number: \"ten\""},
        {replaced(xml, "x=\"10\" y=\"0\"", "x=\"60\" y=\"0\""),
         "fonts/pixel.xml: char 66: rectangle lies outside the page"},
        {replaced(xml, "id=\"32\"", "id=\"65\""), "fonts/pixel.xml: char 65: defined twice"},
        {replaced(xml, "face=\"Pixel\"", ""), "fonts/pixel.xml: <info> has no face name"},
    };
    for (const Case& c : cases) {
        const std::string err = errorOf(c.xml, page());
        EXPECT_EQ(err.rfind(c.expected, 0), 0u) << "got: " << err;
    }
    EXPECT_EQ(errorOf(xml, nullptr), "fonts/pixel.xml: no page texture");
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float x, y; // top-left of the first glyph
};

class TextAlign : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheTextInItsBox) {
    TextField::registerBitmapFont(font());
    auto f = field(100.f, 50.f, "AB"); // 18 wide ("AB" kerns), one 12-high line
    f->setHAlign(GetParam().h);
    f->setVAlign(GetParam().v);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].command.corners[0].x, GetParam().x);
    EXPECT_FLOAT_EQ(cmds[0].command.corners[0].y, GetParam().y);
    EXPECT_FLOAT_EQ(cmds[1].command.corners[0].x, GetParam().x + 8.f) << "kerning pulls B closer";
}

INSTANTIATE_TEST_SUITE_P(Text, TextAlign,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 1.f, 1.f},
                                           AlignCase{HAlign::Center, VAlign::Top, 42.f, 1.f},
                                           AlignCase{HAlign::Right, VAlign::Top, 83.f, 1.f},
                                           AlignCase{HAlign::Left, VAlign::Center, 1.f, 20.f},
                                           AlignCase{HAlign::Center, VAlign::Center, 42.f, 20.f},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 83.f, 39.f}));

TEST_F(TextFixture, SizeScalesTheGlyphsAndColourTintsThem) {
    TextField::registerBitmapFont(font());
    auto f = field(200.f, 100.f, "A", 15.f); // fractional scale 1.5
    f->setHAlign(HAlign::Left);
    f->setVAlign(VAlign::Top);
    f->setColor(0x3366FF);
    f->setAlpha(0.5f);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& c = cmds[0].command;
    EXPECT_FLOAT_EQ(c.corners[0].x, 1.5f);
    EXPECT_FLOAT_EQ(c.corners[3].x, 13.5f);
    EXPECT_FLOAT_EQ(c.corners[3].y, 16.5f);
    EXPECT_EQ(c.color, 0x3366FFu);
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    EXPECT_FLOAT_EQ(f->width(), 200.f) << "bounds are the box";
}

TEST_F(TextFixture, WrapsAtSpacesInsideLongWordsAndDropsLinesBelowTheBox) {
    TextField::registerBitmapFont(font());
    auto f = field(25.f, 100.f, "AA AA");
    f->setHAlign(HAlign::Left);
    f->setVAlign(VAlign::Top);
    EXPECT_EQ(f->numLines(), 2);
    auto cmds = frame();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_FLOAT_EQ(cmds[2].command.corners[0].x, 1.f) << "the second line starts at the left";
    EXPECT_FLOAT_EQ(cmds[2].command.corners[0].y, 13.f);

    f->setText("AAAA"); // no space: breaks inside the word
    EXPECT_EQ(f->numLines(), 2);
    f->setText("A\nB\nA");
    EXPECT_EQ(f->numLines(), 3);
    f->setBoxSize(25.f, 20.f); // room for one 12-high line only
    EXPECT_EQ(f->numLines(), 1);
    f->setBoxSize(25.f, 5.f);
    EXPECT_EQ(f->numLines(), 1) << "the first line always shows";
    f->setWordWrap(false);
    f->setBoxSize(25.f, 100.f);
    f->setText("AAAA");
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_FLOAT_EQ(f->textBounds().width, 40.f);
}

TEST_F(TextFixture, AutoSizeAndAutoScale) {
    TextField::registerBitmapFont(font());
    auto f = field(10.f, 10.f, "AB A");
    f->setAutoSize(TextAutoSize::Both);
    EXPECT_FLOAT_EQ(f->boxWidth(), 33.f); // 18 + 5 + 10
    EXPECT_FLOAT_EQ(f->boxHeight(), 12.f);
    EXPECT_FLOAT_EQ(f->width(), 33.f);

    auto g = field(30.f, 12.f, "AAAA");
    g->setAutoScale(true);
    g->setWordWrap(false);
    g->setHAlign(HAlign::Left);
    EXPECT_LE(g->textBounds().width, 30.f);
    EXPECT_FLOAT_EQ(g->textBounds().width, 28.f) << "shrunk to 7 points: 4 x 7";
}

// A pixel font (here one design pixel = 2 of the file's points) keeps its pixels at least one
// point wide however small the size; the glyph bounds are the drawn quads, not the advances.
TEST_F(TextFixture, APixelFontNeverDrawsAPixelBelowOnePointAndGlyphBoundsAreTheQuads) {
    const std::string xml = replaced(kFontXml, R"(size="10")", R"(size="10" pixel="2")");
    TextField::registerBitmapFont(BitmapFont::fromXml(xml, page(), "pixel.xml"));
    auto f = field(200.f, 100.f, "AB", 10.f);
    f->setHAlign(HAlign::Left);
    f->setVAlign(VAlign::Top);
    const Rect g = f->glyphBounds();
    EXPECT_FLOAT_EQ(g.x, 1.f) << "the first glyph's x offset";
    EXPECT_FLOAT_EQ(g.y, 1.f);
    EXPECT_FLOAT_EQ(g.width, 16.f) << "A from 1 to 9, B (advance 10, kern -2, offset 1) from 9 to 17";
    EXPECT_FLOAT_EQ(g.height, 10.f);

    f->setFontSize(2.f); // a design pixel of 0.4 points: held at 1 point, scale 0.5
    EXPECT_FLOAT_EQ(f->glyphBounds().height, 5.f);
    f->setFontSize(8.f); // 1.6 points: as asked
    EXPECT_FLOAT_EQ(f->glyphBounds().height, 8.f);
    f->setText("");
    EXPECT_FLOAT_EQ(f->glyphBounds().width, 0.f);
}

TEST_F(TextFixture, TheFaceIsLookedUpWhenTheTextIsLaidOut) {
    auto f = field(100.f, 50.f, "AB"); // made before its font exists
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());
    ASSERT_EQ(log.size(), 1u) << "one line for the unknown face, not one per frame";
    EXPECT_NE(log[0].find("\"Pixel\""), std::string::npos);
    TextField::registerBitmapFont(font());
    EXPECT_EQ(frame().size(), 2u);

    // Registering under another name, then switching the field to it.
    TextField::registerBitmapFont(font(), "Other");
    f->setFontName("Other");
    f->setText("A");
    EXPECT_EQ(frame().size(), 1u);
    EXPECT_EQ(TextField::getBitmapFont("Other")->face(), "Pixel");
}

TEST_F(TextFixture, MissingGlyphsAreSkippedWithOneLogLine) {
    TextField::registerBitmapFont(font());
    auto f = field(100.f, 50.f, "A?B?");
    f->setHAlign(HAlign::Left);
    const auto& cmds = frame();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[1].command.corners[0].x, 9.f)
        << "a missing glyph takes no room (A and B still kern)";
    EXPECT_EQ(log.size(), 1u);
    f->setText("\xE2\x82\xAC A"); // UTF-8 euro sign: one code point, not three
    frame();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("8364"), std::string::npos);
}

namespace {

/// Top-left corners of the quads drawn for `f`'s text, in order.
std::vector<Point> cornersOf(const std::vector<NullRenderBackend::Recorded>& cmds) {
    std::vector<Point> out;
    for (const auto& c : cmds)
        out.push_back(Point{c.command.corners[0].x, c.command.corners[0].y});
    return out;
}

} // namespace

// A field keeps its lists' room between texts: each text, laid out after a longer one (more
// glyphs, more lines) or a shorter one, draws exactly what a fresh field of that text draws.
TEST_F(TextFixture, AReusedFieldLaysOutEachTextAsAFreshOne) {
    TextField::registerBitmapFont(font());
    const std::vector<std::string> texts{
        "AB",
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA BBBBBBBBBBBBBBBBBBBB", // past the first room
        "A",
        "AB A\nB\nBA",
        "",
        "BBBBBBBBB",
    };
    auto reused = field(60.f, 100.f, texts[0]);
    reused->setHAlign(HAlign::Left);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        reused->setText(text);
        const std::vector<Point> drawn = cornersOf(frame());
        const int lines = reused->numLines();
        const Rect bounds = reused->textBounds();
        reused->removeFromParent();

        auto fresh = field(60.f, 100.f, text);
        fresh->setHAlign(HAlign::Left);
        const std::vector<Point> expected = cornersOf(frame());
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << "glyph " << i;
            EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << "glyph " << i;
        }
        EXPECT_EQ(lines, fresh->numLines());
        EXPECT_EQ(bounds, fresh->textBounds());
        fresh->removeFromParent();
        stage->addChild(reused);
    }
}

// A score counter's field in play: its first layout and every change after it (longer or
// shorter) find the room the field took when it was made; a longer caption grows the lists once
// and they keep that room. Only the layouts are counted (a long text's own copy allocates).
TEST_F(TextFixture, AChangingScoreLaysOutWithoutAllocating) {
    TextField::registerBitmapFont(font());
    auto f = std::make_shared<TextField>(500.f, 50.f, "", "Pixel", 10.f);
    auto allocationsLayingOut = [&f](const std::string& text) {
        f->setText(text);
        const std::size_t before = support::allocationCount();
        EXPECT_EQ(f->numLines(), 1) << text;
        return support::allocationCount() - before;
    };
    // Scores in a two-glyph font: A and B stand for digits.
    const std::vector<std::string> scores{"A", "BA", "BAA", "BBAA", "ABBAA", "BBBBBB", "BAAAAAA", "AB", "B"};
    const std::string caption = "AAAAAAAAAA BBBBBBBBBB AAAAAAAAAA BBBBBBBBBB";

    std::size_t made = 0;
    for (const std::string& score : scores)
        made += allocationsLayingOut(score);
    EXPECT_EQ(made, 0u) << "scores laid out in the room taken when the field was made";

    EXPECT_GT(allocationsLayingOut(caption), 0u) << "a caption past the first room grows the lists";
    made = 0;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& score : scores)
            made += allocationsLayingOut(score);
        made += allocationsLayingOut(caption);
    }
    EXPECT_EQ(made, 0u) << "the room is kept after the longer caption";
}

// A title set in play is copied into the room the field keeps: once the room holds the longest
// text, setting any text (a literal, a string, part of a longer buffer) allocates nothing, and
// the field shows exactly what was given.
TEST_F(TextFixture, SetTextCopiesIntoTheKeptRoomWithoutAllocating) {
    auto f = std::make_shared<TextField>(500.f, 50.f, "", "Pixel", 10.f);
    f->reserveText(32);
    const std::string buffer = "PLANET NOT AVAILABLE|JACKPOT: SCORE X 2";
    const std::string kept = "JACKPOT COMPLETE";
    struct Case {
        std::string_view text;
        const char* what;
    };
    const Case cases[] = {
        {"PLANET NOT AVAILABLE", "a literal past the short-string room"},
        {std::string_view(buffer).substr(0, 20), "the front of a longer buffer (no terminator)"},
        {std::string_view(buffer).substr(21), "the back of a longer buffer"},
        {kept, "a kept string"},
        {"X2", "a short text"},
        {"", "no text"},
        {"AAAAAAAAAABBBBBBBBBBAAAAAAAAAABB", "a text as long as the room"},
    };
    for (const Case& c : cases) {
        const std::size_t before = support::allocationCount();
        f->setText(c.text);
        EXPECT_EQ(support::allocationCount() - before, 0u) << c.what;
        EXPECT_EQ(f->text(), c.text) << c.what;
    }
}

// Without room taken beforehand, a long text's first copy makes the room and later ones (no
// longer) reuse it; setting the text shown already changes nothing.
TEST_F(TextFixture, ALongTextMakesTheRoomOnceAndSameTextKeepsTheLayout) {
    TextField::registerBitmapFont(font());
    auto f = std::make_shared<TextField>(500.f, 50.f, "", "Pixel", 10.f);
    std::size_t before = support::allocationCount();
    f->setText("AAAAAAAAAA BBBBBBBBBB");
    EXPECT_GT(support::allocationCount() - before, 0u) << "past the short-string room the first time";
    before = support::allocationCount();
    f->setText("BBBBBBBBBB AAAAAAAAAA");
    f->setText("AB");
    f->setText("AAAAAAAAAA AAAAAAAAAA");
    EXPECT_EQ(support::allocationCount() - before, 0u) << "later texts reuse that room";
    EXPECT_EQ(f->text(), "AAAAAAAAAA AAAAAAAAAA");
    const float width = f->textBounds().width;
    EXPECT_GT(width, 0.f);
    f->setText(std::string("AAAAAAAAAA AAAAAAAAAA"));
    EXPECT_FLOAT_EQ(f->textBounds().width, width);
}
