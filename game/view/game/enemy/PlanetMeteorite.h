#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class DisplayObject;
class MovieClip;
} // namespace engine

/// A planet's falling rock of the meteor shower: shown "patrol" it falls off the bottom of the
/// screen in 3 to 4 s (unless the planet sets its own time); its hit box is the whole picture or
/// a centred part of it; a hit within 20 units of the picture's centre line, both ends included,
/// is a bonus kill. Parked, it leaves the running level's collections (for some planets only
/// while a level is being played).
class PlanetMeteorite : public PlanetEnemy, public IHitJudge {
public:
    static constexpr double DROP_RATE = 0.15;
    static constexpr float CENTRE_BAND = 20.f;
    static constexpr float EXPLOSION_HEIGHT = 130.f;
    static constexpr float EXPLOSION_MARGIN = 70.f;
    static constexpr double FALL_MIN = 3.0, FALL_MAX = 4.0;

    /// The rock's "explosion" look.
    enum class Explosion {
        PhoenixAtCorner, ///< "phoenix2-explosion-", 130 units high, at the rock's top-left corner
        WarriorCentred,  ///< "warrior-explosion-", 70 units wider than the rock, centred on it
    };

    /// The centre-hit test: a bonus kill within the band, else a normal kill (both reported to
    /// the running level's `enemyKilled`).
    void checkHit(PoolObject& bullet) final;
    void destroy() override;
    void showState(std::string_view name) override;
    /// The base parking, then out of the running level's collections.
    void freeze() override;
    void fire() override {}

protected:
    /// `widthUnits`: the class `WIDTH`; `texture`: the rock's picture; the hit box is the
    /// picture's width and height each divided by `boxDivisor`, centred.
    PlanetMeteorite(const PlanetLooks& looks, float widthUnits, const std::string& texture,
                    bool leavesOnlyWhilePlaying, Explosion explosion = Explosion::PhoenixAtCorner,
                    float boxDivisor = 1.f);
    /// The fall lasts a time drawn in [min, max) seconds (FALL_MIN to FALL_MAX unless set).
    void setFallTime(double min, double max) {
        _fallMin = min;
        _fallMax = max;
    }
    /// The "explosion" look.
    engine::DisplayObject& explosionLook() const;

private:
    bool _leavesOnlyWhilePlaying;
    double _fallMin = FALL_MIN, _fallMax = FALL_MAX;
    std::shared_ptr<engine::MovieClip> _explosion;
};
