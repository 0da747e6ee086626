/*
 * Gets a planet stage ready before its level is built: it records the level, checks that the
 * planet's art exists, and then shows the widgets or switches to the quit state. A failed check
 * clears proceed, which makes canBuildStage answer false.
 */
#include "game/view/game/stage/AStagesController.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"

#include "engine/events/Event.h"

AStagesController::AStagesController() : model(ModelLocator::getInstance()), am(AssetModel::getInstance()) {
    _addedListener =
        addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) { preinitialize(&e); });
}

AStagesController::~AStagesController() = default;

void AStagesController::preinitialize(engine::Event* /*event*/) {
    // Id 0 stands for no listener, so a second call removes nothing.
    if (_addedListener != 0)
        removeEventListener(_addedListener);
    _addedListener = 0;
}

void AStagesController::setStage(const std::string& level) {
    // An empty level keeps the one already recorded.
    if (!level.empty())
        ModelLocator::currentLevel = level;
    if (!hasPlanetAssets()) {
        proceed = false;
        PlayFieldLinks::setState(ModelLocator::APP_STATE_QUIT_GAME);
        return;
    }
    if (PlayFieldLinks::hasNextRecord())
        PlayFieldLinks::showNextRecord();
    if (auto control = PlayFieldLinks::control())
        control->showGearIcons();
}

bool AStagesController::canBuildStage() const {
    return proceed && ModelLocator::lives > 0 && !ModelLocator::isGameOver;
}

void AStagesController::garbage() {
    removeFromParent();
}
