/*
 * Turns texture names of the Mars art into textures, images and frame animations. The lookups all
 * go through art(), so art that is not loaded ends in the same exception, and image and clip both
 * finish in size(), which scales the new node before it is handed out.
 */
#include "game/view/game/enemy/mars/MarsLooks.h"

#include "game/model/stage/AssetModel_Mars.h"
#include "game/util/MathUtils.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

#include <stdexcept>

namespace mars {

namespace {

engine::AssetManager& art() {
    if (!AssetModel_Mars::AM)
        throw std::logic_error("Mars looks: the Mars art (textures-mars) is not loaded");
    return *AssetModel_Mars::AM;
}

// A positive width wins and height is then ignored; with neither above zero the node keeps its own
// size. For instance (0, 50) scales to 50 high, and (80, 50) to 80 wide.
void size(engine::DisplayObject& node, float width, float height) {
    if (width > 0.f)
        MathUtils::scaleProportionalByWidth(node, width);
    else if (height > 0.f)
        MathUtils::scaleProportionalByHeight(node, height);
}

} // namespace

std::shared_ptr<engine::Texture> MarsLooks::texture(const std::string& name) {
    return art().getTexture(name);
}

std::vector<std::shared_ptr<engine::Texture>> MarsLooks::sequence(const std::string& prefix) {
    return art().getTextures(prefix);
}

// A name listed twice gives two frames, so an animation can show a picture again.
std::vector<std::shared_ptr<engine::Texture>> MarsLooks::list(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<engine::Texture>> frames;
    frames.reserve(names.size());
    for (const auto& name : names)
        frames.push_back(art().getTexture(name));
    return frames;
}

std::shared_ptr<engine::DisplayObject> MarsLooks::image(const std::string& name, float width, float height) {
    auto img = std::make_shared<engine::Image>(texture(name));
    size(*img, width, height);
    return img;
}

std::shared_ptr<engine::MovieClip> MarsLooks::clip(std::vector<std::shared_ptr<engine::Texture>> frames,
                                                   float fps, bool loop, float width, float height) {
    auto mc = std::make_shared<engine::MovieClip>(std::move(frames), fps);
    mc->setLoop(loop);
    size(*mc, width, height);
    return mc;
}

} // namespace mars
