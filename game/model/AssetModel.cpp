/*
 * Sets up the two built-in bitmap fonts and tears down what AssetModel holds class-wide. Each
 * font's picture and glyph description become a texture, kept in a file-level pointer, and a font
 * registered with TextField, so an engine must be current first. Pools enrol their clearing
 * functions during static initialization, and releaseAll runs that list before letting go of the
 * ship, music, asset manager and fonts.
 */
#include "game/model/AssetModel.h"

#include <vector>

#include "builtin/BuiltinAssets.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/PixelImage.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"

#include <stdexcept>
#include <string>

namespace {

std::shared_ptr<engine::Texture> g_fontTexture, g_minecraftiaTexture;

/// Registers the built-in font `base` (picture "<base>.png", glyphs "<base>.xml") under the face
/// its description names; keeps the page texture for the application's life.
void registerBuiltinFont(const std::string& base, std::shared_ptr<engine::Texture>& keep) {
    const std::string png = base + ".png", xml = base + ".xml";
    const builtin::Blob picture = builtin::find(png), glyphs = builtin::find(xml);
    // Both blobs are checked before anything is decoded, so a failure here leaves `keep` as it
    // was; with both missing, the message names the picture.
    if (!picture.data || !glyphs.data)
        throw std::runtime_error("built-in font \"" + base + "\": missing " + (picture.data ? xml : png));
    auto* engine = engine::Engine::current();
    if (!engine)
        throw std::logic_error("built-in font \"" + base + "\": no engine to make its texture with");
    const auto image = engine::PixelImage::decode(picture.data, picture.size, "builtin/" + png);
    keep = engine::Texture::fromPixels(engine->renderBackend(), image.width, image.height, image.rgba.data());
    auto font = engine::BitmapFont::fromXml(
        std::string_view(reinterpret_cast<const char*>(glyphs.data), glyphs.size), keep, "builtin/" + xml);
    engine::TextField::registerBitmapFont(font);
}

} // namespace

AssetModel& AssetModel::getInstance() {
    static AssetModel instance;
    return instance;
}

void AssetModel::initializeFontTexture() {
    registerBuiltinFont("_Minecraftia", g_fontTexture);
}

void AssetModel::initializeMinecraftiaTexture() {
    registerBuiltinFont("Minecraftia", g_minecraftiaTexture);
}

namespace {

// The local static is built on first call, so initializers in another source file can enrol
// whatever order the files' globals are set up in.
std::vector<void (*)()>& enrolledPools() {
    static std::vector<void (*)()> pools;
    return pools;
}

} // namespace

bool AssetModel::enroll(void (*clear)()) {
    enrolledPools().push_back(clear);
    return true;
}

void AssetModel::releaseAll() {
    // Pooled objects first: they show the manager's textures.
    for (void (*clear)() : enrolledPools())
        clear();
    ship.reset();
    if (musicChannel)
        musicChannel->stop();
    musicChannel.reset();
    if (aManager)
        aManager->purge();
    aManager.reset();
    // Registration takes the face from the font itself, so these literals have to match the names
    // in the two descriptions.
    for (const char* face : {"Minecraftia", "_Minecraftia"})
        engine::TextField::unregisterBitmapFont(face);
    g_fontTexture.reset();
    g_minecraftiaTexture.reset();
}
