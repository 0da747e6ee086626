#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <string>

namespace earth {

/// The winged enemy of Earth level 5: each side hit takes a wing, a hit within 10 units of its
/// centre line kills it at once (a bonus kill), and the third side hit kills it.
class Warrior_3 : public PlanetEnemy, public IHitJudge {
public:
    static constexpr float WIDTH = 250.f;
    /// Half the width of the centre band, in units (both ends belong to it).
    static constexpr float CENTRE_BAND = 10.f;
    inline static const std::string LEFT_WING = "LEFT_WING";
    inline static const std::string RIGHT_WING = "RIGHT_WING";

    Warrior_3();

    void checkHit(PoolObject& bullet) override;
    /// The wing step: 20 points, the strike sound, maybe a screech and a shot, the wing table.
    void disableWing(const std::string& side);
    void freeze() override;

    bool isLeftWing() const { return _isLeftWing; }
    bool isRightWing() const { return _isRightWing; }

private:
    bool _isLeftWing = true;
    bool _isRightWing = true;
};

} // namespace earth
