#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetManager;
class DisplayObject;
class MovieClip;
class Texture;
} // namespace engine

/// Building the looks of a planet's pooled objects from that planet's art (its asset model's
/// `AM`, read at each call, so one object serves every load of the planet).
class PlanetLooks {
public:
    /// `planetName` names the art in errors ("earth": "textures-earth"); `manager` is the planet
    /// asset model's `AM`.
    PlanetLooks(std::string planetName, const std::shared_ptr<engine::AssetManager>* manager);

    /// The texture `name`.
    std::shared_ptr<engine::Texture> texture(const std::string& name) const;
    /// Every texture whose name begins with `prefix`, in name order.
    std::vector<std::shared_ptr<engine::Texture>> sequence(const std::string& prefix) const;
    /// Exactly the textures `names`, in that order.
    std::vector<std::shared_ptr<engine::Texture>> list(const std::vector<std::string>& names) const;
    /// An image of `name` scaled, keeping its aspect, to `width` pixels (or `height` when width is 0).
    std::shared_ptr<engine::DisplayObject> image(const std::string& name, float width,
                                                 float height = 0.f) const;
    /// A frame animation scaled like `image`; `loop` false plays it once.
    std::shared_ptr<engine::MovieClip> clip(std::vector<std::shared_ptr<engine::Texture>> frames, float fps,
                                            bool loop, float width, float height = 0.f) const;

    const std::string& planetName() const { return _planet; }
    /// Whether the planet's art is loaded (its manager exists).
    bool isLoaded() const;

private:
    /// The planet's manager; throws std::logic_error naming the planet while it is not loaded.
    engine::AssetManager& art() const;

    std::string _planet;
    const std::shared_ptr<engine::AssetManager>* _manager;
};
