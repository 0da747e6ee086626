#pragma once

class AEnemy;
class PoolObject;

/// The centre-hit test of the falling rocks and the bomb: a player bullet whose left edge meets
/// the enemy within 20 units of its centre line is a bonus kill, any other hit a normal kill.
struct CentreHit {
    static constexpr float BAND = 20.f;

    /// Judges `bullet` on `enemy`, whose centre line lies `centre` pixels right of its origin:
    /// within the band (both ends included) "bonus-hit-bird" plays and the running level hears
    /// of a bonus kill, else of a normal one. True for a centre hit.
    static bool report(AEnemy& enemy, const PoolObject& bullet, float centre);
};
