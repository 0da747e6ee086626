/*
 * Turns folders of textures into atlas pages on disk, each a PNG with an XML index. writeAtlases
 * packs every folder once at 1x, then draws each page at both scales from that single layout by
 * multiplying its coordinates. Both passes run in parallelFor, and each job writes only its own
 * layout slot or its own page files. The page list is built between them because it needs the
 * finished layouts.
 */
#include "Atlas.h"

#include "AtlasPacker.h"
#include "Parallel.h"
#include "Png.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kMaxPage1x = 1024; // 2048 at 2x
constexpr int kPad1x = 1;        // transparent gap right and below every region

struct FolderLayout {
    PackResult pack;
};

} // namespace

// Working character by character means the ampersands it adds are not escaped again. Bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
        case '&':
            o += "&amp;";
            break;
        case '<':
            o += "&lt;";
            break;
        case '>':
            o += "&gt;";
            break;
        case '"':
            o += "&quot;";
            break;
        case '\'':
            o += "&apos;";
            break;
        default:
            o += c;
        }
    }
    return o;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* renderTexture(const Texture& t, int scale) {
    int pw = t.width1x() * scale, ph = t.height1x() * scale;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(s);
    // Maps the texture's own t.w by t.h units onto the pixel size. With t.w 20, width1x() 10 and
    // scale 2, the surface is 20 pixels wide and the factor is 1.
    cairo_scale(cr, pw / t.w, ph / t.h);
    try {
        t.draw(cr);
    } catch (const std::exception& e) {
        // Cairo objects have no destructors, so both are released by hand before the error goes on
        // with the texture's name.
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        throw std::runtime_error("texture \"" + t.name + "\": " + e.what());
    }
    // A cairo context keeps its first error and ignores later drawing, so one check here covers
    // everything t.draw did.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("texture \"" + t.name + "\": cairo error " +
                                 cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void writeAtlases(const std::vector<AtlasFolder>& folders, const std::string& outDir, unsigned jobs) {
    // Duplicate names inside one folder would make lookups ambiguous.
    for (const auto& f : folders) {
        std::map<std::string, int> seen;
        for (const auto& t : f.textures)
            if (++seen[t.name] > 1)
                throw std::logic_error(f.name + ": texture \"" + t.name + "\" defined twice");
    }

    // Sized up front so that parallel jobs can fill separate elements without the vector moving.
    std::vector<FolderLayout> layouts(folders.size());
    parallelFor(folders.size(), jobs, [&](std::size_t fi) {
        const auto& f = folders[fi];
        std::vector<PackItem> items;
        std::vector<std::string> names;
        for (const auto& t : f.textures) {
            // The gap is part of the packed size while the placement stays the top-left corner, so
            // it falls right and below. A 30x20 texture is packed as 31x21.
            items.push_back({t.width1x() + kPad1x, t.height1x() + kPad1x});
            names.push_back(f.name + "/" + t.name);
        }
        layouts[fi].pack = packAtlas(items, names, kMaxPage1x);
    });

    struct PageJob {
        std::size_t folder;
        int page, scale;
    };
    std::vector<PageJob> pages;
    for (std::size_t fi = 0; fi < folders.size(); ++fi)
        for (int scale = 1; scale <= 2; ++scale) {
            // Folders are created here, before the page jobs that write into them start.
            makeDirs(outDir + "/" + folders[fi].name + "/" + std::to_string(scale) + "x");
            for (std::size_t p = 0; p < layouts[fi].pack.pageSizes.size(); ++p)
                pages.push_back({fi, static_cast<int>(p), scale});
        }
    // Big pages first so the threads finish together.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const PageJob& a, const PageJob& b) { return a.scale > b.scale; });

    parallelFor(pages.size(), jobs, [&](std::size_t ji) {
        const PageJob& job = pages[ji];
        const AtlasFolder& f = folders[job.folder];
        const PackResult& pack = layouts[job.folder].pack;
        auto [pw1, ph1] = pack.pageSizes[static_cast<std::size_t>(job.page)];
        const int k = job.scale;
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw1 * k, ph1 * k);
        cairo_t* cr = cairo_create(page);
        // SOURCE replaces the page's pixels, alpha included, instead of blending with them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);

        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < f.textures.size(); ++i)
            if (pack.places[i].page == job.page)
                members.push_back(i);
        // Names are unique within a folder, so this gives one fixed order in the XML, whatever
        // order the textures were defined in.
        std::sort(members.begin(), members.end(),
                  [&](std::size_t a, std::size_t b) { return f.textures[a].name < f.textures[b].name; });

        const std::string file = "atlas-" + std::to_string(job.page);
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << file
            << ".png\">\n";
        for (std::size_t i : members) {
            const Texture& t = f.textures[i];
            const Placement& pl = pack.places[i];
            cairo_surface_t* img = renderTexture(t, k);
            // Shifts the image so its corner lands on the region's. A place at x = 31 becomes
            // pixel 62 at 2x.
            cairo_set_source_surface(cr, img, pl.x * k, pl.y * k);
            // The rectangle leaves out the padding, so the gap keeps the transparent pixels a new
            // surface starts with.
            cairo_rectangle(cr, pl.x * k, pl.y * k, t.width1x() * k, t.height1x() * k);
            cairo_fill(cr);
            cairo_surface_destroy(img);
            xml << "  <SubTexture name=\"" << xmlEscape(t.name) << "\" x=\"" << pl.x * k << "\" y=\""
                << pl.y * k << "\" width=\"" << t.width1x() * k << "\" height=\"" << t.height1x() * k
                << "\"/>\n";
        }
        xml << "</TextureAtlas>\n";
        cairo_destroy(cr);
        const std::string dir = outDir + "/" + f.name + "/" + std::to_string(k) + "x/";
        writePng(page, dir + file + ".png");
        cairo_surface_destroy(page);
        writeTextFile(dir + file + ".xml", xml.str());
    });
}

} // namespace assetgen
