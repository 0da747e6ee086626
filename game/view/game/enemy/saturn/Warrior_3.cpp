/*
 * Fills the row for the level 3 warrior, whose body height is left to the art.
 */
#include "game/view/game/enemy/saturn/Warrior_3.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

const SquadronWarrior::Row& Warrior_3::values() {
    static const Row row = [] {
        Row r;
        r.prefix = "warrior-3-";
        r.spawnFrames = 2;
        r.width = WIDTH;
        // Zero makes the constructor take the height of the scaled spawn look, which also sets the
        // length of a dive.
        r.height = 0.f;
        r.lookHeight = 120.f;
        // This affects only the explosion's position; it is still drawn 120 high.
        r.explosionCentreHeight = 130.f;
        r.boxWidth = WIDTH / 1.5f;
        r.boxHeight = 50.f;
        r.dropRate = 0.1;
        r.diveMin = 8;
        r.diveMax = 12;
        r.bulletKind = ModelLocator::BULLET_WARRIOR_SATURN;
        return r;
    }();
    return row;
}

Warrior_3::Warrior_3() : SquadronWarrior(AssetModel_Saturn::looks(), values()) {}

} // namespace saturn
