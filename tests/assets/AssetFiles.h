/*
 * Loads what the asset tests compare into plain structs. loadAtlasFolder goes through the XML
 * files of one scale folder, reads the header of the page image each one names and collects the
 * regions, so that region rectangles can be held against the image's real size. The parsers throw
 * an error that names the file at fault, while readFile returns an empty vector for a file it
 * cannot open.
 */
#pragma once
// Reading the generated install folder in tests: atlas pages, PNG headers, the name list.
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assettest {

inline const std::string kInstall = OSTREVANE_INSTALL_DIR;
// AtlasTest cuts the first nine characters, "textures-", off these names to label its tests, so a
// new folder needs the same prefix.
inline const std::vector<std::string> kAtlasFolders = {
    "textures-global",  "textures-intro",  "textures-earth",  "textures-mars",
    "textures-jupiter", "textures-saturn", "textures-uranus", "textures-neptune"};

// One named rectangle in pixels. page is the image's file name and the key into
// AtlasFolder::pages.
struct Region {
    std::string name, page;
    int x = 0, y = 0, w = 0, h = 0;
};

// The header fields as the PNG format stores them; colour type 6 means RGBA.
struct PngInfo {
    int width = 0, height = 0, bitDepth = 0, colorType = 0;
};

/// Reads the IHDR of a PNG file; throws naming the file when it is not a PNG.
inline PngInfo readPngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 8 bytes of signature, 4 of length, 4 of chunk type and 13 of IHDR data make 29. A shorter
    // file fails the read and is refused below.
    unsigned char h[29] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(sig, sig + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        throw std::runtime_error(path + ": not a PNG file");
    // PNG stores numbers with the highest byte first: 00 00 08 00 is 2048.
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return PngInfo{be(16), be(20), h[24], h[25]};
}

/// Every atlas page of <install>/<folder>/<scale>x as (page file, regions).
struct AtlasFolder {
    std::string dir;
    std::map<std::string, PngInfo> pages;
    std::vector<Region> regions;
};

inline AtlasFolder loadAtlasFolder(const std::string& folder, int scale) {
    namespace fs = std::filesystem;
    AtlasFolder a;
    a.dir = kInstall + "/" + folder + "/" + std::to_string(scale) + "x";
    if (!fs::is_directory(a.dir))
        throw std::runtime_error(a.dir + ": missing atlas folder");
    // The directory comes in no fixed order, so regions are grouped by page but the groups may
    // change places between runs.
    for (const auto& e : fs::directory_iterator(a.dir)) {
        if (e.path().extension() != ".xml")
            continue;
        pugi::xml_document doc;
        pugi::xml_parse_result ok = doc.load_file(e.path().c_str());
        if (!ok)
            throw std::runtime_error(e.path().string() + ": " + ok.description());
        pugi::xml_node root = doc.child("TextureAtlas");
        if (!root)
            throw std::runtime_error(e.path().string() + ": no <TextureAtlas>");
        std::string page = root.attribute("imagePath").as_string();
        // Throws when the image the XML names is missing or not a PNG, so a page in the map has a
        // readable header.
        a.pages[page] = readPngHeader(a.dir + "/" + page);
        // An absent number attribute reads as 0, so a region without a width is loaded here and
        // left for the tests to reject.
        for (pugi::xml_node s : root.children("SubTexture"))
            a.regions.push_back({s.attribute("name").as_string(), page, s.attribute("x").as_int(),
                                 s.attribute("y").as_int(), s.attribute("width").as_int(),
                                 s.attribute("height").as_int()});
    }
    return a;
}

struct Required {
    std::string kind, folder, name;
};

/// The committed list of names the game loads (tools/assetgen/data/required-names.tsv).
inline std::vector<Required> requiredNames() {
    const std::string path = std::string(OSTREVANE_SOURCE_DIR) + "/tools/assetgen/data/required-names.tsv";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::vector<Required> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // Without a first tab, t1 + 1 wraps round to 0 and the second search merely starts at the
        // beginning; the test below then refuses the line.
        auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        if (t1 == std::string::npos || t2 == std::string::npos)
            throw std::runtime_error(path + ": bad line \"" + line + "\"");
        // With tabs at 3 and 7, kind is characters 0 to 2, folder 4 to 6 and name everything from
        // 8 on, further tabs included.
        out.push_back({line.substr(0, t1), line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)});
    }
    return out;
}

inline std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

} // namespace assettest
