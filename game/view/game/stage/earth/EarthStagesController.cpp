#include "game/view/game/stage/earth/EarthStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Control.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/earth/Level1.h"
#include "game/view/game/stage/earth/Level2.h"
#include "game/view/game/stage/earth/Level3.h"
#include "game/view/game/stage/earth/Level4.h"
#include "game/view/game/stage/earth/Level5.h"
#include "game/view/game/stage/earth/Level6.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include "game/view/game/Background.h"

namespace {

template <class L> std::shared_ptr<AStage> make() {
    return AStage::create<L>();
}

} // namespace

const std::vector<EarthStagesController::StageRow>& EarthStagesController::stages() {
    static const std::vector<StageRow> rows = {
        {&EARTH_STAGE_1, "STATE_INTRO_EARTH", &make<earth::Level1>},
        {&EARTH_STAGE_2, "STATE_EARTH_STAGE_2_INTRO", &make<earth::Level2>},
        {&EARTH_STAGE_3, "STATE_EARTH_STAGE_3_INTRO", &make<earth::Level3>},
        {&EARTH_STAGE_4, "STATE_EARTH_STAGE_4_INTRO", &make<earth::Level4>},
        {&EARTH_STAGE_5, "STATE_EARTH_STAGE_5_INTRO", &make<earth::Level5>},
        {&EARTH_STAGE_6, "STATE_EARTH_STAGE_6_INTRO", &make<earth::Level6>},
    };
    return rows;
}

EarthStagesController::EarthStagesController() {
    setName("EarthStagesController");
}

EarthStagesController::~EarthStagesController() = default;

bool EarthStagesController::hasPlanetAssets() const {
    return AssetModel_Earth::AM != nullptr;
}

void EarthStagesController::preinitialize(engine::Event* event) {
    AStagesController::preinitialize(event);
    if (_released || AssetModel_Earth::AM)
        return;
    AssetModel_Earth::AM = AssetModel_Earth::createManager("earth");
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // A release while loading purges the manager, which abandons the load: no late call.
    AssetModel_Earth::AM->loadQueue([weak](double ratio) {
        auto self = std::static_pointer_cast<EarthStagesController>(weak.lock());
        if (self && !self->_released && ratio >= 1.0)
            self->onAssetsLoaded();
    });
}

void EarthStagesController::onAssetsLoaded() {
    setStage(ModelLocator::fromShop ? ModelLocator::currentLevel : EARTH_STAGE_1);
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_planet(ModelLocator::APP_STATE_EARTH);
}

void EarthStagesController::setStage(const std::string& id) {
    AStagesController::setStage(id);
    if (!proceed)
        return;
    const StageRow* row = nullptr;
    for (const auto& r : stages())
        if (*r.id == id)
            row = &r;
    if (!row)
        return;
    if (auto old = std::move(Game::STAGE)) {
        old->garbage();
        Game::releaseLater(old); // the old level may be running this very call
    }
    if (Game::CONTROL)
        Game::CONTROL->resume();
    _lastIntro = row->introState;
    if (Game::BACKGROUND)
        Game::BACKGROUND->setState(_lastIntro);
    Game::STAGE = row->create();
    if (Game::STAGE)
        addChild(Game::STAGE);
    if (Game::CONTROL) {
        Game::CONTROL->reload();
        Game::CONTROL->setVisible(true);
        Game::CONTROL->setTouchable(true);
    }
    if (!Game::BACKGROUND)
        startLevelWithoutBackdrop();
}

void EarthStagesController::startLevelWithoutBackdrop() {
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

void EarthStagesController::garbage() {
    _released = true;
    AStagesController::garbage();
    if (auto stage = std::move(Game::STAGE)) {
        stage->garbage();
        Game::releaseLater(stage);
    }
    AssetModel_Earth::purge();
}
