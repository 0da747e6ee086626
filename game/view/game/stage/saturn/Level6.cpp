/*
 * Runs the boss fight as a chain of timed calls: pools and container are made first, the boss is
 * brought in, its entry tween ends in the first patrol leg, and the end of each leg starts the
 * next one the other way. Hits found in the collision pass are counted in the level as well as in
 * the boss, so a boss brought back after a reload resumes with its count and damage state. The
 * callbacks hold the level weakly and do nothing once it is gone. The kill cancels the waiting
 * bursts and leads through stage completion to the routing.
 */
#include "game/view/game/stage/saturn/Level6.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/saturn/Bullet_Boss.h"
#include "game/view/game/enemy/saturn/Boss.h"
#include "game/view/game/enemy/saturn/BossDamage.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/LevelRouting.h"
#include "game/view/game/stage/ListSnapshot.h"
#include "game/view/game/stage/saturn/SaturnLevelRows.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <cmath>

namespace saturn {

namespace {

// Turns design units into pixels; the fixed distances of this level pass through here before they
// reach a display object.
float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

// laterBurst tags its calls with this and enemyKilled cancels by it, so both must use the same
// text.
const std::string BURST = "burst";

} // namespace

void Level6::preinitialize() {
    AStage::preinitialize();
    // The base call may have given the level up; going on would build pools and a stage that
    // nobody plays.
    if (abandoned())
        return;
    LEVEL_ID = "Saturn Level 6";
    ModelLocator::currentBulletPropagation = 0.5;
    enemiesNumber = 1;
    // Each pool is made only when its flag says it is not there yet, so entering the level again
    // reuses it. One boss is enough, as the level has a single enemy.
    if (!AssetModel_Saturn::IS_Boss) {
        AssetModel_Saturn::initialize_Boss_Pool(1);
        AssetModel_Saturn::initialize_Bullet_Boss_Pool(80);
    }
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(4);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(10);
    // Comes last, because the pools and the enemy count must be ready before the stage is built.
    initialize();
}

void Level6::initialize() {
    AStage::initialize();
    squadron_1_container = std::make_shared<engine::Sprite>();
    squadron_1_container->setName("squadron_1_container");
    wrapperMiddle->addChild(squadron_1_container);
    // The leg pieces wait off the display until the first damage step.
    const PlanetLooks& looks = AssetModel_Saturn::looks();
    _leg1 = looks.image("boss-leg-big-1", 0.f, units(LEG_HEIGHT));
    _leg2 = looks.image("boss-leg-big-2", 0.f, units(LEG_HEIGHT));
    _leg1Flight = engine::makeTween(_leg1, LEG_1_TIME);
    _leg2Flight = engine::makeTween(_leg2, LEG_2_TIME);
    // Room for the three properties a flight animates, so that a throw allocates nothing.
    for (const auto& flight : {_leg1Flight, _leg2Flight})
        flight->animateBy(engine::TweenProperty::X, 0.f)
            .animateBy(engine::TweenProperty::Y, 0.f)
            .animate(engine::TweenProperty::Rotation, 0.f);
}

// Looks through squadron 1 and returns the first member that really is a Boss, or null when there
// is none, as after the kill.
std::shared_ptr<Boss> Level6::boss() const {
    for (const auto& e : enemiesCollection_squadron_1)
        if (auto b = std::dynamic_pointer_cast<Boss>(e))
            return b;
    return nullptr;
}

void Level6::start() {
    AStage::start();
    bringBoss(0.f);
}

void Level6::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    bringBoss(-units(400)); // above the screen, with its hits and damage state
}

void Level6::bringBoss(float y) {
    auto b = AssetModel_Saturn::get_Boss();
    auto& c = squadron_1_container;
    if (!b || !c)
        return;
    // The hit count and the damage state are written after unfreeze, so nothing it does can
    // overwrite them. On the first entry they are the level's defaults, 0 and "patrol-d0".
    b->unfreezePoint = {0.f, 0.f};
    b->unfreeze();
    b->hitCount = _bossHitCount;
    b->currentState = _bossCurrentState;
    b->showState(b->currentState);
    c->addChild(b);
    enemiesCollection_squadron_1.push_back(b);
    // The boss has to be in the container by now, since the container's width comes from its
    // children. With a screen 1000 wide and a boss 300 wide, x is (1000 - 300) / 2 = 350.
    c->setX((static_cast<float>(ModelLocator::landscapeWidth) - c->width()) / 2.f);
    c->setY(y);
    // For this life of the ship only: the end of its explosion cancels the call.
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
                self->start_boss();
        },
        0.1, std::weak_ptr<engine::DisplayObject>(c), "route");
}

void Level6::start_boss() {
    auto& c = squadron_1_container;
    if (!c)
        return;
    for (const auto& e : enemiesCollection_squadron_1)
        if (auto b = std::dynamic_pointer_cast<Boss>(e))
            b->showState(b->currentState);
    // Clears any motion still acting on the container, so that two tweens do not both write its
    // position.
    ENEMIES_JUGGLER->removeTweens(c.get());
    auto tween = engine::makeTween(c, 2.0);
    // An absolute target: the slide covers 400 units from a start at 0 and 800 after a reload, in
    // the same two seconds.
    tween->animate(engine::TweenProperty::Y, units(400));
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf] {
        if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
            self->start_boss_patrol();
    });
    tween_squadron_1 = tween;
    ENEMIES_JUGGLER->add(tween);
}

void Level6::start_boss_patrol() {
    auto& c = squadron_1_container;
    if (!c)
        return;
    // Recorded here because this leg does not go through leg(), which otherwise keeps the value up
    // to date.
    _lastLegTime = FIRST_LEG_TIME;
    auto tween = engine::makeTween(c, FIRST_LEG_TIME);
    // The target leaves the right half of the boss beyond the edge: on a screen 1000 wide, a boss
    // 300 wide stops at x = 850. The left turn mirrors this at x = -150.
    tween->animate(engine::TweenProperty::X,
                   static_cast<float>(ModelLocator::landscapeWidth) - c->width() / 2.f);
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf] {
        if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
            self->boss_patrol_left();
    });
    tween_squadron_1 = tween;
    ENEMIES_JUGGLER->add(tween);
}

double Level6::legTime(float distance) const {
    const float w = squadron_1_container ? squadron_1_container->width() : 0.f;
    // Guards the division below; an empty container has no width.
    if (w <= 0.f)
        return 0.0;
    // The pool is asked only when it exists; otherwise the level's saved state picks the damage
    // row.
    auto b = AssetModel_Saturn::IS_Boss ? AssetModel_Saturn::get_Boss() : nullptr;
    const BossDamage& d = BossDamage::of(b ? b->currentState : _bossCurrentState);
    // The distance is rounded to whole boss widths at 1.5 s each. With a width of 300, 1000 pixels
    // are 3.33 widths, so 3 and 4.5 s before the reduction. A short way can come out negative,
    // which leg() raises to 0.
    return 1.5 * std::floor(std::fabs(distance) / w + 0.5) - d.legReduction;
}

void Level6::boss_patrol_left() {
    if (squadron_1_container)
        leg(-squadron_1_container->width() / 2.f, &Level6::boss_patrol_right);
}

void Level6::boss_patrol_right() {
    if (squadron_1_container)
        leg(static_cast<float>(ModelLocator::landscapeWidth) - squadron_1_container->width() / 2.f,
            &Level6::boss_patrol_left);
}

// Moves the container to `x` and calls `next` when it arrives; the two patrol methods name each
// other as `next`, which keeps the boss crossing. The leg's attacks are drawn at its start and
// spread over its time L.
void Level6::leg(float x, void (Level6::*next)()) {
    auto& c = squadron_1_container;
    // Once the boss is gone (exploding, its pickups falling) the empty container has no width
    // to time a leg by: the patrol keeps the last leg's pace until the completion stops it, so
    // its dives (only their growl now) come no more often than in the fight.
    const double L = c->width() > 0.f ? std::max(0.0, legTime(x - c->x())) : _lastLegTime;
    _lastLegTime = L;
    auto tween = engine::makeTween(c, L);
    tween->animate(engine::TweenProperty::X, x);
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf, next] {
        if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
            ((*self).*next)();
    });
    tween_squadron_1 = tween;
    ENEMIES_JUGGLER->add(tween);
    auto& rnd = platform::Random::game();
    auto b = AssetModel_Saturn::get_Boss();
    // Six legs in ten bring a burst in the first half, and in some damage states another at any
    // moment; the others bring a dive at once. The closing burst comes either way. With L = 4 the
    // first falls within 0 to 2 s, the extra one within 0 to 4 and the last within 2 to 4.
    if (rnd.boolean(0.6)) {
        laterBurst(rnd.floatRange(0.0, L / 2.0));
        if (BossDamage::of(b->currentState).secondEarlyBurst)
            laterBurst(rnd.floatRange(0.0, L));
    } else {
        bossSpecialAction_1();
    }
    laterBurst(rnd.floatRange(L / 2.0, L));
}

void Level6::laterBurst(double delay) {
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    // The level is the target of the delayed call, which is what lets enemyKilled remove the
    // waiting bursts by level and tag.
    ENEMIES_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
                self->bossSpecialAction_2();
        },
        delay, weakSelf, BURST);
}

void Level6::bossSpecialAction_1() {
    // Checked when the action falls due, so a leg drawn while collisions are off brings neither
    // growl nor dive.
    if (!doCollisions || !squadron_1_container)
        return;
    const double T = BossDamage::of(AssetModel_Saturn::get_Boss()->currentState).diveTime;
    LevelHits::play("zombie_growl_01");
    auto& c = squadron_1_container;
    auto dive = engine::makeTween(c, T);
    dive->animate(engine::TweenProperty::Y, c->y() + units(2100));
    // Two runs with reverse set make one trip down and one back, so the dive ends at the height it
    // began. Only Y is animated, which leaves X to the patrol tween.
    dive->setRepeatCount(2);
    dive->setReverse(true);
    ENEMIES_JUGGLER->add(dive); // the leg goes on meanwhile
}

void Level6::bossSpecialAction_2() {
    if (!doCollisions || enemiesCollection_squadron_1.empty())
        return;
    // The shooter is fixed when the burst begins and held weakly: a shot whose shooter no longer
    // exists is dropped.
    std::weak_ptr<AEnemy> shooter = enemiesCollection_squadron_1.front();
    for (double at : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.11, 0.12})
        ENEMIES_JUGGLER->delayCall(
            [shooter] {
                if (auto s = shooter.lock())
                    s->fire();
            },
            at, shooter, "shot");
}

void Level6::checkCollisions() {
    AStage::checkCollisions();
    if (!doCollisions || !bulletSpawner)
        return;
    // Works on a copy of the list, because the handling of a hit may change the spawner's
    // collection. It is walked from the newest entry back, and the loop ends as soon as a hit
    // switches collisions off.
    const ListSnapshot bullets(_bulletsRoom, bulletSpawner->collection);
    for (auto it = bullets.rbegin(); it != bullets.rend() && doCollisions; ++it) {
        PoolObject& bullet = **it;
        if (bullet.isFreeze)
            continue;
        // Taken before any handling, so both branches below test the bullet where it was found.
        const engine::Rect bounds = bullet.getBounds(nullptr);
        // What is not an ABullet counts as an enemy shot and is tested against the ship; only the
        // ship's own bullets go on to the boss.
        if (!dynamic_cast<ABullet*>(&bullet)) {
            LevelHits::enemyBulletOnShip(*this, bullet, bounds);
            continue;
        }
        // Looked up anew for each bullet, so that after a killing hit the remaining ones find no
        // boss. The local shared pointer also keeps the boss alive through onHit.
        auto b = boss();
        if (!b || b->isCollision || !LevelHits::hitBox(*b).intersects(bounds))
            continue;
        // With the flag set, the check above passes over the boss for further bullets until
        // something clears it.
        b->isCollision = true;
        bullet.isCollision = true;
        // The level's own count, which bringBoss hands to the boss after a reload.
        ++_bossHitCount;
        b->onHit(); // the fortieth reports the kill
        // Read after onHit, since it asks about the state the hit has left. A new damage state is
        // saved for the next life and throws the legs.
        if (b->isDamage()) {
            _bossCurrentState = b->currentState;
            throwLegs();
        }
        bullet.freeze();
    }
}

void Level6::throwLegs() {
    const auto& c = squadron_1_container;
    if (!c || !_leg1 || !_leg2 || !wrapperTop)
        return;
    // Both pieces start from the middle of the boss as it stands now, wherever the patrol or a
    // dive has taken it.
    const float midX = c->x() + c->width() / 2.f;
    const float y = c->y() + c->height() / 2.f + units(LEG_DY);
    _leg1->setX(midX + units(LEG_1_DX));
    _leg2->setX(midX + units(LEG_2_DX));
    auto& rnd = platform::Random::game();
    auto draw = [&rnd](float lo, float hi) { return static_cast<float>(rnd.floatRange(lo, hi)); };
    for (const auto* leg : {&_leg1, &_leg2}) {
        (*leg)->setY(y);
        (*leg)->setAlpha(1.f);
        wrapperTop->addChild(*leg); // above everything there, leg 2 on top
    }
    const float a = draw(LEG_THROW_X_MIN, LEG_THROW_X_MAX);
    const float b = draw(LEG_THROW_Y_MIN, LEG_THROW_Y_MAX);
    const float r = draw(0.f, LEG_SPIN_MAX);
    // The signs send the two pieces opposite ways: draws of 250 and 150 move leg 1 by (+250, -150)
    // units, while the same draws would move leg 2 by (-250, +150).
    throwLeg(_leg1, _leg1Flight, LEG_1_TIME, units(a), -units(b), -r);
    const float a2 = draw(LEG_THROW_X_MIN, LEG_THROW_X_MAX);
    const float b2 = draw(LEG_THROW_Y_MIN, LEG_THROW_Y_MAX);
    const float r2 = draw(0.f, LEG_SPIN_MAX);
    throwLeg(_leg2, _leg2Flight, LEG_2_TIME, -units(a2), units(b2), r2);
}

void Level6::throwLeg(const std::shared_ptr<engine::DisplayObject>& leg,
                      const std::shared_ptr<engine::Tween>& flight, double time, float dx, float dy,
                      float rotation) {
    // A flight still under way from the last step gives way to the new one.
    ENEMIES_JUGGLER->remove(flight.get());
    // Binds the reused flight to its piece and time first; the targets and the completion are then
    // set for this throw.
    flight->reset(leg, time);
    flight->animateBy(engine::TweenProperty::X, dx);
    flight->animateBy(engine::TweenProperty::Y, dy);
    flight->animate(engine::TweenProperty::Rotation, rotation);
    // The flight only runs while its leg lives, so the leg outlives the call.
    engine::DisplayObject* landed = leg.get();
    flight->onComplete([landed] { landed->setAlpha(0.f); }); // it stays where it lies
    ENEMIES_JUGGLER->add(flight);
}

// Runs the base handling, then takes the boss out of the fight and counts it. Score and sound come
// before removal, and the completion check comes last because it has to see the new count.
void Level6::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    AStage::enemyKilled(enemy, bonus);
    if (!enemy)
        return;
    // Without this, bursts drawn for the current leg would still fall due after the kill.
    ENEMIES_JUGGLER->removeDelayedCalls(this, BURST);
    LevelHits::addScore(KILL_POINTS);
    LevelHits::play("enemy-destroy");
    enemy->destroy();
    removeEnemy(enemy.get());
    ++killedEnemiesCount_squadron_1;
    if (checkForStageComplete())
        completeAfterKill(2.0);
}

// The flights leave the scheduler before their pieces are released, so no tween goes on with a
// piece that is gone. The null checks make a second call harmless to these members.
void Level6::garbage() {
    AStage::garbage();
    for (auto* flight : {&_leg1Flight, &_leg2Flight}) {
        if (*flight)
            ENEMIES_JUGGLER->remove(flight->get());
        flight->reset();
    }
    for (auto* leg : {&_leg1, &_leg2}) {
        if (*leg)
            (*leg)->removeFromParent(true);
        leg->reset();
    }
}

void Level6::checkForRampage() {
    AStage::checkForRampage();
    // Second 25 still earns the award; second 26 or a set `repeat` does not.
    if (repeat || seconds > 25)
        return;
    LevelHits::awardRampage(*this, 400);
}

void Level6::stageComplete() {
    AStage::stageComplete();
    // The base call decides whether the stage really ended; without its flag there is no routing.
    if (!isStageComplete)
        return;
    SaturnLevelRows::level6Routing().route(isShopReady()); // releases the level: nothing follows
}

} // namespace saturn
