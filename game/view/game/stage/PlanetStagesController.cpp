#include "game/view/game/stage/PlanetStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/APlanetAssetModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Background.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

PlanetStagesController::PlanetStagesController(PlanetDescriptor planet) : _planet(std::move(planet)) {
    setName(_planet.name);
}

PlanetStagesController::~PlanetStagesController() = default;

bool PlanetStagesController::hasPlanetAssets() const {
    return _planet.manager && *_planet.manager;
}

void PlanetStagesController::preinitialize(engine::Event* event) {
    AStagesController::preinitialize(event);
    if (!_released && _planet.kinds)
        BulletSpawner::registerPlanetKinds(_planet.kinds());
    if (_released || !_planet.manager || *_planet.manager)
        return;
    auto& manager = *_planet.manager;
    manager = APlanetAssetModel::createManager(_planet.artName);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // A release while loading purges the manager, which abandons the load; a completion that
    // still arrives for a controller that is gone or replaced builds nothing.
    auto onProgress = [weak](double ratio) {
        auto self = std::static_pointer_cast<PlanetStagesController>(weak.lock());
        if (!self || self->_released || ratio < 1.0)
            return;
        if (Game::STAGES_CONTROLLER.get() != self.get())
            return;
        self->onAssetsLoaded();
    };
    manager->loadQueue(onProgress);
}

void PlanetStagesController::onAssetsLoaded() {
    const bool resume = ModelLocator::fromShop && !_planet.alwaysFirstStage;
    setStage(resume ? ModelLocator::currentLevel : _planet.firstStage);
    if (Game::NOTIFICATIONS && !_planet.titleNotice.empty())
        Game::NOTIFICATIONS->show_planet(_planet.titleNotice);
}

void PlanetStagesController::setStage(const std::string& id) {
    AStagesController::setStage(id);
    if (!proceed)
        return;
    const PlanetStage* row = _planet.stage(id);
    if (!row)
        return;
    if (auto old = std::move(Game::STAGE)) {
        old->garbage();
        Game::releaseLater(old); // the old level may be running this very call
    }
    if (Game::CONTROL)
        Game::CONTROL->resume();
    if (!_planet.introAfterLevel)
        showIntro(*row);
    Game::STAGE = row->create();
    // An abandoned creation (the run is over, or no life is left and the game over has taken
    // the screen) builds nothing more: the controls stay hidden under the game-over screen.
    if (!Game::STAGE)
        return;
    addChild(Game::STAGE);
    if (Game::CONTROL) {
        Game::CONTROL->reload();
        Game::CONTROL->setVisible(true);
        Game::CONTROL->setTouchable(true);
    }
    if (_planet.introAfterLevel)
        showIntro(*row);
    if (!Game::BACKGROUND)
        startLevelWithoutBackdrop();
}

void PlanetStagesController::showIntro(const PlanetStage& row) {
    _lastIntro = row.introState;
    if (Game::BACKGROUND)
        Game::BACKGROUND->setState(_lastIntro);
}

void PlanetStagesController::startLevelWithoutBackdrop() {
    // Without the backdrop nothing plays the 4 s intro whose end starts the level: the
    // controller gives the level-start signal itself, at the same time.
    std::weak_ptr<AStage> weakStage = Game::STAGE;
    auto* e = engine::Engine::current();
    if (!e || !Game::STAGE)
        return;
    e->juggler().delayCall(
        [weakStage] {
            auto stage = weakStage.lock();
            if (stage && stage == Game::STAGE && !stage->isStarted()) {
                ModelLocator::isPlaying = true;
                stage->start();
            }
        },
        4.0, weakStage, "level-start");
}

void PlanetStagesController::garbage() {
    _released = true;
    AStagesController::garbage();
    if (auto stage = std::move(Game::STAGE)) {
        stage->garbage();
        Game::releaseLater(stage);
    }
    // The bullet spawner stops handing out the planet's bullets before they go.
    if (_planet.kinds)
        BulletSpawner::unregisterPlanetKinds(_planet.kinds());
    if (_planet.purge)
        _planet.purge();
    // The purge drops the manager; without one the manager still goes, and its load with it.
    if (_planet.manager)
        if (auto art = std::move(*_planet.manager))
            art->purge();
}
