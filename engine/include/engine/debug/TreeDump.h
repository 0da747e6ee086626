#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class Stage;

/// The state dump of `--dump`: every visible display object on the stage, in drawing order,
/// plus whatever the registered extensions add (the game's application state and run model).
///
/// {"frame": F, "stage": {"width", "height"},
///  "objects": [{"name", "type", "class" (`DisplayObject::dumpClass`, else the C++ type),
///               "depth", "bounds": [x, y, w, h] (stage coordinates),
///               "alpha", "touchable" (it and every ancestor take touches),
///               "texture" (images) | "text" and "textBounds" (text fields: the global box of
///               the drawn glyphs, [x, y, w, h], or null when nothing is drawn)}, ...],
///  ...extension fields}
class TreeDump {
public:
    using Extension = std::function<void(nlohmann::json& dump)>;

    static nlohmann::json dump(Stage& stage, std::uint64_t frame);
    /// Registers a contributor called at every dump; returns an id for removeExtension.
    static int addExtension(Extension extension);
    static void removeExtension(int id);
};

} // namespace engine
