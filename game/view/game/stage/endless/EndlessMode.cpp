/*
 * Describes the endless mode to the planet stage controller as a planet with a single stage, on
 * the art, asset manager and purge of Uranus. Each call builds a new descriptor.
 */
#include "game/view/game/stage/endless/EndlessMode.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/SceneStates.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/endless/Endless_1.h"

PlanetDescriptor EndlessMode::descriptor() {
    using ML = ModelLocator;
    PlanetDescriptor d;
    d.name = "EndlessStagesController";
    d.state = ML::APP_STATE_ENDLESS;
    d.artName = AssetModel_Uranus::ART_NAME;
    d.manager = &AssetModel_Uranus::AM;
    d.purge = &AssetModel_Uranus::purge;
    d.kinds = &AssetModel_Uranus::kinds;
    // One stage, its intro named apart from the planets' rule.
    d.stages = {
        {PlanetStage::idOf("", 1), SceneStates::STATE_ENDLESS_STAGE_1_INTRO, &PlanetStage::of<Endless_1>}};
    // Read from the table, so the table must be filled first and never be empty.
    d.firstStage = d.stages.front().id;
    d.alwaysFirstStage = true;
    d.introAfterLevel = true;
    // Only the reveal and the next planet are set for the end; no chest functions are given.
    d.end.revealNext = &SharedObjectModel::set_Neptune_reveal;
    d.end.nextPlanetState = ML::APP_STATE_NEPTUNE;
    return d;
}
