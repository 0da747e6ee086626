/*
 * Checks each bitmap font's XML description against the page image it names. The test reads the
 * header values first, then the size of the PNG, and then walks the glyphs, holding each rectangle
 * against that size and collecting the codes to see that printable ASCII is complete.
 */
#include "assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace assettest;

class BitmapFontTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BitmapFontTest, CoversPrintableAsciiInsideItsPage) {
    const std::string face = GetParam();
    const std::string xml = kInstall + "/builtin/" + face + ".xml";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(xml.c_str())) << xml;
    pugi::xml_node font = doc.child("font");
    ASSERT_TRUE(font) << xml << ": no <font>";
    EXPECT_EQ(std::string(font.child("info").attribute("face").as_string()), face);
    pugi::xml_node common = font.child("common");
    EXPECT_GT(common.attribute("lineHeight").as_int(), 0);
    EXPECT_GT(common.attribute("base").as_int(), 0);
    // Only the first page's file is read below, so a second page would go unchecked.
    EXPECT_EQ(common.attribute("pages").as_int(), 1);
    std::string file = font.child("pages").child("page").attribute("file").as_string();
    PngInfo png = readPngHeader(kInstall + "/builtin/" + file);
    // The glyph rectangles are given in pixels of a page this large, so an image of another size
    // would shift them.
    EXPECT_EQ(png.width, common.attribute("scaleW").as_int());
    EXPECT_EQ(png.height, common.attribute("scaleH").as_int());

    std::set<int> ids;
    for (pugi::xml_node c : font.child("chars").children("char")) {
        int id = c.attribute("id").as_int();
        ids.insert(id);
        int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
        int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= png.width && y + h <= png.height) << face << " char " << id;
        EXPECT_GT(c.attribute("xadvance").as_int(), 0) << face << " char " << id;
        // The space may be empty, but it still needs the positive advance tested above.
        if (id != ' ') {
            EXPECT_GT(w * h, 0) << face << " char " << id << " has no pixels";
        }
    }
    // These are 95 codes; further glyphs are allowed.
    for (int id = 32; id <= 126; ++id)
        EXPECT_TRUE(ids.count(id)) << face << ": no glyph for code " << id;
    // The set drops repeats, so a code listed twice shows up here: a count of 96 would meet 95
    // ids.
    EXPECT_EQ(font.child("chars").attribute("count").as_int(), static_cast<int>(ids.size()));
}

INSTANTIATE_TEST_SUITE_P(Faces, BitmapFontTest, ::testing::Values("Minecraftia", "_Minecraftia"),
                         [](const auto& info) {
                             // The face names differ only in the leading underscore, so it alone
                             // chooses the readable suffix.
                             return info.param[0] == '_' ? std::string("Counter") : std::string("Text");
                         });
