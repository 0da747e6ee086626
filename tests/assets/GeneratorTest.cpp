/*
 * Runs the asset generator as a separate process and judges it from outside, by its exit status
 * and the files it leaves. One test generates a fresh set into a temporary folder and compares
 * first the file names and then the bytes with the install folder. The other draws a contact sheet
 * from an installed atlas, then expects a failure for a folder that does not exist. Both skip when
 * the generator binary is absent.
 */
#include "assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace assettest;
namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(OSTREVANE_BIN_DIR) + "/assetgen";

/// The generator's own files (the install folder also holds files of other build steps).
std::vector<std::string> filesUnder(const std::string& root) {
    std::vector<std::string> out;
    for (const auto& e :
         fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink)) {
        std::string rel = fs::relative(e.path(), root).string();
        // Searching back from position 0 can match only at the start, so "audio/x.wav" passes and
        // "old/audio/x.wav" does not.
        bool ours = rel.rfind("textures-", 0) == 0 || rel.rfind("audio/", 0) == 0 ||
                    rel.rfind("builtin/", 0) == 0 || rel.rfind("avatars/", 0) == 0;
        if (ours && fs::is_regular_file(e.path()))
            out.push_back(rel);
    }
    // Directory iteration has no defined order, so the lists are sorted to be comparable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// A second run must give the same bytes as the build's run (fresh clones get identical art).
TEST(Generator, RunsGiveIdenticalBytes) {
    if (!fs::exists(kGenerator))
        GTEST_SKIP() << "no generator in this build (prebuilt install folder)";
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path tmp = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    std::string cmd = "\"" + kGenerator + "\" --out \"" + tmp.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto mine = filesUnder(tmp.string()), built = filesUnder(kInstall);
    EXPECT_EQ(mine, built);
    // Walking one list is enough, as the comparison above already reports a name found on one side
    // only.
    for (const auto& f : mine)
        EXPECT_TRUE(readFile((tmp / f).string()) == readFile(kInstall + "/" + f))
            << f << " differs between runs";
    fs::remove_all(tmp);
}

TEST(Generator, ContactSheetDrawsAnAtlasAndRejectsAMissingFolder) {
    if (!fs::exists(kGenerator))
        GTEST_SKIP() << "no generator in this build (prebuilt install folder)";
    const fs::path out = fs::temp_directory_path() / ("sheet-" + std::to_string(::getpid()) + ".png");
    std::string cmd = "\"" + kGenerator + "\" --contact-sheet \"" + kInstall + "/textures-earth/1x\" \"" +
                      out.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    PngInfo p = readPngHeader(out.string());
    EXPECT_GT(p.width, 0);
    fs::remove(out);
    std::string bad =
        "\"" + kGenerator + "\" --contact-sheet /nonexistent/folder \"" + out.string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}
