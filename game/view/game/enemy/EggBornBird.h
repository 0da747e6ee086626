#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/IHitJudge.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class MovieClip;
}
class PlanetLooks;

/// A wide egg-born bird with wing hits, 402 x 140 units:
/// - egg-born: it arrives as a spawn clip, waits as an egg for `timeToBorn` seconds, hatches and
///   only then shows its patrol look with its body hit box; any hit before that kills it;
/// - wing hit: a hit away from the body takes that wing for 3 s (masked off, the hit box narrowed
///   to what is left), the third wing hit of its life kills, a hit on the body kills (a bonus kill
///   in the band from 40 units left of the centre line to 20 units right of it), and one hit in
///   twenty glances off (the second glancing hit kills);
/// - its own movement in its group: the entry sweeps and the chase patrol, a side-to-side chase
///   of the ship.
/// Every kill goes to the running level's `enemyKilled`. The kinds give their values (`Values`).
class EggBornBird : public PlanetEnemy, public IHitJudge {
public:
    static constexpr int WIDTH = 402;
    static constexpr int HEIGHT = 140;
    inline static const std::string LEFT_WING = "LEFT_WING";
    inline static const std::string RIGHT_WING = "RIGHT_WING";
    static constexpr double BIRTH_DELAY = 3.0;
    static constexpr double REGROWTH_TIME = 3.0;
    static constexpr double GLANCE_CHANCE = 0.05;
    static constexpr int WING_HITS_THAT_KILL = 3;
    static constexpr int WING_POINTS = 20;
    /// Names of the bird's delayed calls on the enemies scheduler.
    inline static const std::string BIRTH_CALL = "birth";
    inline static const std::string REGROWTH_CALL = "regrowth";
    inline static const std::string FIRE_CALL = "fire";

    /// What one kind of bird sets for itself.
    struct Values {
        std::string prefix; ///< "pb": "pb-spawn", "pb-egg-", "pb-born-", "pb-patrol-1"
        double dropRate = 0.4;
        float screechVolume = 0.7f;
        /// Points added to a kill before the birth, by the look shown: "spawn", "egg", "born".
        std::array<int, 3> earlyKillPoints{0, 0, 0};
        /// Chance that a chase leg fires once, within its first second.
        double legFireChance = 0.25;
        /// `move` sweeps 1.7 s there and back; else it slides in at 0.01 s a pixel.
        bool sweepsThereAndBack = true;
        /// The approach step between the entry sweep and the chase.
        bool approaches = true;
        /// Parking clears the heading of the chase (else it keeps it).
        bool parkingClearsHeading = true;
        /// A chase leg takes the ship's x into the group's frame before it adds its distance and
        /// takes the target into the group's frame again, so the group's x counts twice (else the
        /// leg's target is the ship's screen x and the distance, the group's x taken off once).
        bool chaseOffsetTwice = false;
        /// The kind's width in design units (every look's but the explosions').
        float width = WIDTH;
        /// The kind's bullet and whether it leaves from the top centre (else the bottom centre).
        std::string bulletKind = "BULLET_WARRIOR_JUPITER";
        bool firesFromTop = false;
        /// The birth delay a parked bird starts from.
        double birthDelay = BIRTH_DELAY;
        /// The looks' texture names and rates; empty names follow `prefix` ("pb-spawn", "pb-egg-",
        /// "pb-born-", "pb-patrol-1"). A patrol prefix makes the patrol look a looping clip.
        std::string spawnPrefix, eggPrefix, bornPrefix, patrolTexture, patrolPrefix;
        float spawnFps = 12.f, bornFps = 8.f, patrolFps = 12.f;
        /// Frames of a patrol clip: `patrolPrefix` 0 to `patrolFrames` - 1, in that order.
        int patrolFrames = 0;
        /// The egg is one still image (`eggPrefix` names it) rather than a 4 fps loop.
        bool eggIsStill = false;
        /// The name of the patrol look ("patrol-normal").
        std::string patrolLook = "patrol-normal";
        /// The unborn hit box in design units, centred on the bird; a height of 0 is half the
        /// bird's height; `unbornRaise` lifts it.
        float unbornWidth = 60.f, unbornHeight = 60.f, unbornRaise = 0.f;
        /// The explosion and the hit flash: 0 wide means 130 units high; a top of < 0 centres
        /// them on the bird, else they stand that many units below its top.
        float explosionWidth = 0.f, explosionTop = -1.f;
        /// The egg loop's rate.
        float eggFps = 4.f;
        /// The bird's height is its spawn look's (else `HEIGHT`, or the patrol clip's).
        bool heightFromSpawn = false;
        /// >= 0: the unborn box's top in units below the bird's top (else centred on the bird).
        float unbornTop = -1.f;
        /// The hatched body box is the look's width less this many units.
        float bornMargin = 150.f;
        /// The wing hit of its life that kills.
        int wingHitsThatKill = WING_HITS_THAT_KILL;
        /// A killing wing hit still shows the hit flash.
        bool flashOnWingKill = true;
        /// Looks added after the patrol look: name and texture, each an image as wide as the bird.
        std::vector<std::pair<std::string, std::string>> moreLooks;
    };

    /// Where a placed hit landed across the bird.
    enum class HitZone { LeftWing, RightWing, Bonus, Kill };

    /// The hit rule (the level has marked bird and bullet hit and parks the bullet after).
    void checkHit(PoolObject& bullet) override;
    /// The body hit box from the current look: its width less 150 units by its height less 50,
    /// centred on it.
    void changeHitArea();
    /// Shows the patrol look again, whatever the bird shows (mask and hit box stay).
    void changeWings();
    /// The first entry sweep, ending in the chase patrol.
    void move();
    /// The second entry sweep, ending in the chase patrol.
    void continueMove();
    /// One leg of the chase patrol; each leg starts the next.
    void patrol();
    /// The base kill with its explosion; the pending birth is cancelled.
    void destroy() override;
    /// One bullet of the kind from the middle of the bird's lower (or upper) edge; nothing while
    /// parked.
    void fire() override;
    /// Parks the bird and makes it a new one: pending calls (the birth too) cancelled, counts 0,
    /// the birth delay back to the kind's, both wings, no mask and the unborn hit box.
    void freeze() override;

    bool isLeftWing() const { return _isLeftWing; }
    bool isRightWing() const { return _isRightWing; }
    int wingHits() const { return _hitWingsCount; }
    int glancingHits() const { return _hitCount; }
    /// The heading of the next chase leg (true: to the right of the ship).
    bool headsRight() const { return _patrolRight; }
    /// Whether the bird has not hatched yet (it shows "spawn", "egg" or "born").
    bool isUnborn() const;

    /// Birth delay in seconds, counted from the end of the spawn clip.
    double timeToBorn = BIRTH_DELAY;

protected:
    EggBornBird(const PlanetLooks& looks, Values values);
    /// The hit flash laid over the current look.
    void showExplosion();
    /// Takes the hit flash off (its end does the same).
    void endHitFlash();
    const Values& values() const { return _values; }
    /// The zone of a placed hit whose bullet's left edge stands `x` units from the bird's left
    /// edge: wings beyond 60 units of the centre line, the bonus from 40 left of it to 20 right.
    virtual HitZone zoneOf(float x) const;
    /// The wing state, mask and hit box after a wing loss on `side` that does not kill.
    virtual void shapeWingLoss(const std::string& side);
    /// Sets the hit box to (x, y, w, h) pixels.
    void setBox(float x, float y, float w, float h);
    /// The current look's size (the bird's own while it shows none).
    float lookWidth() const;
    float lookHeight() const;

    bool _patrolRight = false;
    bool _isLeftWing = true;
    bool _isRightWing = true;

private:
    void onSpawnComplete();
    void onBornComplete();
    void customExplosionComplete();
    /// True when the wing hit killed.
    bool disableWing(const std::string& side);
    void renewWings();
    void prepareToPatrol();
    /// A tween of x to the screen x `screenX` (converted once into the group's frame) in `time`,
    /// `repeats` cycles (a second one runs back), then `next`.
    void sweepTo(float screenX, double time, int repeats, void (EggBornBird::*next)());
    void setUnbornBox();
    void kill(bool bonus = false);
    void addScore(int points);

    Values _values;
    int _hitCount = 0;
    int _hitWingsCount = 0;
    std::shared_ptr<engine::MovieClip> _hitFlash;
};
