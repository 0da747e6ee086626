/*
 * Turns an atlas's XML into a list of named regions and later cuts a page texture into one texture
 * per region. Parsing checks what the XML alone can show: names, numbers, rectangles and
 * duplicates. Whether a region fits its page is checked in makeTextures, once the page's size is
 * known. The first fault throws a runtime_error that begins with the atlas's label, so the caller
 * gets a full list or none.
 */
#include "engine/assets/TextureAtlas.h"

#include "engine/render/Texture.h"

#include <pugixml.hpp>

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void fail(const std::string& label, const std::string& what) {
    throw std::runtime_error(label + ": " + what);
}

float number(const pugi::xml_node& node, const char* attribute, const std::string& sub,
             const std::string& label, bool required, float fallback = 0.f) {
    const pugi::xml_attribute attr = node.attribute(attribute);
    if (!attr) {
        if (required)
            fail(label, std::string("no attribute '") + attribute + "' in SubTexture '" + sub + "'");
        return fallback;
    }
    const std::string text = attr.value();
    float value = 0.f;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The number must use up the whole text: "12px" stops at the p, so ptr differs from end and
    // the value is refused. from_chars ignores the locale, so the decimal sign is a point
    // everywhere.
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        fail(label, std::string("bad value '") + text + "' of attribute '" + attribute + "' in SubTexture '" +
                        sub + "'");
    }
    return value;
}
} // namespace

TextureAtlas TextureAtlas::parse(const std::filesystem::path& xmlFile, const std::string& label) {
    const std::string name = label.empty() ? xmlFile.string() : label;
    // Binary mode keeps the bytes as they are on disk, so the offset in an XML error matches the
    // file.
    std::ifstream in(xmlFile, std::ios::binary);
    if (!in)
        fail(name, "no such file");
    std::ostringstream text;
    text << in.rdbuf();
    return parseText(text.str(), name);
}

TextureAtlas TextureAtlas::parseText(const std::string& xml, const std::string& label) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        fail(label, std::string("bad XML at byte ") + std::to_string(result.offset) + " (" +
                        result.description() + ")");
    }
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root)
        fail(label, "no <TextureAtlas> element");
    TextureAtlas atlas;
    atlas._label = label;
    // pugixml gives an empty string for an absent attribute, so the one check below catches both a
    // missing and an empty path.
    atlas._imagePath = root.attribute("imagePath").value();
    if (atlas._imagePath.empty())
        fail(label, "no attribute 'imagePath' in TextureAtlas");

    std::set<std::string> seen;
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        const pugi::xml_attribute nameAttr = sub.attribute("name");
        if (!nameAttr || !*nameAttr.value()) {
            // Each earlier SubTexture was either added or ended the parse, so size plus one is
            // this one's position counted from 1: after four good ones the fifth is reported as
            // #5.
            fail(label,
                 "SubTexture #" + std::to_string(atlas._regions.size() + 1) + " has no attribute 'name'");
        }
        Region region;
        region.name = nameAttr.value();
        // A reference into region, so it must not be used after region is moved into the list at
        // the end of the loop.
        const std::string& n = region.name;
        // One attribute after the other, so the first missing one is the one reported.
        const float x = number(sub, "x", n, label, true), y = number(sub, "y", n, label, true);
        const float w = number(sub, "width", n, label, true), h = number(sub, "height", n, label, true);
        region.region = Rect(x, y, w, h);
        if (region.region.x < 0 || region.region.y < 0 || region.region.width <= 0 ||
            region.region.height <= 0) {
            fail(label, "empty or negative rectangle in SubTexture '" + n + "'");
        }
        // Any one of the four frame attributes makes frameWidth and frameHeight required, while
        // frameX and frameY fall back to 0. A lone frameX therefore fails for want of frameWidth.
        if (sub.attribute("frameWidth") || sub.attribute("frameHeight") || sub.attribute("frameX") ||
            sub.attribute("frameY")) {
            const float fx = number(sub, "frameX", n, label, false),
                        fy = number(sub, "frameY", n, label, false);
            const float fw = number(sub, "frameWidth", n, label, true);
            const float fh = number(sub, "frameHeight", n, label, true);
            region.frame = Rect(fx, fy, fw, fh);
        }
        if (!seen.insert(n).second)
            fail(label, "duplicate SubTexture '" + n + "'");
        atlas._regions.push_back(std::move(region));
    }
    return atlas;
}

std::vector<std::pair<std::string, std::shared_ptr<Texture>>>
TextureAtlas::makeTextures(const std::shared_ptr<Texture>& page, int pageWidth, int pageHeight) const {
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> out;
    out.reserve(_regions.size());
    for (const Region& r : _regions) {
        // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 ends at 256 and
        // passes, while width 57 ends at 257 and fails. The throw drops the textures already made
        // in this call.
        if (r.region.right() > float(pageWidth) || r.region.bottom() > float(pageHeight)) {
            fail(_label, "SubTexture '" + r.name + "' lies outside the " + std::to_string(pageWidth) + "x" +
                             std::to_string(pageHeight) + " page '" + _imagePath + "'");
        }
        auto texture = Texture::subTexture(page, r.region, r.frame);
        texture->setName(r.name);
        out.emplace_back(r.name, std::move(texture));
    }
    return out;
}

} // namespace engine
