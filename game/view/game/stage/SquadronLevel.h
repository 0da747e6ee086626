#pragma once

#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

class PoolObject;

#include <memory>
#include <string>
#include <vector>

/// The squadron-level engine: one level made of a settings row. Formations built from spawn
/// maps, patrol legs between borders, openings, separations with attack paths and the return,
/// squadron chains at fixed seconds, the lone-member rule, the collision pass with the state
/// score (or the enemies' own hit model), the rampage rule, the rebuild minus the kills after a
/// lost ship and the completion routing. A level class passes its row and overrides only what
/// no column covers.
class SquadronLevel : public AStage {
public:
    explicit SquadronLevel(const SquadronLevelSettings& settings);

    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkForRampage() override;
    void checkCollisions() override;
    void onGameTimerTick(engine::Event* event) override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;
    void squadron_1_start_patrol() override { startPatrol(1); }
    void squadron_1_patrol_right() override { patrolLeg(1, true); }
    void squadron_1_patrol_left() override { patrolLeg(1, false); }
    void squadron_2_start_patrol() override { startPatrol(2); }
    void squadron_2_patrol_right() override { patrolLeg(2, true); }
    void squadron_2_patrol_left() override { patrolLeg(2, false); }

    void showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) override;

    /// Sends attackers out of a squadron (one call of its separation rule; squadron 1's is the
    /// level's `separation`, the others' their own).
    void separateFromSquadron(int squadron = 1);
    /// Chain A / chain B on the squadron the chain names (wholeEnemiesAttack1_start / 2_start).
    void wholeEnemiesAttack1_start();
    void wholeEnemiesAttack2_start();
    void startChain(const ChainStart& chain);

    const SquadronLevelSettings& settings() const { return _settings; }
    /// The duration of a patrol leg of `squadron` from the container's present place.
    double legDuration(int squadron, bool rightward) const;
    /// The container's x at the end of a leg (the content's edge on the border).
    float legTarget(int squadron, bool rightward) const;
    /// The attacker count of one separation call for `live` members (drawn).
    static int drawAttackerCount(int live);

    std::shared_ptr<engine::Sprite>& container(int squadron);
    std::shared_ptr<engine::Sprite>& separateContainer(int squadron);
    std::string& currentState(int squadron);
    std::shared_ptr<engine::Tween>& squadronTween(int squadron);
    const SquadronSpec* specOf(int squadron) const;
    const SeparationRule& separationOf(int squadron) const;
    float place(const PosRule& rule, int squadron) const;

    /// The first patrol leg (or, by the row, a plain leftward leg) and the later legs.
    void startPatrol(int squadron);
    /// `opening`: the zigzag's opening leftward leg, which a rightward leg follows at once.
    void patrolLeg(int squadron, bool rightward, bool opening = false);
    /// The zigzag's drop (`down`) or climb, then the next horizontal leg.
    void verticalLeg(int squadron, bool down);
    /// The squadron's patrol borders (the stage base's fields).
    float& borderRight(int squadron);
    float& borderLeft(int squadron);
    /// Entry borders (PatrolBorders::Entry): taken from the container as its entry runs.
    void takeEntryBorders(int squadron);
    /// A call on the stage scheduler for this life of the ship: tagged with the squadron's
    /// container, so the end of a ship's explosion cancels it (entry calls, first passes).
    void scheduleOnStage(int squadron, double delay, std::function<void()> call);
    /// A shot of `enemy` now or after `delay` s on the enemies scheduler (none once it is parked).
    static void shootAfter(AEnemy& enemy, double delay);
    /// Room for the copies of a squadron's list that patrol legs, openings, column passes and
    /// curve entries walk (ListSnapshot), kept for the level's life.
    EnemyList& walkRoom() { return _walkRoom; }

protected:
    /// Builds every formation (minus the first `kills` members of each) and places it.
    void buildFormations(bool respawn);
    void buildFormation(const SquadronSpec& squad, bool respawn);
    /// Runs the squadron's opening (container steps, bezier entry or column passes), or
    /// schedules its first patrol leg.
    virtual void openSquadron(const SquadronSpec& squad, bool respawn);
    void runOpeningStep(int squadron, std::size_t step);
    /// Starts the attack path `attack` of an enemy sent out.
    virtual void sendOut(AEnemy& enemy, int attack);
    /// A level's own targets outside the rows (a boss), tested before the squadrons; true when
    /// they took the bullet.
    virtual bool testOwnTargets(PoolObject& /*bullet*/, const engine::Rect& /*bounds*/) { return false; }
    /// Which squadron's collection holds `enemy` (0: none).
    int squadronOf(const AEnemy* enemy);

private:
    /// One player bullet against every squadron; true when its kill completed the level.
    bool testPlayerBullet(PoolObject& bullet, const engine::Rect& bounds);
    /// One squadron's part of the wave script: its separations, then its lone member's shot.
    void squadronTick(const SquadronSpec& squad);
    const SquadronLevelSettings& _settings;
    std::vector<std::shared_ptr<AEnemy>> _separationCandidates; // separateFromSquadron's list
};
