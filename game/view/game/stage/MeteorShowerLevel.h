#pragma once

#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/MeteorShowerSettings.h"

/// The meteor shower level: meteorites launched from the top for a fixed number of seconds,
/// some aimed at the ship; it ends by time. Its own tick count keeps the timeline across a lost
/// ship. Meteorites judge their hits themselves (centre hits are bonus kills).
class MeteorShowerLevel : public AStage {
public:
    explicit MeteorShowerLevel(const MeteorShowerSettings& settings);

    void preinitialize() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkCollisions() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;
    void showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) override;
    void checkForRampage() override;
    void onGameTimerTick(engine::Event* event) override;

    void spawnMeteorite();
    void spawnSecondMeteorite();

    const MeteorShowerSettings& settings() const { return _settings; }
    int customSeconds() const { return _customSeconds; }
    /// Meteorites launched in this level (first and follow-ups).
    int spawned() const { return _spawned; }

private:
    /// Launches the next meteorite at x (drawn when null).
    void launch(const float* x);
    const MeteorShowerSettings& _settings;
    int _customSeconds = 0;
    int _spawned = 0;
};
