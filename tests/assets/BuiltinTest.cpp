/*
 * Compares the files embedded in the program with their originals in the install folder's builtin
 * directory. names and find are checked against each other and against the bytes on disk, then
 * find is tried with unknown names and the background pictures are checked for size and format.
 */
#include "assets/AssetFiles.h"

#include "builtin/BuiltinAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace assettest;

TEST(BuiltinAssets, EmbedsEveryBuiltinFileByteForByte) {
    // Checked in one direction only: an embedded file that is not listed here does not fail the
    // test.
    const std::vector<std::string> expected = {
        "splash.png",      "backgroundAsset_1.png", "backgroundAsset_2.png", "bitmap_clouds.png",
        "Minecraftia.png", "Minecraftia.xml",       "_Minecraftia.png",      "_Minecraftia.xml"};
    auto names = builtin::names();
    for (const auto& n : expected) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
        builtin::Blob b = builtin::find(n);
        ASSERT_NE(b.data, nullptr) << n;
        auto file = readFile(kInstall + "/builtin/" + n);
        // Fatal, because std::equal below reads file.size() bytes from the blob and would run past
        // a shorter one.
        ASSERT_EQ(b.size, file.size()) << n;
        EXPECT_TRUE(std::equal(file.begin(), file.end(), b.data)) << n << " differs from the install folder";
    }
}

TEST(BuiltinAssets, UnknownNameGivesAnEmptyBlob) {
    builtin::Blob b = builtin::find("no-such-file.png");
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.size, 0u);
    EXPECT_EQ(builtin::find("").size, 0u);
}

TEST(BuiltinAssets, RepeatingPicturesArePowerOfTwo) {
    for (const char* n : {"backgroundAsset_1.png", "backgroundAsset_2.png", "bitmap_clouds.png"}) {
        PngInfo p = readPngHeader(kInstall + std::string("/builtin/") + n);
        // A power of two has a single bit set: 64 & 63 is 0, while 96 & 95 is 64. Zero would pass
        // that test, hence v > 0.
        auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
        EXPECT_TRUE(pot(p.width) && pot(p.height)) << n << " is " << p.width << "x" << p.height;
        EXPECT_EQ(p.colorType, 6) << n;
    }
}
