/*
 * Writes the visible display tree as JSON. dump() records the frame and stage size, walk() appends
 * one flat entry per visible node, parents before children, and the registered extensions then add
 * to the finished object. Nesting survives only as a depth number, so a reader rebuilds it from
 * the order of entries. The extension table is shared by the whole process and takes no lock.
 */
#include "engine/debug/TreeDump.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

namespace engine {

namespace {
std::map<int, TreeDump::Extension>& extensions() {
    static std::map<int, TreeDump::Extension> s_extensions;
    return s_extensions;
}

// A nonempty dumpClass() wins; otherwise the runtime type name is demangled, with the raw name as
// the fallback.
std::string className(const DisplayObject& node) {
    if (std::string own = node.dumpClass(); !own.empty())
        return own;
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(raw);
}

/// The engine type the node is (its nearest known base).
const char* typeName(const DisplayObject& node) {
    // dynamic_cast matches derived types too, so the order decides: a more specific type has to be
    // tested before its base.
    if (dynamic_cast<const Stage*>(&node))
        return "Stage";
    if (dynamic_cast<const MovieClip*>(&node))
        return "MovieClip";
    if (dynamic_cast<const Image*>(&node))
        return "Image";
    if (dynamic_cast<const Quad*>(&node))
        return "Quad";
    if (dynamic_cast<const TextField*>(&node))
        return "TextField";
    if (dynamic_cast<const Sprite*>(&node))
        return "Sprite";
    if (dynamic_cast<const DisplayObjectContainer*>(&node))
        return "Container";
    return "DisplayObject";
}

// A hidden node ends the walk for its whole subtree. Touchability is combined on the way down, so
// a node under an untouchable parent reports false whatever its own flag says.
void walk(DisplayObject& node, int depth, bool touchable, nlohmann::json& out) {
    if (!node.visible())
        return;
    touchable = touchable && node.touchable();
    const Rect b = node.getBounds(nullptr);
    nlohmann::json o = {{"name", node.name()},
                        {"type", typeName(node)},
                        {"class", className(node)},
                        {"depth", depth},
                        {"bounds", {b.x, b.y, b.width, b.height}},
                        {"alpha", node.alpha()},
                        {"touchable", touchable}};
    if (auto* image = dynamic_cast<Image*>(&node)) {
        o["texture"] = image->texture() ? image->texture()->name() : std::string();
    } else if (auto* field = dynamic_cast<TextField*>(&node)) {
        o["text"] = field->text();
        const Rect g = field->glyphBounds();
        if (g.width > 0.f && g.height > 0.f) {
            // Glyph bounds are in the field's own space; the global matrix brings them into the
            // same space as "bounds".
            const Rect t = field->getTransformationMatrix(nullptr).transform(g);
            o["textBounds"] = {t.x, t.y, t.width, t.height};
        } else {
            o["textBounds"] = nullptr;
        }
    }
    out.push_back(std::move(o));
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            walk(*container->getChildAt(i), depth + 1, touchable, out);
        }
    }
}
} // namespace

nlohmann::json TreeDump::dump(Stage& stage, std::uint64_t frame) {
    nlohmann::json j;
    j["frame"] = frame;
    j["stage"] = {{"width", stage.stageWidth()}, {"height", stage.stageHeight()}};
    nlohmann::json objects = nlohmann::json::array();
    walk(stage, 0, true, objects);
    j["objects"] = std::move(objects);
    const auto copy = extensions(); // an extension may register or remove others
    for (const auto& [id, extension] : copy)
        extension(j);
    return j;
}

int TreeDump::addExtension(Extension extension) {
    static int s_next = 1;
    // Ids count up from 1 and are not reused, so the map, sorted by id, runs extensions in order
    // of registration.
    extensions()[s_next] = std::move(extension);
    return s_next++;
}

void TreeDump::removeExtension(int id) {
    extensions().erase(id);
}

} // namespace engine
