#pragma once

#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/StreamSettings.h"

/// The stream level: no formation, single enemies sent in just above the top edge on the ticks of
/// the one-second clock by its row's phase table, each perhaps bringing a follow-up 1 to 2 s
/// later; the rampage by the kill count at one second, the completion by time at another, and a
/// completion attempt on every tick after a last second. Its own tick count keeps the timeline
/// over a lost ship. The meteor showers, the Uranus levels and the endless stage are its rows.
class StreamLevel : public AStage {
public:
    explicit StreamLevel(StreamSettings settings);

    void preinitialize() override;
    void initialize() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkCollisions() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;
    void showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) override;
    void checkForRampage() override;
    void onGameTimerTick(engine::Event* event) override;

    /// Sends the entry in now: its enemy from the pool at its x, launched, and its follow-up
    /// scheduled when it brings one.
    void spawnEnemy(const StreamEntry& entry);
    /// The follow-up: what comes and where, by the row's `followUp`.
    void spawnSecondEnemy();

    const StreamSettings& stream() const { return _stream; }
    int customSeconds() const { return _customSeconds; }
    /// Enemies sent in so far (primaries, delayed entries and follow-ups).
    int spawned() const { return _spawned; }
    /// The phase of `second`, or nullptr when it sends nothing.
    const StreamPhase* phaseAt(int second) const;

private:
    void runPhase(const StreamPhase& phase);
    /// Unfreezes an enemy of `kind` at (x, just above the top), launches it and collects it.
    void launch(int kind, double aimedChance, bool alwaysDrawAim);
    void hitByPlayer(const std::shared_ptr<AEnemy>& enemy, PoolObject& bullet);
    void reportKill(const std::shared_ptr<AEnemy>& enemy, bool bonus);

    StreamSettings _stream;
    int _customSeconds = 0;
    int _spawned = 0;
    // The collision pass walks copies of the collections (kills change them); kept here so that
    // a frame allocates nothing once they have grown.
    std::vector<std::shared_ptr<PoolObject>> _bulletsWalk;
    EnemyList _enemiesWalk;
};
