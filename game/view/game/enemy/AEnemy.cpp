/*
 * Carries an enemy from its entry through its attack routes to its kill and back to the parked
 * state. Two clocks move it: the engine's tween engine runs the entries, and the level's enemies
 * juggler runs its other tweens, so parking has to clear both. A kill drops its items and shows
 * the explosion look, and the end of that clip parks the enemy. Kinds connect that last step
 * themselves through `connectExplosion`.
 */
#include "game/view/game/enemy/AEnemy.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/PlayStage.h"
#include "game/view/game/stage/RoutePlayer.h"
#include "game/view/game/stage/UpgradesSpawner.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/PoolAllocator.h"
#include "engine/core/Engine.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/tweening/LinePath.h"
#include "engine/tweening/TweenEngine.h"
#include "platform/Random.h"

AEnemy::AEnemy() = default;
AEnemy::~AEnemy() = default;

void AEnemy::onHit() {
    ++hitCount;
}

// The bounds are tested from the top down: 90 and up is autofire, 50 to 89 double, 20 to 49
// triple, and below 20 quad.
const std::string& AEnemy::upgradeForRoll(int roll) {
    if (roll >= 90)
        return ModelLocator::SHIP_AUTOFIRE;
    if (roll >= 50)
        return ModelLocator::SHIP_BULLET_DOUBLE;
    if (roll >= 20)
        return ModelLocator::SHIP_BULLET_TRIPLE;
    return ModelLocator::SHIP_BULLET_QUAD;
}

void AEnemy::destroy() {
    ++ModelLocator::killedEnemiesCount;
    // The count is shared by all enemies, so kills 100, 200 and so on award the chest, whichever
    // kind falls.
    if (ModelLocator::killedEnemiesCount % 100 == 0) {
        SharedObjectModel::award_new_chest("silver", true);
        PlayFieldLinks::show_silver_chest_ready_to_open();
    }
    // The drop point is the top middle of the look on show, so it is taken before the explosion
    // look replaces it. With no look on show the enemy's own width serves.
    const float lookWidth = view->numChildren() > 0 ? view->width() : objectWidth;
    dropAt(localToGlobal({lookWidth / 2.f, 0.f}));

    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    showState("explosion");

    if (ModelLocator::isJackpot) {
        if (auto stage = PlayFieldLinks::playStage())
            stage->showJackpotBonusScore(*this);
        playSound("jackpot-hit");
    }
    if (!destroySound.empty())
        playSound(destroySound);
}

void AEnemy::dropAt(engine::Point point) {
    auto& rnd = platform::Random::game();
    auto stage = PlayFieldLinks::playStage();
    // A level that is not endless drops a crystal at this chance; an endless one drops a rolled
    // upgrade.
    if (rnd.boolean(dropRate) && stage) {
        if (!stage->isEndless) {
            if (stage->crystalSpawner)
                stage->crystalSpawner->spawn(point);
        } else if (stage->upgradesSpawner) {
            stage->upgradesSpawner->spawn(upgradeForRoll(rnd.intRange(0, 100)), point);
        }
    }
    if (rnd.boolean(0.3)) {
        // Three in ten kills give coins: one for sure and two more at even odds each, so 1 to 3.
        // Both odds are drawn before the level is looked up.
        const bool second = rnd.boolean(0.5);
        const bool third = rnd.boolean(0.5);
        if (stage && stage->coinsSpawner) {
            stage->coinsSpawner->spawn(point);
            if (second)
                stage->coinsSpawner->spawn(point);
            if (third)
                stage->coinsSpawner->spawn(point);
        }
    }
}

void AEnemy::destroyWithoutExplosion() {
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    freeze();
}

// The finished clip leaves the juggler before the enemy is parked, so the juggler no longer
// advances it.
void AEnemy::onDestroyAnimationComplete(engine::Event& event) {
    if (auto* clip = dynamic_cast<engine::MovieClip*>(event.target()))
        PlayStage::ENEMIES_JUGGLER->remove(clip);
    freeze();
}

void AEnemy::connectExplosion(const std::shared_ptr<engine::DisplayObject>& explosion) {
    // The look belongs to this enemy, so the listener never outlives it.
    explosion->addEventListener(engine::Event::COMPLETE,
                                [this](engine::Event& event) { onDestroyAnimationComplete(event); });
}

void AEnemy::freeze() {
    PoolObject::freeze();
    // Flags and counts go back to their starting values here because the pool hands the same
    // object out again.
    inSquadron = true;
    hitCount = 0;
    stopEntries();
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
}

namespace {

engine::tweening::TweenEngine* tweenEngine() {
    auto* e = engine::Engine::current();
    return e ? &e->tweens() : nullptr;
}

} // namespace

void AEnemy::stopEntries() {
    // Curve entries and the line paths the enemy follows: a parked enemy is moved by nothing.
    if (auto* tweens = tweenEngine())
        tweens->killTweensOf(this);
}

// Needs a shared pointer to own the enemy already, so it can't be called from a constructor.
// Without a current engine or any points the enemy stays where it is.
void AEnemy::spawn(double duration, double delay, double curviness, double timeResolution,
                   std::span<const engine::Point> points) {
    auto* tweens = tweenEngine();
    if (!tweens || points.empty())
        return;
    tweens->throughPoints(shared_from_this(), duration, delay, static_cast<float>(curviness),
                          static_cast<float>(timeResolution), points);
}

void AEnemy::spawnThroughPoints(const Path& path, double duration, double delay) {
    auto* tweens = tweenEngine();
    if (!tweens || path.empty())
        return;
    auto line = engine::makePooled<engine::tweening::LinePath>(path); // let go in play: back to the pool
    line->addFollower(shared_from_this());
    tweens->followPath(line, duration, delay);
}

void AEnemy::playRoute(const RouteTablePtr& table, int step) {
    // The node type is cast down to the enemy first, since `RouteMover` is a separate base of it.
    auto self = std::dynamic_pointer_cast<AEnemy>(shared_from_this());
    RoutePlayer::play(std::static_pointer_cast<RouteMover>(self), table, step);
}

// Any other kind of end leaves the enemy where the route left it.
void AEnemy::routeEnd(RouteNext::Kind end) {
    if (end == RouteNext::Kind::ReturnToSquadron) {
        if (auto stage = PlayFieldLinks::playStage())
            stage->returnToSquadron(std::dynamic_pointer_cast<AEnemy>(shared_from_this()));
    } else if (end == RouteNext::Kind::Park) {
        freeze();
    }
}
