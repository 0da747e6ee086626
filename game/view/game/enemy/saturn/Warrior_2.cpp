/*
 * Fills the row for the level 2 warrior, whose looks are scaled by width, and passes it to
 * `SquadronWarrior`.
 */
#include "game/view/game/enemy/saturn/Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

const SquadronWarrior::Row& Warrior_2::values() {
    static const Row row = [] {
        Row r;
        r.prefix = "warrior-2-";
        r.spawnFrames = 4;
        r.width = WIDTH;
        r.height = HEIGHT;
        // `lookHeight` stays 0 in this row; a value there would take over and this width would be
        // ignored.
        r.lookWidth = WIDTH;
        r.explosionWidth = WIDTH * 1.5f;
        r.boxWidth = WIDTH / 1.5f;
        r.boxHeight = HEIGHT;
        r.dropRate = 0.1;
        r.diveMin = 8;
        r.diveMax = 12;
        r.bulletKind = ModelLocator::BULLET_WARRIOR_2_SATURN;
        return r;
    }();
    return row;
}

Warrior_2::Warrior_2() : SquadronWarrior(AssetModel_Saturn::looks(), values()) {}

} // namespace saturn
