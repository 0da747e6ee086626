#pragma once

#include "game/view/game/enemy/PhoenixPaths.h"
#include "game/view/game/enemy/PlanetEnemy.h"

#include <array>
#include <string>

class PlanetLooks;

/// A phoenix-type enemy: the 19 looks of one texture prefix ("phoenix1-" ...), every look scaled
/// to the class `WIDTH` in height, the explosion of "phoenix2-explosion-", a 120 x 100 unit hit
/// box centred on the explosion, the fire-on-state rule, and the seven phoenix attack paths flown
/// with the class's own `WIDTH` (`attack1_start` to `attack7_start`). A kind whose art or box
/// differs gives its `Shape`.
class PhoenixEnemy : public PlanetEnemy {
public:
    static constexpr float HIT_WIDTH = 120.f;
    static constexpr float HIT_HEIGHT = 100.f;

    /// How one kind builds its looks and hit box (design units).
    struct Shape {
        std::string prefix;            ///< "phoenix2-": "phoenix2-up", "phoenix2-boost-right", ...
        float width = 148.f;           ///< `WIDTH`
        float height = 140.f;          ///< `HEIGHT`
        std::string downName = "down"; ///< the downward picture after the prefix ("start")
        /// "spawn" is the downward picture (else the frames of prefix + "down" at 12 fps, once).
        bool spawnIsStill = false;
        /// The looks are scaled to `width` wide (else to `width` high).
        bool scaleToWidth = false;
        /// The explosion's height (0: `width`); it is never rescaled with the other looks.
        float explosionHeight = 0.f;
        float hitWidth = HIT_WIDTH, hitHeight = HIT_HEIGHT;
        /// The hit box centred on (`width` / 2, `width` / 2) (else on the explosion look).
        bool hitCentredOnWidth = false;
    };

    void destroy() override;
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

protected:
    /// `prefix`: the texture prefix of the looks; `widthUnits` and `heightUnits`: the class's
    /// `WIDTH` and `HEIGHT`; `rule`: its fire chances; `paths`: the seven tables it flies (the
    /// shared ones unless a class changes them).
    PhoenixEnemy(const PlanetLooks& looks, const std::string& prefix, float widthUnits, float heightUnits,
                 std::string bulletKind, FireOnStateRule rule,
                 const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths = sharedPaths());
    /// The same for a kind that gives its whole `shape`.
    PhoenixEnemy(const PlanetLooks& looks, const Shape& shape, std::string bulletKind, FireOnStateRule rule,
                 const std::array<RouteTablePtr, PhoenixPaths::COUNT>& paths = sharedPaths());

    /// The seven shared tables.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT>& sharedPaths();

private:
    static Shape prefixShape(const std::string& prefix, float widthUnits, float heightUnits);
    void flyPath(int n);
    std::array<RouteTablePtr, PhoenixPaths::COUNT> _paths;
};
