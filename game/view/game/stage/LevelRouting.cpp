/*
 * Carries out a completed level's routing row as a single move: another stage, the shop, a bonus
 * game or the planet's end. The shop and bonus routes first record the next level and the planet
 * in ModelLocator, so the run can resume from there.
 */
#include "game/view/game/stage/LevelRouting.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStagesController.h"
#include "game/view/game/stage/PlanetEnd.h"

#include "engine/core/Log.h"

void LevelRouting::route(bool shopReady) const {
    auto toNext = [this] {
        // Without a current controller the call does nothing.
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
        // The state change comes last, since the calling level may be released inside it.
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
        if (!end) {
            engine::Log::write("LevelRouting: a planet end without its planet's end; the run stays");
            return;
        }
        end->run();
        return;
    }
}
