#pragma once

#include "game/model/stage/APlanetAssetModel.h"
#include "game/model/stage/PlanetLooks.h"

#include <memory>
#include <string>

/// A planet's asset model, a class of static members only: the planet's asset manager `AM`,
/// its looks, and the pools of its kind table. A planet's model derives from
/// `PlanetAssetModel<itself>` and gives `NAME` ("AssetModel_Earth"), `ART_NAME` ("earth"), one
/// `OSTREVANE_PLANET_POOL` line per pooled kind and `kinds()`, its table (in the .cpp).
template <class Model> class PlanetAssetModel : public APlanetAssetModel {
public:
    PlanetAssetModel() = delete;

    /// The planet's asset manager; unset while no art of the planet is loaded.
    inline static std::shared_ptr<engine::AssetManager> AM;

    /// The looks of the planet's pooled objects, made from `AM`.
    static const PlanetLooks& looks() {
        static const PlanetLooks planetLooks(Model::ART_NAME, &AM);
        return planetLooks;
    }

    /// Whether the pool of `kind` exists; false for names not in the table.
    static bool isBuilt(const std::string& kind) { return isBuiltIn(Model::kinds(), kind); }
    /// Builds the pool of `kind` with `n` objects; throws std::invalid_argument for an unknown
    /// kind and std::logic_error while `AM` is unset.
    static void build(const std::string& kind, unsigned int n) {
        buildIn(Model::kinds(), AM, Model::NAME, Model::ART_NAME, kind, n);
    }
    /// The size of the pool of `kind` (0 when it does not exist).
    static unsigned int sizeOf(const std::string& kind) { return sizeIn(Model::kinds(), kind); }
    /// Frees every pool in table order and then the asset manager; null-safe and idempotent.
    static void purge() { purgeIn(Model::kinds(), AM); }
};

/// Declares one pooled kind of a planet model with the names levels and tests use: `Kind_Pool`, `IS_Kind`,
/// `initialize_Kind_Pool(n)` and `get_Kind()`. The kind's row in `kinds()` says how it is built.
#define OSTREVANE_PLANET_POOL(Class, Kind)                                                                   \
    inline static PlanetPool<Class> Kind##_Pool{#Kind};                                                      \
    inline static bool IS_##Kind = false;                                                                    \
    static void initialize_##Kind##_Pool(unsigned int n) {                                                   \
        build(#Kind, n);                                                                                     \
    }                                                                                                        \
    static std::shared_ptr<Class> get_##Kind() {                                                             \
        return Kind##_Pool.next();                                                                           \
    }
