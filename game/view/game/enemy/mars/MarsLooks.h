#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class MovieClip;
class Texture;
} // namespace engine

namespace mars {

/// Building the looks of Mars's pooled objects from the Mars art (`AssetModel_Mars::AM`).
struct MarsLooks {
    /// The texture `name`.
    static std::shared_ptr<engine::Texture> texture(const std::string& name);
    /// Every texture whose name begins with `prefix`, in name order.
    static std::vector<std::shared_ptr<engine::Texture>> sequence(const std::string& prefix);
    /// Exactly the textures `names`, in that order.
    static std::vector<std::shared_ptr<engine::Texture>> list(const std::vector<std::string>& names);
    /// An image of `name` scaled, keeping its aspect, to `width` pixels (or `height` when width is 0).
    static std::shared_ptr<engine::DisplayObject> image(const std::string& name, float width,
                                                        float height = 0.f);
    /// A frame animation scaled like `image`; `loop` false plays it once.
    static std::shared_ptr<engine::MovieClip> clip(std::vector<std::shared_ptr<engine::Texture>> frames,
                                                   float fps, bool loop, float width, float height = 0.f);
};

} // namespace mars
