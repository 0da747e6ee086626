/*
 * Gives views the running engine's scheduler, sounds and named images. `rootJuggler` and
 * `playSound` cope with a missing engine or asset manager and return null, whereas the image
 * builders dereference `AssetModel::aManager` directly, so it must be set before they are called.
 */
#include "game/util/ViewKit.h"

#include "game/model/AssetModel.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"

engine::Juggler* rootJuggler() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->juggler() : nullptr;
}

std::shared_ptr<engine::SoundChannel> playSound(std::string_view name, float volume) {
    if (!AssetModel::aManager)
        return nullptr;
    return AssetModel::aManager->playSound(name, 0.0, 0, volume);
}

std::shared_ptr<engine::Image> imageByName(const std::string& texture) {
    auto img = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    img->setName(texture);
    return img;
}

std::shared_ptr<engine::Image> pictureByName(const std::string& texture) {
    auto img = imageByName(texture);
    img->setTouchable(false);
    return img;
}
