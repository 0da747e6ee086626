#pragma once

#include "game/model/stage/PlanetPool.h"
#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/MeteorShowerSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AEnemy;

/// What the level rows of every planet share, written once: the routing to the planet's next
/// stage, the fields of a level row that name the planet (its id, fire interval, kill target and
/// pools), the meteor shower row, and the pool of a kind found by its name in the planet's kind
/// table. One value per planet, made from its asset model (`PlanetKit::of<AssetModel_Mars>`).
class PlanetKit {
public:
    using Kinds = std::vector<PlanetKind>;

    /// The kit of a planet's asset model `Model`; `planetState` is the planet's application state.
    /// `stagePrefix` begins the planet's stage ids (`PlanetStage::idOf`): "EARTH_" on Earth.
    template <class Model> static PlanetKit of(std::string planetState, std::string stagePrefix = {}) {
        return PlanetKit(std::move(planetState), std::move(stagePrefix), &Model::isBuilt, &Model::build,
                         &Model::kinds);
    }
    PlanetKit(std::string planetState, std::string stagePrefix, bool (*isBuilt)(const std::string&),
              void (*build)(const std::string&, unsigned int), const Kinds& (*kinds)());

    /// Where a completed level leads: `setStage` of the planet's stage `n` (from 1), the shop
    /// first when the run can buy, the bonus game `bonusState` and then stage `n`, or the
    /// planet's end.
    LevelRouting routeTo(LevelRouting::Kind kind, const std::string& id,
                         const std::string& bonusState = {}) const;
    LevelRouting nextStage(int n) const { return routeTo(LevelRouting::Kind::NextStage, stage(n)); }
    LevelRouting shopWhenReady(int n) const { return routeTo(LevelRouting::Kind::ShopWhenReady, stage(n)); }
    LevelRouting bonusGame(int n, const std::string& bonusState) const {
        return routeTo(LevelRouting::Kind::BonusGame, stage(n), bonusState);
    }
    /// The end of the kit's planet: its descriptor's `end` in `Planets` (the endless mode's for
    /// the endless state); std::logic_error when `Planets` plays no such state.
    LevelRouting planetEnd() const;
    /// The id of the planet's stage `n` (from 1).
    std::string stage(int n) const;

    /// The next enemy of the pool of `kind` (as the enemy class `T`, which the rows include);
    /// std::invalid_argument when the table has no enemy kind of that name.
    template <class T = AEnemy> std::function<std::shared_ptr<T>()> next(const std::string& kind) const {
        return [next = poolOf(kind)] { return std::static_pointer_cast<T>(next()); };
    }

    /// A level row with the planet's fields set: any settings row with `levelId`, `fireInterval`,
    /// `enemiesNumber`, `isPoolBuilt` and `buildPool`.
    template <class Row> Row row(std::string levelId, double fireInterval, int enemiesNumber) const {
        Row r;
        r.levelId = std::move(levelId);
        r.fireInterval = fireInterval;
        r.enemiesNumber = enemiesNumber;
        r.isPoolBuilt = _isBuilt;
        r.buildPool = _build;
        return r;
    }
    /// A meteor shower of the planet's "Meteorite" kind, `pool` rocks, that leads to `routing`;
    /// the other columns keep the shower's defaults.
    MeteorShowerSettings meteorShower(std::string levelId, unsigned int pool, LevelRouting routing) const;

    const std::string& planetState() const { return _planetState; }

private:
    const std::function<std::shared_ptr<PoolObject>()>& poolOf(const std::string& kind) const;

    std::string _planetState;
    std::string _stagePrefix;
    bool (*_isBuilt)(const std::string&);
    void (*_build)(const std::string&, unsigned int);
    const Kinds& (*_kinds)();
};
