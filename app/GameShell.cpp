#include "GameShell.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "game/view/MainSession.h"

namespace app {

std::shared_ptr<engine::DisplayObject> createGameRoot(engine::Engine& engine, const Options& options) {
    // The game's shell starts here: saved store, services, window layer, then the game root.
    MainSession::Options o;
    o.installDir = options.installDir;
    o.saveDir = options.saveDir;
    o.seed = options.seed;
    o.noAds = options.noAds;
    o.noGamesService = options.noGamesService;
    return MainSession::start(engine, o);
}

} // namespace app

namespace app {

void endGame() { MainSession::stop(); }

} // namespace app
