#pragma once

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/FireOnStateRule.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class MovieClip;
}
class PlanetLooks;

/// What a planet's enemies share: the nominal size from a class width in units, the hit box of
/// that size at the origin, the "explosion" look centred on it, the shot of the kind's bullet
/// from the top edge, and (for the kinds that follow it) the fire-on-state rule. The looks come
/// from the planet's art (its asset model's `looks()`).
class PlanetEnemy : public AEnemy {
public:
    /// The kind's bullet from the muzzle point; nothing while parked.
    void fire() override;
    /// The base look switch, then the fire-on-state rule when the kind follows it.
    void showState(std::string_view name) override;

    /// Where a shot starts, in stage coordinates: the top edge, half the current look's width in.
    engine::Point muzzle() const;

protected:
    /// `looks`: the planet's art; `widthUnits`: the class `WIDTH`; the kind's bullet and whether
    /// it follows the rule.
    PlanetEnemy(const PlanetLooks& looks, float widthUnits, std::string bulletKind, bool followsFireOnState);
    /// Sets the nominal height and adds the hit box (call once the first look is known): the
    /// nominal width and height, each divided by `boxDivisor`, centred on the nominal box.
    void setNominalHeight(float height, float boxDivisor = 1.f);
    /// The "explosion" look: the frames of `prefix` at 8 fps, once, the nominal width plus
    /// `marginUnits` wide, centred on the hit box; its end parks the enemy.
    std::shared_ptr<engine::MovieClip> addExplosion(float marginUnits,
                                                    const std::string& prefix = "warrior-explosion-");
    /// The planet's art the looks are made of.
    const PlanetLooks& looks() const { return _looks; }

    std::string _bulletKind;
    bool _followsRule;
    FireOnStateRule _rule{0.3, 0.2, 0.3};

private:
    const PlanetLooks& _looks;
};
