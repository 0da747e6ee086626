#include "GameShell.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"

namespace app {

std::shared_ptr<engine::DisplayObject> createGameRoot(engine::Engine& /*engine*/, const Options& /*options*/) {
    // Until the application core is wired in here, the program shows an empty root.
    auto root = std::make_shared<engine::Sprite>();
    root->setName("root");
    return root;
}

} // namespace app

namespace app {

void endGame() {}

} // namespace app
