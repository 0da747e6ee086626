#pragma once

#include "game/view/IGarbage.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Animatable.h"
#include "engine/geom/Rect.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class Image;
class Juggler;
class MovieClip;
class SoundChannel;
class TextField;
class Timer;
class Tween;
} // namespace engine
class AEnemy;
class PoolObject;
class AssetModel;
class BombExplosion;
class BulletSpawner;
class CoinsSpawner;
class CrystalSpawner;
class ModelLocator;
class Ship;
class ShipBomb;
class UpgradesSpawner;
class RouteMover;

/// The base of every level: the three stage schedulers, the one-second clock, the three layers
/// with the ship and the HUD, the four spawners, up to three squadrons with their containers and
/// kill counts, the ship's collisions, loss and restart, completion and game over, and the
/// jackpot, rampage, force field and bomb.
///
/// Two-phase creation: make the level, then call `preinitialize()` (which the level ends with
/// `initialize()`), and add it to the display only after (`create` does the first two).
/// Every override calls the base first and returns at once when `abandoned()` is set.
class AStage : public PlayStage, public engine::Animatable, public IGarbage {
public:
    using EnemyList = std::vector<std::shared_ptr<AEnemy>>;
    using SpawnMap = std::vector<std::vector<int>>;

    /// Makes a level and prepares it; nullptr when the run is over or the preparation was
    /// abandoned (no life left), in which case the level has released itself.
    template <class L, class... Args> static std::shared_ptr<L> create(Args&&... args) {
        auto level = std::make_shared<L>(std::forward<Args>(args)...);
        if (!level->prepare())
            return nullptr;
        return level;
    }

    inline static std::string LEVEL_ID;
    static constexpr int JACKPOT_TIME = 30;

    AStage();
    ~AStage() override;

    // ---- Overridable operations, in the order a level's life calls them; overrides call the base first
    virtual void preinitialize();
    virtual void initialize();
    /// Room for what play schedules (schedulers, pooled blocks) and saves (new keys, chests);
    /// part of initialize.
    void reservePlayRoom();
    virtual void start();
    virtual void reload();
    virtual void onReloadStageComplete();
    virtual void gameOver();
    virtual void stageComplete();
    virtual void checkForRampage() {}
    virtual void freezeAllEnemies();
    virtual void freezeAllBullets();
    virtual void freezeAllItems();
    virtual void onShipExplosionComplete();
    virtual void showFortressExplosion() { doCollisions = false; }
    virtual void checkCollisions();
    void saveFortressArmorState(const std::string& /*column*/, const std::string& /*state*/) override {}
    void saveMagneticFieldState(const std::string& /*segment*/, const std::string& /*state*/) override {}
    void enemyKilled(const std::shared_ptr<AEnemy>& /*enemy*/, bool /*bonus*/ = false) override {}
    virtual void showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points);
    virtual void onGameTimerTick(engine::Event* event);
    virtual void duplicateMagneticField(const std::string& /*field*/, const std::string& /*segment*/) {}
    void advanceTime(double time) override;
    virtual void squadron_1_start_patrol() {}
    virtual void squadron_2_start_patrol() {}
    virtual void squadron_3_start_patrol() {}
    virtual void squadron_1_patrol_right() {}
    virtual void squadron_2_patrol_right() {}
    virtual void squadron_3_patrol_right() {}
    virtual void squadron_1_patrol_left() {}
    virtual void squadron_2_patrol_left() {}
    virtual void squadron_3_patrol_left() {}
    void garbage() override;

    // ---- Operations levels and other parts call
    /// Whether the level's kills complete it (the count of the three squadrons reaches
    /// `enemiesNumber`); a level that ends another way answers its own test.
    virtual bool checkForStageComplete() const;
    /// A bomb blast on `enemy` of a squadron: a level whose pieces take a blast as a hit (the
    /// fortress's parts) handles it here and answers true; false lets the blast kill it.
    virtual bool takeBlastHit(const std::shared_ptr<AEnemy>& /*enemy*/) { return false; }
    void onShipHit();
    void returnToSquadron(const std::shared_ptr<AEnemy>& enemy) override;
    void removeEnemy(const AEnemy* enemy) override;
    void assignRampage(int points);
    void initialize_jackpot();
    void showJackpotBonusScore(const AEnemy& enemy) override;
    void initializeShield();
    void reloadShield();
    bool isShopReady() const;
    void setUpFlyingBomb(const std::shared_ptr<ShipBomb>& bomb) override;
    void onBombExplosion();
    void checkBombArea(BombExplosion& blast) override;
    void hazardOnShip() override;
    /// A squadron chain's patrol-leg step: "start", "right" or "left" of squadron 1, 2 or 3.
    void runSquadronLeg(int squadron, const std::string& leg);
    /// The completion test of a kill site: rampage test, autofire off, `stageComplete` later.
    void completeAfterKill(double delay = 2.0);
    /// The run of `stageComplete` pending on the stage scheduler, `delay` s from now.
    void scheduleStageComplete(double delay);
    void cancelStageComplete();
    /// Set when the preparation was abandoned (the run is over): overrides return at once.
    bool abandoned() const { return _abandoned; }
    bool isStarted() const { return _started; }
    /// The members of one squadron (1, 2 or 3) and their kill count.
    EnemyList& squadronList(int squadron);
    int& squadronKills(int squadron);

    // ---- Fields: the level's flags and the three squadrons (the ship and the spawners are in PlayStage)
    bool repeat = false;
    bool isAutofire = false;
    int seconds = 0;
    bool doCollisions = true;
    bool isGameOver = false;
    bool isStageComplete = false;
    int killedEnemiesCount_squadron_1 = 0;
    int killedEnemiesCount_squadron_2 = 0;
    int killedEnemiesCount_squadron_3 = 0;
    std::shared_ptr<engine::Sprite> squadron_1_container, squadron_2_container, squadron_3_container;
    std::shared_ptr<engine::Sprite> squadron_1_separate_container, squadron_2_separate_container,
        squadron_3_separate_container;
    std::shared_ptr<engine::Tween> tween_squadron_1, tween_squadron_2, tween_squadron_3;
    std::string current_squadron_1_state, current_squadron_2_state, current_squadron_3_state;
    int enemiesNumber = 0;
    engine::Rect shipBounds;
    SpawnMap spawnMap_squadron_1, spawnMap_squadron_2, spawnMap_squadron_3;
    float border_right_squadron_1 = 0.f, border_left_squadron_1 = 0.f;
    float border_right_squadron_2 = 0.f, border_left_squadron_2 = 0.f;
    float border_right_squadron_3 = 0.f, border_left_squadron_3 = 0.f;
    bool gameOverExecuted = false;
    AssetModel& am;
    ModelLocator& model;
    std::shared_ptr<engine::Sprite> wrapperTop, wrapperMiddle, wrapperBottom;
    EnemyList enemiesCollection_squadron_1, enemiesCollection_squadron_2, enemiesCollection_squadron_3;

    // HUD and effects (read by levels and tests)
    std::shared_ptr<engine::Image> _shield;
    std::shared_ptr<engine::Image> _skull;
    std::shared_ptr<engine::Image> _bomb;
    std::shared_ptr<engine::Image> _bonusScore;
    std::shared_ptr<engine::TextField> _bomb_counter_text;
    std::shared_ptr<engine::TextField> _jackpot_seconds_text;
    std::shared_ptr<engine::Image> _shipShield;
    std::shared_ptr<engine::MovieClip> _shipExplosion;
    std::shared_ptr<engine::Timer> _gameTimer;
    std::shared_ptr<engine::SoundChannel> _jackpot_loop_sound;
    /// The running squadron chains of squadrons 1 to 3 (SquadronRoute).
    std::array<std::shared_ptr<RouteMover>, 3> squadronChains;
    /// Where the ship is brought into play (stage coordinates).
    engine::Point shipSpawnPoint;

protected:
    /// Creation's second phase: false when the level released itself.
    bool prepare();
    /// The pickups (crystals, coins, upgrades) touching the ship are collected.
    void collectPickups();

    /// The room taken at the level's build for each layer's children and each list of play.
    static constexpr std::size_t kPlayRoom = 128;
    /// Room for the collision passes' copies of the bullets and of a squadron (ListSnapshot).
    std::vector<std::shared_ptr<PoolObject>> _bulletsRoom;
    EnemyList _membersRoom;
    /// Room for the other walks over a squadron's copy: a return to the formation, patrol legs,
    /// openings, column passes, curve and line entries.
    EnemyList _walkRoom;

private:
    void buildHud();
    void showShipLook();
    void startAutofireFromUpgrade();
    void ramsBy(EnemyList& list, bool sparesSaturnBoss);
    void collectUpgrade(const std::string& id);
    void jackpot_complete();
    void start_jackpot_sound_loop();
    void completeShield();
    void updateJackpotHud();
    void stepDownWeapon();
    std::shared_ptr<AStage> self();
    void scheduleGameOver(double delay);

    bool _abandoned = false;
    bool _started = false;
    bool _gameOverPending = false;
    bool _completePending = false;
};
