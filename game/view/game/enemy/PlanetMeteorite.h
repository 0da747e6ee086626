#pragma once

#include "game/model/stage/PlanetPool.h"
#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class DisplayObject;
class MovieClip;
} // namespace engine

/// A planet's falling rock of the meteor shower: shown "patrol" it falls off the bottom of the
/// screen in the time its row draws; its hit box is the whole picture or a centred part of it; a
/// hit within 20 units of the picture's centre line, both ends included, is a bonus kill. Parked,
/// it leaves the running level's collections (for some planets only while a level is being
/// played). Every planet's rock is this class on its row, which its planet's asset model holds;
/// the state dump names it by its row.
class PlanetMeteorite final : public PlanetEnemy, public IHitJudge {
public:
    static constexpr double DROP_RATE = 0.15;
    static constexpr float CENTRE_BAND = 20.f;
    static constexpr float EXPLOSION_HEIGHT = 130.f;
    static constexpr float EXPLOSION_MARGIN = 70.f;
    static constexpr double FALL_MIN = 3.0, FALL_MAX = 4.0;

    /// The rock's "explosion" look.
    enum class Explosion {
        PhoenixAtCorner,     ///< "phoenix2-explosion-", 130 units high, at the rock's top-left corner
        PhoenixOnBottomEdge, ///< the same, centred across the rock and standing on its bottom edge
        WarriorCentred,      ///< "warrior-explosion-", 70 units wider than the rock, centred on it
    };

    /// What one planet's rock is.
    struct Row {
        /// The class the state dump names the rock by ("earth::Meteorite"): the names the dumps
        /// have always shown, one per planet.
        std::string dumpName;
        float width = 0.f;   ///< units
        std::string texture; ///< the rock's picture
        /// Parked, it leaves the level's collections only while a level is being played (else
        /// always).
        bool leavesOnlyWhilePlaying = false;
        Explosion explosion = Explosion::PhoenixAtCorner;
        /// The hit box is the picture's width and height each divided by this, centred.
        float boxDivisor = 1.f;
        /// The fall lasts a time drawn in [fallMin, fallMax) seconds.
        double fallMin = FALL_MIN, fallMax = FALL_MAX;
    };

    /// `looks`: the planet's art, which outlives the rock; `row`: the planet's rock.
    PlanetMeteorite(const PlanetLooks& looks, const Row& row);

    /// The centre-hit test: a bonus kill within the band, else a normal kill (both reported to
    /// the running level's `enemyKilled`).
    void checkHit(PoolObject& bullet) final;
    void showState(std::string_view name) override;
    /// The base parking, then out of the running level's collections.
    void freeze() override;
    void fire() override {}
    /// The row's `dumpName`.
    std::string dumpClass() const override { return _dumpName; }

private:
    std::string _dumpName;
    bool _leavesOnlyWhilePlaying;
    double _fallMin, _fallMax;
    std::shared_ptr<engine::MovieClip> _explosion;
};

/// The kind-table row of a planet's rock pool: rocks of `row` from the art of `looks`, parked as
/// they are made.
inline PlanetKind meteoriteKind(PlanetPool<PlanetMeteorite>& pool, bool& flag, const PlanetLooks& looks,
                                const PlanetMeteorite::Row& row) {
    return enemyPoolKind(pool, flag, std::cref(looks), row);
}
