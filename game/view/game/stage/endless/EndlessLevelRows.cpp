#include "game/view/game/stage/endless/EndlessLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"
#include "game/view/game/stage/PlanetKit.h"
#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace {

using R = EndlessLevelRows;

/// The endless mode flies on Uranus's art and pools.
const PlanetKit& kit() {
    static const PlanetKit k = PlanetKit::of<AssetModel_Uranus>(ModelLocator::APP_STATE_ENDLESS);
    return k;
}

StreamPhase phase(int from, int to, std::vector<StreamEntry> atTick, std::vector<StreamEntry> later = {}) {
    StreamPhase p;
    p.from = from;
    p.to = to;
    p.atTick = std::move(atTick);
    p.later = std::move(later);
    return p;
}

} // namespace

const StreamSettings& EndlessLevelRows::endless1() {
    static const StreamSettings s = [] {
        StreamSettings r = kit().row<StreamSettings>("Endless 1", 0.3, 100);
        r.pools = {{"Warrior_4", {{"Warrior_4", 40}, {"Warrior_5", 60}, {"Bullet_Warrior", 40}}},
                   {"Meteorite", {{"Meteorite", 40}, {"MeteoriteBlue", 70}}}};
        r.upgradePickups = 5;
        r.kinds = {
            {"Warrior_4", kit().next("Warrior_4"), "spawn", StreamKind::Path::Drawn, 1},
            {"Meteorite", kit().next("Meteorite"), "patrol", StreamKind::Path::None, 1},
            // "straight" is no look of Warrior_5: nothing shows until the path's first step.
            {"Warrior_5", kit().next("Warrior_5"), "straight", StreamKind::Path::Fixed, 1},
            {"MeteoriteBlue", kit().next("MeteoriteBlue"), "patrol", StreamKind::Path::None, 1},
        };
        // A warrior at a drawn x that brings its follow-up; a blue rock at the ship half the
        // time; a wide warrior at a drawn x.
        const StreamEntry warrior{WARRIOR_4, -1.0, true};
        const StreamEntry fire{METEORITE_BLUE, 0.5, false};
        const StreamEntry wide{WARRIOR_5, -1.0, false};
        r.phases = {
            phase(1, 40, {warrior}),
            phase(42, 100, {warrior}, {warrior}),
            phase(102, 150, {fire}, {fire}),
            phase(152, 200, {wide}),
            phase(202, 250, {wide}, {wide}),
            phase(252, 350, {warrior, wide}),
            phase(352, -1, {fire, warrior, wide}, {fire}),
        };
        r.followUp.choices = {METEORITE, WARRIOR_4}; // a coin: heads the rock
        r.followUp.aimedChance = 0.5;
        r.spawnsWhileShipDown = true;

        r.hit = StreamHit::StateScore;
        r.stateScore = uranus::UranusLevelRows::warriorScore(); // the Uranus warriors' table
        r.normalPoints = 50;
        r.bonusPoints = 170;
        r.popupX = StreamSettings::PopupX::HalfWidth;
        r.countsKills = false;
        r.upgradeDrops = true;

        r.hasRampage = false;
        r.rampageSecond = 0;
        r.completionSecond = 0;
        r.fallbackAfter = 0;
        r.routing = kit().planetEnd();
        return r;
    }();
    return s;
}
