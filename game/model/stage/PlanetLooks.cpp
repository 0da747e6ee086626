/*
 * Looks up a planet's textures and wraps them in images and frame animations. Every lookup goes
 * through `art`, which turns a missing manager into a named error. `_manager` points at the
 * model's own shared pointer, so that pointer must outlive this object, and a manager replaced by
 * a reload is picked up at the next call.
 */
#include "game/model/stage/PlanetLooks.h"

#include "game/util/MathUtils.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

#include <stdexcept>

namespace {

// A positive width wins over the height; with neither positive the node keeps its size. So (0, 80)
// scales by height, and (50, 80) by width alone.
void size(engine::DisplayObject& node, float width, float height) {
    if (width > 0.f)
        MathUtils::scaleProportionalByWidth(node, width);
    else if (height > 0.f)
        MathUtils::scaleProportionalByHeight(node, height);
}

} // namespace

PlanetLooks::PlanetLooks(std::string planetName, const std::shared_ptr<engine::AssetManager>* manager)
    : _planet(std::move(planetName)), _manager(manager) {}

bool PlanetLooks::isLoaded() const {
    // Both levels are checked: the outer pointer may be null, and the shared pointer behind it may
    // be empty.
    return _manager && *_manager;
}

engine::AssetManager& PlanetLooks::art() const {
    if (!isLoaded())
        throw std::logic_error("planet looks: the " + _planet + " art (textures-" + _planet +
                               ") is not loaded");
    return **_manager;
}

std::shared_ptr<engine::Texture> PlanetLooks::texture(const std::string& name) const {
    return art().getTexture(name);
}

std::vector<std::shared_ptr<engine::Texture>> PlanetLooks::sequence(const std::string& prefix) const {
    return art().getTextures(prefix);
}

std::vector<std::shared_ptr<engine::Texture>> PlanetLooks::list(const std::vector<std::string>& names) const {
    std::vector<std::shared_ptr<engine::Texture>> frames;
    frames.reserve(names.size());
    // The manager is fetched for each name, so an empty `names` gives an empty list even while
    // nothing is loaded.
    for (const auto& name : names)
        frames.push_back(art().getTexture(name));
    return frames;
}

std::shared_ptr<engine::DisplayObject> PlanetLooks::image(const std::string& name, float width,
                                                          float height) const {
    auto img = std::make_shared<engine::Image>(texture(name));
    size(*img, width, height);
    return img;
}

std::shared_ptr<engine::MovieClip> PlanetLooks::clip(std::vector<std::shared_ptr<engine::Texture>> frames,
                                                     float fps, bool loop, float width, float height) const {
    auto mc = std::make_shared<engine::MovieClip>(std::move(frames), fps);
    mc->setLoop(loop);
    size(*mc, width, height);
    return mc;
}
