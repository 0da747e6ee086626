#pragma once

#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/BirdLevelSettings.h"

#include <memory>
#include <vector>

class EggBornBird;

/// The egg-born bird level: a group of birds in squadron 1's container, laid out on the row's
/// slots, hatching from eggs and chasing the ship inside the group, while the group as a whole
/// flies the bird cycle (its y only). The birds judge their own hits and report kills through
/// `enemyKilled`. It has none of the squadron engine: the clock only counts for the rampage.
class BirdCycleLevel : public AStage {
public:
    explicit BirdCycleLevel(const BirdLevelSettings& settings);

    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void checkForRampage() override;
    void stageComplete() override;
    void checkCollisions() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;
    void showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) override;

    /// Runs step `index` of the row's cycle on the group now.
    void runCycleStep(int index);

    const BirdLevelSettings& settings() const { return _settings; }
    /// Slot i of the row's layout (container frame, pixels); `rowHeight` is the distance of the
    /// rows in pixels (< 0: the row's own, 140 units unless the kind's height is asked for).
    engine::Point slot(int i, float rowHeight = -1.f) const;
    /// The width of the area the birds of slots 0..n-1 cover (pixels).
    float groupWidth(int n) const;
    /// The step the cycle runs now (-1 before its first step) and the legs of the last step started.
    int cycleStep() const { return _step; }
    int cycleLegs() const { return _legs; }

private:
    /// Lays out the birds of slots 0..n-1 and schedules step 0.
    void layOut(int n, const BirdLevelSettings::BirthDelay& birth);
    /// The birds of squadron 1 (unborn ones included) into `out`, in the list's order.
    void collectBirds(std::vector<std::shared_ptr<EggBornBird>>& out) const;
    const BirdLevelSettings& _settings;
    int _step = -1;
    int _legs = 0;
    /// The slot a bird of the group was laid out in (-1: none of this layout's).
    int slotOf(const EggBornBird& bird) const;
    /// Room for a cycle step's copy of the group, taken with the level.
    std::vector<std::shared_ptr<EggBornBird>> _groupRoom;
    /// The birds of the last layout by slot, killed ones included (only compared, never used).
    std::vector<const EggBornBird*> _slots;
};
