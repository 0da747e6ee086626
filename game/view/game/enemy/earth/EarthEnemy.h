#pragma once

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/FireOnStateRule.h"

#include <string>

namespace earth {

/// What Earth's enemies share: the nominal size from a class width in units, the hit box of
/// that size at the origin, the "explosion" look centred on it, the shot of the kind's bullet
/// from the top edge, and (for the kinds that follow it) the fire-on-state rule.
class EarthEnemy : public AEnemy {
public:
    /// The kind's bullet from the muzzle point; nothing while parked.
    void fire() override;
    /// The base look switch, then the fire-on-state rule when the kind follows it.
    void showState(const std::string& name) override;

    /// Where a shot starts, in stage coordinates: the top edge, half the current look's width in.
    engine::Point muzzle() const;

protected:
    /// `widthUnits`: the class `WIDTH`; the kind's bullet and whether it follows the rule.
    EarthEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState);
    /// Sets the nominal height and adds the hit box (call once the first look is known).
    void setNominalHeight(float height);
    /// The "explosion" look: "warrior-explosion-" at 8 fps, once, the nominal width plus
    /// `marginUnits` wide, centred on the hit box; its end parks the enemy.
    void addExplosion(float marginUnits);

    std::string _bulletKind;
    bool _followsRule;
    FireOnStateRule _rule{0.3, 0.2, 0.3};
};

} // namespace earth
