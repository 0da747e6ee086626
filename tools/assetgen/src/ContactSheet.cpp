/*
 * Draws the textures of one atlas folder onto a single PNG, ten to a row, with name and size under
 * each. The XML files are searched with regular expressions and turned into Region records, which
 * are sorted by name; each page image is then loaded once and the regions are copied out of it
 * cell by cell. A missing folder, a folder without XML or an unreadable page throws before the
 * sheet is created.
 */
#include "ContactSheet.h"

#include "Draw.h"
#include "PixelFont.h"
#include "Png.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// A texture's rectangle in pixels within its page image; page is a file name relative to the atlas
// folder.
struct Region {
    std::string name, page;
    int x, y, w, h;
};

std::string unescape(std::string s) {
    // The ampersand entry must stay last: "&amp;lt;" then becomes the literal text "&lt;", where
    // an earlier replacement would turn it into "<".
    const std::pair<const char*, const char*> map[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : map) {
        std::size_t p = 0;
        while ((p = s.find(from, p)) != std::string::npos) {
            s.replace(p, std::string(from).size(), to);
            p += std::string(to).size();
        }
    }
    return s;
}

std::string attr(const std::string& tag, const std::string& key) {
    std::smatch m;
    // The leading \s stops a key from matching the tail of a longer attribute name, such as name
    // in filename. The key is used as regex text, so it must hold no special characters.
    std::regex re("\\s" + key + "=\"([^\"]*)\"");
    if (!std::regex_search(tag, m, re))
        return {};
    return unescape(m[1].str());
}

} // namespace

void writeContactSheet(const std::string& atlasDir, const std::string& outPng) {
    namespace fs = std::filesystem;
    std::vector<Region> regions;
    std::vector<std::string> xmls;
    if (!fs::is_directory(atlasDir))
        throw std::runtime_error(atlasDir + ": not an atlas folder");
    for (const auto& e : fs::directory_iterator(atlasDir))
        if (e.path().extension() == ".xml")
            xmls.push_back(e.path().string());
    std::sort(xmls.begin(), xmls.end());
    if (xmls.empty())
        throw std::runtime_error(atlasDir + ": no atlas XML found");
    for (const auto& path : xmls) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::smatch head;
        std::regex atlasRe("<TextureAtlas[^>]*>");
        if (!std::regex_search(text, head, atlasRe))
            throw std::runtime_error(path + ": no <TextureAtlas> element");
        std::string page = attr(head[0].str(), "imagePath");
        std::regex subRe("<SubTexture[^>]*/>");
        // The iterator points into text, which therefore has to stay alive and unchanged during
        // the loop. A missing or non-numeric attribute makes std::stoi throw.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), subRe); it != std::sregex_iterator();
             ++it) {
            std::string tag = (*it)[0].str();
            regions.push_back({attr(tag, "name"), page, std::stoi(attr(tag, "x")), std::stoi(attr(tag, "y")),
                               std::stoi(attr(tag, "width")), std::stoi(attr(tag, "height"))});
        }
    }
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.name < b.name; });

    std::map<std::string, cairo_surface_t*> pages;
    for (const auto& r : regions)
        if (!pages.count(r.page)) {
            std::string p = atlasDir + "/" + r.page;
            cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error(p + ": cannot read PNG");
            pages[r.page] = s;
        }

    const int cell = 180, label = 26, cols = 10;
    // Rounds up, so 23 textures need 3 rows. The extra 40 pixels of height below hold the title
    // line, and y0 skips them.
    const int rows = static_cast<int>((regions.size() + cols - 1) / cols);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * (cell + label) + 40);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, hex(0x101420));
    cairo_paint(cr);
    setColor(cr, hex(0xFFFFFF));
    regularFont().draw(cr, atlasDir + "  (" + std::to_string(regions.size()) + " textures)", 8, 10, 14);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& r = regions[i];
        double x0 = static_cast<double>(i % cols) * cell,
               y0 = 40.0 + static_cast<double>(i / cols) * (cell + label);
        // Checkerboard behind, so transparency shows.
        for (int cy = 0; cy < cell; cy += 12)
            for (int cx = 0; cx < cell; cx += 12) {
                cairo_rectangle(cr, x0 + cx, y0 + cy, 12, 12);
                setColor(cr, ((cx + cy) / 12) % 2 ? hex(0x1C2030) : hex(0x242a3c));
                cairo_fill(cr);
            }
        // Fits the texture into 172 x 172 but enlarges it at most four times: 20 x 10 becomes 80 x
        // 40, and 600 x 450 shrinks to 172 x 129.
        double s = std::min({(cell - 8.0) / r.w, (cell - 8.0) / r.h, 4.0});
        cairo_save(cr);
        cairo_translate(cr, x0 + (cell - r.w * s) / 2, y0 + (cell - r.h * s) / 2);
        cairo_scale(cr, s, s);
        // The negative offset brings the region's corner to the cell's origin, and the rectangle
        // keeps neighbours on the page out of view.
        cairo_set_source_surface(cr, pages[r.page], -r.x, -r.y);
        cairo_rectangle(cr, 0, 0, r.w, r.h);
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, hex(0xC8FFF0));
        std::string text = r.name + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
        // Starts shrinking the label once it has more than about 152 columns; 200 columns give
        // 6.09. The lower bound of 1 avoids a division by zero.
        double cap = std::min(8.0, (cell - 6.0) / std::max(1, regularFont().textColumns(text)) * 7);
        regularFont().draw(cr, text, x0 + 3, y0 + cell + 6, cap);
    }
    cairo_destroy(cr);
    for (auto& [k, s] : pages)
        cairo_surface_destroy(s);
    writePng(sheet, outPng);
    cairo_surface_destroy(sheet);
}

} // namespace assetgen
