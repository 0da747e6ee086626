#pragma once

#include <string>

/// The weapon's one-level step down, shared by the fire-mode countdown's expiry (Control) and
/// the loss of a ship (AStage): quad to triple, triple to double, double to single, the super
/// forms alike.
class WeaponLadder {
public:
    struct Step {
        bool known = false;      ///< the shot kind is one of the eight player shots
        std::string bullet;      ///< the shot kind after the step
        std::string gear;        ///< the gear to add with a full countdown, or empty
        bool doubleFire = false; ///< fire-mode flags that follow the new shot kind
        bool tripleFire = false;
        bool quadFire = false;
    };

    /// The step down from `bullet`. An unknown kind stays as it is (`known` false).
    static Step stepDown(const std::string& bullet);

    /// The shot kind of a fire mode, in the super-weapon form when `super`:
    /// mode 1 single, 2 double, 3 triple, 4 quad.
    static const std::string& shotKind(int mode, bool super);
};
