#include "game/view/game/stage/LevelRouting.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStagesController.h"

void LevelRouting::route(bool shopReady) const {
    auto toNext = [this] {
        if (auto controller = Game::STAGES_CONTROLLER)
            controller->setStage(next);
    };
    switch (kind) {
    case Kind::NextStage:
        toNext();
        return;
    case Kind::ShopWhenReady:
        if (!shopReady) {
            toNext();
            return;
        }
        ModelLocator::currentLevel = next;
        ModelLocator::currentPlanet = planetState;
        PlayFieldLinks::setState(ModelLocator::APP_STATE_SHOP);
        return;
    case Kind::BonusGame:
        ModelLocator::currentLevel = next;
        ModelLocator::currentPlanet = planetState;
        PlayFieldLinks::setState(bonusState);
        return;
    case Kind::PlanetEnd:
        if (planetEnd) {
            planetEnd();
            return;
        }
        if (isChestAwarded && setChestAwarded && !isChestAwarded()) {
            setChestAwarded(true);
            SharedObjectModel::award_chest("silver", MathUtils::generateRandomString(20), true);
            PlayFieldLinks::show_silver_chest_ready_to_open();
        }
        if (revealNext)
            revealNext();
        PlayFieldLinks::setState(nextPlanetState);
        return;
    }
}
