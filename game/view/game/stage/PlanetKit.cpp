/*
 * Fills in level rows and routings for one planet from the state name, stage prefix and asset
 * model functions stored at construction. Routings go through one builder that stamps the planet's
 * state, and planetEnd adds a pointer to the descriptor's end. Pools are looked up by name in the
 * kind table when a row asks for one.
 */
#include "game/view/game/stage/PlanetKit.h"

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/PlanetDescriptor.h"
#include "game/view/game/stage/Planets.h"

#include <stdexcept>

PlanetKit::PlanetKit(std::string planetState, std::string stagePrefix, bool (*isBuilt)(const std::string&),
                     void (*build)(const std::string&, unsigned int), const Kinds& (*kinds)())
    : _planetState(std::move(planetState)), _stagePrefix(std::move(stagePrefix)), _isBuilt(isBuilt),
      _build(build), _kinds(kinds) {}

std::string PlanetKit::stage(int n) const {
    return PlanetStage::idOf(_stagePrefix, n);
}

LevelRouting PlanetKit::routeTo(LevelRouting::Kind kind, const std::string& id,
                                const std::string& bonusState) const {
    LevelRouting r;
    r.kind = kind;
    r.next = id;
    r.planetState = _planetState;
    r.bonusState = bonusState;
    return r;
}

LevelRouting PlanetKit::planetEnd() const {
    const PlanetDescriptor* planet = Planets::played(_planetState);
    if (!planet)
        throw std::logic_error(_planetState + ": no planet of that state has an end to route to");
    LevelRouting r = routeTo(LevelRouting::Kind::PlanetEnd, {});
    // Points into the descriptor held by Planets rather than copying it, so that descriptor must
    // outlive the routing.
    r.end = &planet->end;
    return r;
}

// The first matching row wins. The reference is into the kind table, and next() copies the
// function into its lambda.
const std::function<std::shared_ptr<PoolObject>()>& PlanetKit::poolOf(const std::string& kind) const {
    for (const PlanetKind& row : _kinds())
        if (row.kind == kind && row.next && row.bulletKind.empty()) // bullets are the spawner's
            return row.next;
    throw std::invalid_argument(_planetState + ": no pooled enemy kind \"" + kind + "\"");
}

MeteorShowerSettings PlanetKit::meteorShower(std::string levelId, unsigned int pool,
                                             LevelRouting routing) const {
    MeteorShowerSettings r = row<MeteorShowerSettings>(std::move(levelId), 0.5, 100);
    r.meteoriteKind = "Meteorite";
    r.nextMeteorite = next(r.meteoriteKind);
    r.meteoritePool = pool;
    r.routing = std::move(routing);
    return r;
}
