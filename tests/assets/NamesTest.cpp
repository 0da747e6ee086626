/*
 * Checks that the installed atlases and sounds offer the names in the required list. Region names
 * are gathered into one sorted set per folder and scale, and a prefix search on such a set finds
 * the frames of a sequence. The first test looks up each required entry according to its kind; the
 * second checks how many frames sequences have and in which order they sort.
 */
#include "assets/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace assettest;

namespace {

// Keys join folder and scale, as in "textures-global/2". A folder without regions gets no key, so
// names.at() in the tests throws for it.
std::map<std::string, std::set<std::string>> namesByFolder() {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& f : kAtlasFolders)
        for (int scale : {1, 2})
            for (const Region& r : loadAtlasFolder(f, scale).regions)
                out[f + "/" + std::to_string(scale)].insert(r.name);
    return out;
}

// Names sharing a prefix are neighbours in a sorted set: lower_bound finds the first, and the loop
// stops at the first name without the prefix.
std::vector<std::string> withPrefix(const std::set<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto it = names.lower_bound(prefix); it != names.end() && it->rfind(prefix, 0) == 0; ++it)
        out.push_back(*it);
    return out;
}

} // namespace

TEST(AssetNames, EveryRequiredNameIsInItsFolder) {
    const auto names = namesByFolder();
    const auto required = requiredNames();
    // With an empty or cut-off list the loop below would pass while checking little or nothing.
    ASSERT_GT(required.size(), 500u);
    for (const Required& r : required) {
        // Sounds have no scale and no atlas, so the file itself is looked up, once.
        if (r.kind == "sound") {
            EXPECT_TRUE(std::filesystem::exists(kInstall + "/audio/" + r.name + ".wav"))
                << "audio/" << r.name << ".wav";
            continue;
        }
        for (int scale : {1, 2}) {
            const auto& set = names.at(r.folder + "/" + std::to_string(scale));
            if (r.kind == "texture")
                EXPECT_TRUE(set.count(r.name))
                    << r.folder << "/" << scale << "x: no texture \"" << r.name << "\"";
            else
                EXPECT_FALSE(withPrefix(set, r.name).empty())
                    << r.folder << "/" << scale << "x: no frame of sequence \"" << r.name << "\"";
        }
    }
}

TEST(AssetNames, SequencesPlayInNumberOrderAndLastLongEnough) {
    const auto names = namesByFolder();
    // Minimum frame counts the game's timings need.
    const struct {
        const char* folder;
        const char* prefix;
        std::size_t minFrames;
    } minimum[] = {
        {"textures-global", "Explosion0600", 19}, // >= 1 s at the highest rate, 19 fps
        {"textures-global", "explosion/Explosion", 10},
        {"textures-global", "coin-", 4},
        {"textures-global", "slot-back-rotation-", 3},
    };
    for (const auto& m : minimum)
        EXPECT_GE(withPrefix(names.at(std::string(m.folder) + "/1"), m.prefix).size(), m.minFrames)
            << m.prefix;

    for (const Required& r : requiredNames()) {
        if (r.kind != "sequence")
            continue;
        // Numbered frames: name order must equal number order.
        std::vector<long> numbers;
        // The frames arrive in name order, so unpadded numbers show up here: "10" sorts before
        // "2", which gives 10, 2 and fails the check. A tail that is empty or not all digits is
        // passed over.
        for (const auto& n : withPrefix(names.at(r.folder + "/1"), r.name)) {
            std::string tail = n.substr(r.name.size());
            if (!tail.empty() &&
                std::all_of(tail.begin(), tail.end(), [](char c) { return std::isdigit(c); }))
                numbers.push_back(std::stol(tail));
        }
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << r.folder << ": " << r.name;
    }
}
