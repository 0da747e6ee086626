/*
 * Fills the row for the level 1 warrior and passes it to `SquadronWarrior`, which does the rest.
 */
#include "game/view/game/enemy/saturn/Warrior_1.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

const SquadronWarrior::Row& Warrior_1::values() {
    // Built once, on the first call; each warrior then keeps its own copy.
    static const Row row = [] {
        Row r;
        r.prefix = "warrior-1-";
        r.spawnFrames = 4;
        r.width = WIDTH;
        r.height = HEIGHT;
        r.lookHeight = 148.f;
        r.boxWidth = 120.f;
        r.boxHeight = 100.f;
        // The box follows the explosion's centre, which can differ from the body's.
        r.boxOnExplosion = true;
        r.dropRate = 0.3;
        r.diveMin = 10;
        r.diveMax = 15;
        r.bulletKind = ModelLocator::BULLET_WARRIOR_SATURN;
        return r;
    }();
    return row;
}

Warrior_1::Warrior_1() : SquadronWarrior(AssetModel_Saturn::looks(), values()) {}

} // namespace saturn
