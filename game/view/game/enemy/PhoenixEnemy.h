#pragma once

#include "game/view/game/enemy/PhoenixPaths.h"
#include "game/view/game/enemy/PlanetEnemy.h"

#include <array>
#include <string>

class PlanetLooks;

/// Where a phoenix-type class departs from the phoenix shape (`PhoenixEnemy`).
struct PhoenixShape {
    /// The looks "patrol-right" and "patrol-left" (classes that return to a formation).
    bool patrolLooks = true;
    /// Every body look scaled to the class width in width (else to it in height); with a
    /// `heightUnits` of 0 the nominal height is then that of the scaled "up" look.
    bool lookByWidth = false;
    /// > 0: the explosion is the nominal height less this many units high, centred on the
    /// nominal box (else as tall as the looks, at the origin).
    float explosionLess = 0.f;
    /// > 0: the hit box is the nominal width divided by this, the full nominal height, centred
    /// on the nominal box (else 120 x 100 units centred on the explosion).
    float boxWidthDivisor = 0.f;
    /// The downward picture after the prefix ("start": "warrior-4-start" for "down" and in the
    /// boost and swoop frames).
    std::string downName = "down";
    /// "spawn" is the downward picture (else the frames of prefix + "down" at 12 fps, once).
    bool spawnIsStill = false;
    /// > 0: the explosion is this many units high, at the origin (`explosionLess` goes first).
    float explosionHeight = 0.f;
    /// The hit box in units when no `boxWidthDivisor` is given.
    float hitWidth = 120.f, hitHeight = 100.f;
    /// That hit box centred on (class width / 2, class width / 2) (else on the explosion look).
    bool hitCentredOnWidth = false;
};

/// A phoenix-type enemy: the 19 looks of one texture prefix ("phoenix1-" ...), every look scaled
/// to the class `WIDTH` in height, the explosion of "phoenix2-explosion-", a 120 x 100 unit hit
/// box centred on the explosion, the fire-on-state rule, and the seven phoenix attack paths flown
/// with the class's own `WIDTH` (`attack1_start` to `attack7_start`).
class PhoenixEnemy : public PlanetEnemy {
public:
    static constexpr float HIT_WIDTH = 120.f;
    static constexpr float HIT_HEIGHT = 100.f;

    void attack1_start() override;
    void attack2_start() override;
    void attack3_start() override;
    void attack4_start() override;
    void attack5_start() override;
    void attack6_start() override;
    void attack7_start() override;

    /// The path `n` (1..7) this class flies.
    const RouteTablePtr& attackPath(int n) const;
    /// The seven tables with a variant's changes (build them once per class).
    static std::array<RouteTablePtr, PhoenixPaths::COUNT> variantPaths(const PhoenixPaths::Variant& variant);

    using Shape = PhoenixShape;

protected:
    /// `prefix`: the texture prefix of the looks; `widthUnits` and `heightUnits`: the class's
    /// `WIDTH` and `HEIGHT`; `rule`: its fire chances; `paths`: the seven tables it flies (the
    /// shared ones unless a class changes them); `shape`: its departures from the phoenix shape.
    PhoenixEnemy(const PlanetLooks& looks, const std::string& prefix, float widthUnits, float heightUnits,
                 std::string bulletKind, FireOnStateRule rule,
                 const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths = sharedPaths(),
                 const Shape& shape = Shape{});

    /// The seven shared tables.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT>& sharedPaths();

private:
    void flyPath(int n);
    std::array<RouteTablePtr, PhoenixPaths::COUNT> _paths;
};
