#include "GameShell.h"

#include "builtin/BuiltinAssets.h"
#include "engine/assets/PixelImage.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/MainSession.h"

namespace app {

void decodeStartupPicturesAhead() {
    // The splash first (the shell shows it at once), then the faces and the menu's backdrop,
    // wanted when the global art has loaded.
    for (const char* name : {"splash.png", "_Minecraftia.png", "Minecraftia.png", "backgroundAsset_1.png",
                             "backgroundAsset_2.png"}) {
        const builtin::Blob blob = builtin::find(name);
        engine::PixelImage::decodeAhead(blob.data, blob.size);
    }
}

void dropStartupPictures() {
    engine::PixelImage::dropDecodedAhead();
}

std::shared_ptr<engine::DisplayObject> createGameRoot(engine::Engine& engine, const Options& options,
                                                      SDL_Window* window) {
    // The game's shell starts here: services, saved store, window layer, then the game root.
    MainSession::Options o;
    o.installDir = options.installDir;
    o.saveDir = options.saveDir;
    o.seed = options.seed;
    o.noAds = options.noAds;
    o.noGamesService = options.noGamesService;
    o.window = window;
    return MainSession::start(engine, o);
}

void endGame() {
    MainSession::stop();
    // The saved store goes with the program: writes a full disk held back get one more try, and
    // the keys still unsaved are logged.
    SharedObjectModel::close();
}

bool gameQuitRequested() {
    const MainSession* session = MainSession::current();
    return session && session->quitRequested();
}

bool windowLayerTakesTouch(int touchId, engine::TouchPhase phase, engine::Point position) {
    MainSession* session = MainSession::current();
    return session && session->takeTouch(touchId, phase, position);
}

engine::Point secondFingerSpot(engine::Point pointer) {
    if (!ModelLocator::isPlaying)
        return pointer;
    // Above the finger strip, the joystick pad and the shield button, below the HUD and gear.
    return {static_cast<float>(ModelLocator::landscapeWidth) * 0.5f,
            static_cast<float>(ModelLocator::landscapeHeight) * 0.4f};
}

void drawWindowLayer(engine::RenderSupport& support, const engine::Matrix& view) {
    if (MainSession* session = MainSession::current())
        session->drawWindowLayer(support, view);
}

} // namespace app
