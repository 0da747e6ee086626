/*
 * Checks the generated texture atlases, running each test once for every folder in kAtlasFolders.
 * All three load the 1x and 2x versions through loadAtlasFolder, whose exceptions count as test
 * failures. The first test looks at the page images, the second at the regions on them, and the
 * third compares the two scales by region name.
 */
#include "assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace assettest;

class AtlasFolderTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AtlasFolderTest, PagesAreValidRgbaWithinTheSizeLimit) {
    for (int scale : {1, 2}) {
        AtlasFolder a = loadAtlasFolder(GetParam(), scale);
        // Fatal, because the loops below would pass without checking anything on an empty folder.
        ASSERT_FALSE(a.pages.empty()) << a.dir;
        // The map's keys are distinct, so finding n numbered names among n pages rules out gaps
        // and stray names: three pages must be atlas-0, atlas-1 and atlas-2.
        for (std::size_t i = 0; i < a.pages.size(); ++i)
            EXPECT_TRUE(a.pages.count("atlas-" + std::to_string(i) + ".png"))
                << a.dir << ": pages not numbered 0..n-1";
        for (const auto& [file, png] : a.pages) {
            EXPECT_LE(png.width, 2048) << a.dir << "/" << file;
            EXPECT_LE(png.height, 2048) << a.dir << "/" << file;
            EXPECT_EQ(png.bitDepth, 8) << a.dir << "/" << file;
            EXPECT_EQ(png.colorType, 6) << a.dir << "/" << file << " is not RGBA";
        }
    }
}

TEST_P(AtlasFolderTest, RegionsLieInsideTheirPageAndDoNotOverlap) {
    for (int scale : {1, 2}) {
        AtlasFolder a = loadAtlasFolder(GetParam(), scale);
        // Kept across all pages of the folder, so a name may not return on another page either.
        std::set<std::string> names;
        for (const Region& r : a.regions) {
            EXPECT_TRUE(names.insert(r.name).second) << a.dir << ": \"" << r.name << "\" appears twice";
            // The loader records a page before its regions, so this lookup finds it.
            const PngInfo& p = a.pages.at(r.page);
            EXPECT_GT(r.w, 0) << r.name;
            EXPECT_GT(r.h, 0) << r.name;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= p.width && r.y + r.h <= p.height)
                << a.dir << "/" << r.page << ": \"" << r.name << "\" lies outside the page";
        }
        for (std::size_t i = 0; i < a.regions.size(); ++i)
            for (std::size_t j = i + 1; j < a.regions.size(); ++j) {
                const Region &p = a.regions[i], &q = a.regions[j];
                if (p.page != q.page)
                    continue;
                // Sharing an edge is allowed: a region at x 0 with width 10 and one at x 10 are
                // apart.
                bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
                EXPECT_TRUE(apart) << a.dir << "/" << p.page << ": \"" << p.name << "\" overlaps \"" << q.name
                                   << "\"";
            }
    }
}

TEST_P(AtlasFolderTest, TwoXIsExactlyTwiceOneX) {
    AtlasFolder one = loadAtlasFolder(GetParam(), 1), two = loadAtlasFolder(GetParam(), 2);
    // Matched by name, since the packer may put a texture on another page or in another place at
    // each scale.
    std::map<std::string, Region> small;
    for (const Region& r : one.regions)
        small[r.name] = r;
    // Equal counts, together with each 2x name being found at 1x, leave no name that exists at 1x
    // only, given that names are unique.
    ASSERT_EQ(one.regions.size(), two.regions.size()) << GetParam();
    for (const Region& r : two.regions) {
        auto it = small.find(r.name);
        ASSERT_NE(it, small.end()) << GetParam() << ": \"" << r.name << "\" only at 2x";
        EXPECT_EQ(r.w, 2 * it->second.w) << r.name;
        EXPECT_EQ(r.h, 2 * it->second.h) << r.name;
    }
}

// The suffix turns "textures-mars" into "mars"; the hyphen has to go because googletest does not
// accept it in a test name.
INSTANTIATE_TEST_SUITE_P(AllFolders, AtlasFolderTest, ::testing::ValuesIn(kAtlasFolders),
                         [](const auto& info) { return info.param.substr(9); });
