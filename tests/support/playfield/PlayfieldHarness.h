#pragma once
// A headless play field for tests and benchmarks: one engine with null backends, the global
// art (the generated install folder when it is there, placeholders otherwise), the global
// pools, the controls and counters, and a small level of our own on AStage: a formation of
// test enemies built on AEnemy.

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/PixelImage.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class Control;

namespace playfield {

/// A test enemy: looks "normal" and "explosion" (6 frames at 30 fps, once), a 100 x 100 unit
/// hit box, a drop rate set by the test.
class TestEnemy : public AEnemy {
public:
    TestEnemy();
    int fired = 0;
    void fire() override { ++fired; }
    void attack1_start() override;
};

/// The tests' own level: `members` test enemies in one row of squadron 1, scored 10 each.
class TestLevel : public AStage {
public:
    explicit TestLevel(int members = 5) : _members(members) {}
    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkCollisions() override;
    void checkForRampage() override;

    /// Builds the formation (minus the first `skip` members).
    void buildFormation(int skip);
    int completions = 0;
    int rampages = 0;
    std::vector<std::shared_ptr<TestEnemy>> built;

private:
    int _members;
    std::vector<std::shared_ptr<AEnemy>> _enemies;
    std::vector<engine::Rect> _boxes;
    std::vector<std::shared_ptr<PoolObject>> _bullets;
};

/// The process-wide harness (built on first use).
class Harness {
public:
    static Harness& get();
    /// Takes the harness's controls and counters off the game root's slots, so that a game
    /// root started later builds its own rather than taking ours (and releasing them at its
    /// end). The test programs' main calls it after every test; nothing when never built.
    static void leaveSlots();
    /// The folder of the harness's saved store.
    static const std::filesystem::path& saveFolder();
    engine::Engine& engine();
    std::shared_ptr<Control> control();
    /// The run model of a launch on a 540 x 960 screen with three lives.
    static void freshRunModel();
    /// A fresh run on our field: the run model of a launch on a 540 x 960 screen with three
    /// lives, the ship's bullet and play on; no play-field calls counted; the game's generator
    /// seeded with `seed`; the controls without gear, reloaded and touchable. With `warmPools`,
    /// the global pools are built before the seed when no level has built them yet (their
    /// explosions draw frame rates from the generator): the same draws whether a test runs alone
    /// or after others in one process.
    void freshRun(std::uint64_t seed, bool warmPools = false);
    /// Ends the level, a fresh run (seed 1234), then a new started TestLevel as the current stage.
    std::shared_ptr<TestLevel> newLevel(int members = 5, bool start = true);
    /// Disposes the current stage and ends every class-wide scheduler (ClassSchedulers).
    void endLevel();
    void frames(int n);
    /// Draws the stage and writes it as a PNG.
    void screenshot(const std::string& file);
    /// Draws the stage and returns its pixels (SDL's with OSTREVANE_PLAYFIELD_SCREENSHOT set,
    /// else painted from the frame's draw commands).
    engine::PixelImage picture();
    /// The colour under everything drawn (0xRRGGBB).
    std::uint32_t background();
    /// Writes `image` as `<name>.png` for the eye: beside OSTREVANE_PLAYFIELD_SCREENSHOT's file,
    /// else in the folder OSTREVANE_SCREENSHOTS names; nothing when neither is set.
    static void savePicture(const engine::PixelImage& image, const std::string& name);
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    /// The ship of `level` lost now, as an enemy bullet takes it (force field down, the pending
    /// completion cancelled, a life taken); plays until its explosion has ended and the level's
    /// restart is pending (`repeat` set). False when that did not come within ten seconds.
    bool loseShip(AStage& level);
    /// A finger that goes down at `from` in one frame and up at `to` in the next.
    void touch(engine::Point from, engine::Point to);
    /// The test enemy pool.
    std::shared_ptr<TestEnemy> nextEnemy();

private:
    Harness();
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace playfield
