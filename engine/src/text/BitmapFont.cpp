/*
 * Builds a bitmap font from an XML description and a page texture, then answers glyph and kerning
 * lookups. Loading throws a runtime_error headed by the file name at the first needed value that
 * is missing or malformed, so a caller gets a finished font or an exception. Lengths in the file
 * are pixels and are divided by the page's scale on the way in; glyph regions stay in pixels
 * because sub-textures are cut from the root that way.
 */
#include "engine/text/BitmapFont.h"

#include "engine/render/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Packs a pair into one map key, the first id in the high 32 bits and the second in the low ones,
// so (1, 2) becomes 4294967298. The unsigned cast stops a negative second id from spreading its
// sign bits over the first.
long long kernKey(int first, int second) {
    return (static_cast<long long>(first) << 32) | static_cast<unsigned>(second);
}

// Reads attributes and words the errors. It only refers to the file name, so the string must
// outlive it.
struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(file + ": " + what); }

    float number(const pugi::xml_node& node, const char* attr, const std::string& item) const {
        const pugi::xml_attribute a = node.attribute(attr);
        if (!a) {
            fail(item + ": no attribute \"" + attr + "\"");
        }
        const char* text = a.value();
        char* end = nullptr;
        const double v = std::strtod(text, &end);
        // The three tests refuse text with no number in it, trailing characters as in "12px", and
        // "inf" or "nan", which strtod itself accepts.
        if (end == text || *end != '\0' || !std::isfinite(v)) {
            fail(item + ": attribute \"" + std::string(attr) + "\" is not a number: \"" + text + "\"");
        }
        return static_cast<float>(v);
    }
    float optional(const pugi::xml_node& node, const char* attr, float fallback,
                   const std::string& item) const {
        // The fallback covers an absent attribute only; one that is present but malformed still
        // throws.
        return node.attribute(attr) ? number(node, attr, item) : fallback;
    }
};

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::fromXml(std::string_view xml, std::shared_ptr<Texture> page,
                                                const std::string& fileName) {
    const Reader r{fileName};
    if (!page) {
        r.fail("no page texture");
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        r.fail("XML error at offset " + std::to_string(parsed.offset) + ": " + parsed.description());
    }
    const pugi::xml_node font = doc.child("font");
    if (!font) {
        r.fail("no <font> element");
    }
    const pugi::xml_node info = font.child("info");
    const pugi::xml_node common = font.child("common");
    if (!info) {
        r.fail("no <info> element");
    }
    if (!common) {
        r.fail("no <common> element");
    }
    auto out = std::make_shared<BitmapFont>();
    const float scale = page->scale();
    out->_face = info.attribute("face").value();
    if (out->_face.empty()) {
        r.fail("<info> has no face name");
    }
    out->_lineHeight = r.number(common, "lineHeight", "<common>") / scale;
    // The fallback is scaled back up because the result is divided again. A line height of 40 at
    // scale 2 is stored as 20, goes in as 40 and gives a baseline of 20.
    out->_baseline = r.optional(common, "base", out->_lineHeight * scale, "<common>") / scale;
    // The sign of the size is dropped: -32 at scale 2 is stored as 16.
    out->_size = std::fabs(r.optional(info, "size", out->_lineHeight * scale, "<info>")) / scale;
    // Our own attribute: the side of one pixel of a pixel font's design, in the file's pixels.
    out->_pixel = std::max(0.f, r.optional(info, "pixel", 0.f, "<info>")) / scale;
    // Text layout divides by this size, so it must end up above zero.
    if (out->_size <= 0.f) {
        out->_size = out->_lineHeight > 0.f ? out->_lineHeight : 1.f;
    }
    // A font without a <pages> element passes, as the loop has nothing to visit. A page without an
    // id reads as -1 and is refused.
    for (const pugi::xml_node p : font.child("pages").children("page")) {
        if (p.attribute("id").as_int(-1) != 0) {
            r.fail("only one page (id 0) is supported, found page id \"" +
                   std::string(p.attribute("id").value()) + "\"");
        }
    }
    const pugi::xml_node chars = font.child("chars");
    if (!chars) {
        r.fail("no <chars> element");
    }
    const float pageW = static_cast<float>(page->region().width);
    const float pageH = static_cast<float>(page->region().height);
    for (const pugi::xml_node c : chars.children("char")) {
        const std::string item = "char " + std::string(c.attribute("id").value());
        BitmapChar ch;
        ch.id = static_cast<int>(r.number(c, "id", "char"));
        const float x = r.number(c, "x", item);
        const float y = r.number(c, "y", item);
        const float w = r.number(c, "width", item);
        const float h = r.number(c, "height", item);
        // Checked against the page's region, not the root, since the page may itself be part of an
        // atlas. Touching the edge is fine: x 56 with width 8 fits a page 64 wide.
        if (w < 0.f || h < 0.f || x < 0.f || y < 0.f || x + w > pageW || y + h > pageH) {
            r.fail(item + ": rectangle lies outside the page");
        }
        if (r.optional(c, "page", 0.f, item) != 0.f) {
            r.fail(item + ": only page 0 is supported");
        }
        ch.xOffset = r.number(c, "xoffset", item) / scale;
        ch.yOffset = r.number(c, "yoffset", item) / scale;
        ch.xAdvance = r.number(c, "xadvance", item) / scale;
        ch.width = w / scale;
        ch.height = h / scale;
        // A glyph without area, such as a space, gets no texture but keeps its advance.
        if (w > 0.f && h > 0.f) {
            const Rect& base = page->region();
            // The file counts from the page's corner, the root from its own. With a page at x 100,
            // a glyph at x 20 is cut from 120.
            ch.texture = Texture::subTexture(page, Rect{base.x + x, base.y + y, w, h});
        }
        if (!out->_chars.emplace(ch.id, std::move(ch)).second) {
            r.fail(item + ": defined twice");
        }
    }
    if (out->_chars.empty()) {
        r.fail("no <char> glyphs");
    }
    for (const pugi::xml_node k : font.child("kernings").children("kerning")) {
        const int first = static_cast<int>(r.number(k, "first", "kerning"));
        const int second = static_cast<int>(r.number(k, "second", "kerning"));
        // A pair listed twice keeps its last amount, whereas a repeated char is an error.
        out->_kernings[kernKey(first, second)] = r.number(k, "amount", "kerning") / scale;
    }
    // Moved only now, because the glyph loop still reads the page.
    out->_page = std::move(page);
    return out;
}

// The result points into the font's own map, so it must not be used after the font is gone. An
// unknown id gives null.
const BitmapChar* BitmapFont::getChar(int id) const {
    const auto it = _chars.find(id);
    return it == _chars.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(int first, int second) const {
    if (_kernings.empty()) {
        return 0.f;
    }
    const auto it = _kernings.find(kernKey(first, second));
    return it == _kernings.end() ? 0.f : it->second;
}

} // namespace engine
