#include "game/view/game/stage/mars/MarsStagesController.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Background.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/mars/Level1.h"
#include "game/view/game/stage/mars/Level2.h"
#include "game/view/game/stage/mars/Level3.h"
#include "game/view/game/stage/mars/Level4.h"
#include "game/view/game/stage/mars/Level5.h"
#include "game/view/game/stage/mars/Level6.h"

#include "engine/assets/AssetManager.h"

namespace {

template <class L> std::shared_ptr<AStage> make() {
    return AStage::create<L>();
}

} // namespace

const std::vector<MarsStagesController::StageRow>& MarsStagesController::stages() {
    static const std::vector<StageRow> rows = {
        {&STAGE_1, "STATE_INTRO_MARS", &make<mars::Level1>},
        {&STAGE_2, "STATE_MARS_STAGE_2_INTRO", &make<mars::Level2>},
        {&STAGE_3, "STATE_MARS_STAGE_3_INTRO", &make<mars::Level3>},
        {&STAGE_4, "STATE_MARS_STAGE_4_INTRO", &make<mars::Level4>},
        {&STAGE_5, "STATE_MARS_STAGE_5_INTRO", &make<mars::Level5>},
        {&STAGE_6, "STATE_MARS_STAGE_6_INTRO", &make<mars::Level6>},
    };
    return rows;
}

void MarsStagesController::planetEnd() {
    if (!SharedObjectModel::is_chest_awarded_from_complete_mars()) {
        // The record first: a failure between the two writes may give the chest twice, never
        // mark it given without it.
        SharedObjectModel::award_chest("silver", MathUtils::generateRandomString(20), true);
        SharedObjectModel::set_chest_awarded_from_complete_mars(true);
        PlayFieldLinks::show_silver_chest_ready_to_open();
    }
    SharedObjectModel::set_Jupiter_reveal();
    PlayFieldLinks::setState(ModelLocator::APP_STATE_JUPITER);
}

MarsStagesController::MarsStagesController() {
    setName("MarsStagesController");
}

MarsStagesController::~MarsStagesController() = default;

bool MarsStagesController::hasPlanetAssets() const {
    return AssetModel_Mars::AM != nullptr;
}

void MarsStagesController::preinitialize(engine::Event* event) {
    AStagesController::preinitialize(event);
    if (_released || AssetModel_Mars::AM)
        return;
    AssetModel_Mars::AM = AssetModel_Mars::createManager("mars");
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // A release while loading purges the manager, which abandons the load: no late call.
    AssetModel_Mars::AM->loadQueue([weak](double ratio) {
        auto self = std::static_pointer_cast<MarsStagesController>(weak.lock());
        if (self && !self->_released && ratio >= 1.0)
            self->onAssetsLoaded();
    });
}

void MarsStagesController::onAssetsLoaded() {
    setStage(ModelLocator::fromShop ? ModelLocator::currentLevel : STAGE_1);
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_planet(ModelLocator::APP_STATE_MARS);
}

void MarsStagesController::setStage(const std::string& id) {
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
}

void MarsStagesController::garbage() {
    _released = true;
    AStagesController::garbage();
    if (auto stage = std::move(Game::STAGE)) {
        stage->garbage();
        Game::releaseLater(stage);
    }
    AssetModel_Mars::purge();
}
