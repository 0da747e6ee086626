/*
 * Runs a level in which one group of birds hatches on slots and then follows a cycle given as
 * data. Each layout places the birds and schedules step 0; a step gives the birds their orders,
 * tweens the container's y and starts its successor when the tween completes, or at once if it has
 * no move. Birds are placed relative to the container, so the group's flight adds to each bird's
 * own. Kills arrive through enemyKilled, whose count decides how many birds a reload lays out.
 */
#include "game/view/game/stage/BirdCycleLevel.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/EggBornBird.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/ListSnapshot.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

} // namespace

BirdCycleLevel::BirdCycleLevel(const BirdLevelSettings& settings) : _settings(settings) {}

void BirdCycleLevel::preinitialize() {
    AStage::preinitialize();
    // An abandoned level stops here, before any pool is built or the container exists.
    if (abandoned())
        return;
    LEVEL_ID = _settings.levelId;
    ModelLocator::currentBulletPropagation = _settings.fireInterval;
    enemiesNumber = _settings.enemiesNumber;
    // The guard kind answers for the whole request: if its pool exists, none of the listed pools
    // is built again.
    if (_settings.isPoolBuilt && _settings.buildPool && !_settings.isPoolBuilt(_settings.pools.guard))
        for (const auto& [kind, size] : _settings.pools.pools)
            _settings.buildPool(kind, size);
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(_settings.bonusPopups);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(_settings.crystals);
    initialize();
}

void BirdCycleLevel::initialize() {
    AStage::initialize();
    squadron_1_container = std::make_shared<engine::Sprite>();
    squadron_1_container->reserveChildren(kPlayRoom);
    squadron_1_container->setName("squadron_1_container");
    _groupRoom.reserve(kPlayRoom);
    _slots.reserve(kPlayRoom);
    wrapperMiddle->addChild(squadron_1_container);
}

// ---- Layout

engine::Point BirdCycleLevel::slot(int i, float rowHeight) const {
    const auto& gaps = _settings.slotGapsUnits;
    // Slots beyond the gap list fall back to 10 units per index. With no list, slot 2 gets a gap
    // of 20 and stands at 140 x 3 + 20 = 440 units.
    const double gap =
        i >= 0 && i < static_cast<int>(gaps.size()) ? gaps[static_cast<std::size_t>(i)] : 10.0 * i;
    // A given row height is already in pixels, so only the gap is scaled; a negative one selects
    // the 140-unit rows, which are scaled together with the gap.
    const float y =
        rowHeight >= 0.f ? rowHeight * static_cast<float>(i + 1) + units(gap) : units(140.0 * (i + 1) + gap);
    if (_settings.layout == BirdLevelSettings::Layout::TwoColumns)
        return {i % 2 == 0 ? 0.f : static_cast<float>(ModelLocator::landscapeWidth) - units(200), y};
    return {units(120.0 * i), y};
}

float BirdCycleLevel::groupWidth(int n) const {
    if (n <= 0)
        return 0.f;
    const float w = units(_settings.kindWidthUnits > 0.f ? _settings.kindWidthUnits : EggBornBird::WIDTH);
    // Tracks the leftmost and rightmost edges instead of assuming that the last slot is the
    // farthest, which would fail for two columns. On the diagonal, eight birds reach from 0 to 840
    // units plus one bird's width.
    float lo = slot(0).x, hi = slot(0).x + w;
    for (int i = 1; i < n; ++i) {
        lo = std::min(lo, slot(i).x);
        hi = std::max(hi, slot(i).x + w);
    }
    return hi - lo;
}

void BirdCycleLevel::collectBirds(std::vector<std::shared_ptr<EggBornBird>>& out) const {
    for (const auto& e : enemiesCollection_squadron_1)
        if (auto bird = std::dynamic_pointer_cast<EggBornBird>(e))
            out.push_back(std::move(bird));
}

void BirdCycleLevel::layOut(int n, const BirdLevelSettings::BirthDelay& birth) {
    if (!squadron_1_container || !_settings.next)
        return;
    auto& rnd = platform::Random::game();
    _slots.clear();
    for (int i = 0; i < n; ++i) {
        auto bird = _settings.next();
        // The position in this list is the slot number. Kills leave the list alone, so a survivor
        // keeps its slot number until the next layout.
        _slots.push_back(bird.get());
        const double fraction = rnd.floatRange(0.0, birth.max);
        bird->timeToBorn = birth.addsToDefault ? bird->timeToBorn + fraction : fraction;
        const engine::Point at = slot(i, _settings.rowsByKindHeight ? bird->objectHeight : -1.f);
        bird->unfreezePoint = at;
        bird->startPos = at;
        if (_settings.headRight && i % 2 == 0)
            _settings.headRight(*bird);
        enemiesCollection_squadron_1.push_back(bird);
        squadron_1_container->addChild(bird);
    }
    // The walk uses a copy, so a change to the live list during these calls cannot invalidate the
    // iterators.
    const auto list = enemiesCollection_squadron_1;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->unfreeze();
        (*it)->showState("spawn");
    }
    // Centres the covered width on the screen: a group 600 pixels wide on a 1000-pixel screen
    // starts at x = 200.
    squadron_1_container->setX((static_cast<float>(ModelLocator::landscapeWidth) - groupWidth(n)) / 2.f);
    squadron_1_container->setY(units(_settings.groupY));
    _step = -1;
    // For this life of the ship only: the end of its explosion cancels the call.
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<BirdCycleLevel>(weakSelf.lock()))
                self->runCycleStep(0);
        },
        _settings.openingDelay, std::weak_ptr<engine::DisplayObject>(squadron_1_container), "route");
}

void BirdCycleLevel::start() {
    AStage::start();
    if (!_settings.startMusic.empty())
        AssetModel::aManager->playSound(_settings.startMusic);
    layOut(_settings.enemiesNumber, _settings.birthAtStart);
}

int BirdCycleLevel::slotOf(const EggBornBird& bird) const {
    const auto it = std::find(_slots.begin(), _slots.end(), &bird);
    return it == _slots.end() ? -1 : static_cast<int>(it - _slots.begin());
}

void BirdCycleLevel::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    if (!_settings.reloadSound.empty())
        AssetModel::aManager->playSound(_settings.reloadSound, 0.0, _settings.reloadSoundLoops);
    // Only the birds not yet killed are owed: 3 kills out of 8 lay out 5. The clamp keeps a larger
    // kill count from giving a negative number.
    const int owed = std::max(0, _settings.enemiesNumber - killedEnemiesCount_squadron_1);
    layOut(owed, _settings.birthAfterLoss);
}

// ---- The bird cycle

void BirdCycleLevel::runCycleStep(int index) {
    // A next of -1 ends the cycle here, and _step keeps the last step that ran.
    if (index < 0 || index >= static_cast<int>(_settings.cycle.size()) || !squadron_1_container)
        return;
    const BirdCycleStep& s = _settings.cycle[static_cast<std::size_t>(index)];
    _step = index;
    auto& rnd = platform::Random::game();
    {
        // The birds at the step's start, unborn ones included, copied into the level's room (a
        // step begun inside another's walk copies into a list of its own).
        std::vector<std::shared_ptr<EggBornBird>> own;
        auto& group = _groupRoom.empty() ? _groupRoom : own;
        collectBirds(group);
        const int n = static_cast<int>(group.size());
        // Turns the walk's position into a list index: walking five birds from the last, k = 0
        // gives index 4. The entry choice below uses the index, so the direction changes only the
        // order of the calls.
        const auto place = [this, n](int k) { return _settings.walksFromLast ? n - 1 - k : k; };
        if (s.entrySweeps) {
            for (int k = 0; k < n; ++k) {
                const int i = place(k);
                EggBornBird& bird = *group[static_cast<std::size_t>(i)];
                bool continues = false;
                switch (_settings.entry) {
                case BirdLevelSettings::Entry::LastOfFullGroupContinues:
                    // After a loss with kills the group is smaller than enemiesNumber, so no bird
                    // continues and all of them get move.
                    continues = n == _settings.enemiesNumber && i == n - 1;
                    break;
                case BirdLevelSettings::Entry::OddSlotsContinue:
                    // A bird missing from the layout has slot -1, and -1 % 2 is -1 in C++, so it
                    // gets move.
                    continues = slotOf(bird) % 2 == 1;
                    break;
                case BirdLevelSettings::Entry::OddIndexesContinue:
                    continues = i % 2 == 1;
                    break;
                }
                continues ? bird.continueMove() : bird.move();
            }
        }
        // A second pass, so every entry sweep has started before the first bird changes wings or
        // fires.
        for (int k = 0; k < n; ++k) {
            const auto& bird = group[static_cast<std::size_t>(place(k))];
            if (s.changeWings)
                bird->changeWings();
            // A zero chance is tested first and takes no random draw.
            if (s.fireChance > 0.0 && rnd.boolean(s.fireChance))
                bird->fire();
        }
        // An empty room is the sign that it is free, so it has to be cleared before a step without
        // a move runs the next one below.
        group.clear();
    }
    auto& c = squadron_1_container;
    // A fixed number of legs takes no random draw.
    _legs = s.legsMin == s.legsMax ? s.legsMin : rnd.intRange(s.legsMin, s.legsMax);
    float target = c->y();
    switch (s.move) {
    case BirdCycleStep::Move::None:
        // The next step runs inside this call and any tween already moving the group is left
        // alone. A chain of such steps must reach a step with a move, or -1, or the recursion
        // would not end.
        return runCycleStep(s.next);
    case BirdCycleStep::Move::By:
        target = c->y() + units(s.units);
        break;
    case BirdCycleStep::Move::ByScreen:
        target = c->y() + static_cast<float>(ModelLocator::landscapeHeight);
        break;
    case BirdCycleStep::Move::ReEntry:
        // The height is read after this step's orders, and the negative y puts the container's
        // origin one group height above the top edge.
        c->setY(-c->height());
        target = units(s.units);
        break;
    case BirdCycleStep::Move::To:
        target = units(s.units);
        break;
    }
    // Two tweens on the same container would both write its y, so the old one goes first.
    ENEMIES_JUGGLER->removeTweens(c.get());
    auto tween = engine::makeTween(c, s.legTime);
    tween->animate(engine::TweenProperty::Y, target);
    // Reversed legs alternate out and back: an odd number ends at the target, an even number where
    // the group began. A following By step measures from that end.
    if (_legs > 1) {
        tween->setRepeatCount(_legs);
        tween->setReverse(true);
    }
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    const int next = s.next;
    tween->onComplete([weakSelf, next] {
        if (auto self = std::static_pointer_cast<BirdCycleLevel>(weakSelf.lock()))
            self->runCycleStep(next);
    });
    tween_squadron_1 = tween;
    ENEMIES_JUGGLER->add(tween);
}

// ---- Hits and kills

void BirdCycleLevel::checkCollisions() {
    AStage::checkCollisions();
    if (!doCollisions || !bulletSpawner)
        return;
    const ListSnapshot bullets(_bulletsRoom, bulletSpawner->collection); // parking edits the live list
    // The flag is tested again for each bullet, so the walk stops as soon as a hit turns
    // collisions off.
    for (auto it = bullets.rbegin(); it != bullets.rend() && doCollisions; ++it) {
        PoolObject& bullet = **it;
        // The copy can still hold bullets that were frozen earlier in this walk.
        if (bullet.isFreeze)
            continue;
        const engine::Rect bounds = bullet.getBounds(nullptr);
        if (!dynamic_cast<ABullet*>(&bullet)) {
            LevelHits::enemyBulletOnShip(*this, bullet, bounds);
            continue;
        }
        // Taken anew for each bullet, so birds removed by an earlier bullet's kill are not tested
        // again.
        const ListSnapshot group(_membersRoom, enemiesCollection_squadron_1);
        for (auto b = group.rbegin(); b != group.rend(); ++b) {
            const auto& bird = *b;
            if (bird->isCollision || !LevelHits::hitBox(*bird).intersects(bounds))
                continue;
            // Both flags go up before the judge runs, which lets it lower the bird's flag again
            // for a hit that does not count.
            bird->isCollision = true;
            bullet.isCollision = true;
            if (auto* judge = dynamic_cast<IHitJudge*>(bird.get()))
                judge->checkHit(bullet); // a wing or glancing hit leaves the bird hittable
            bullet.freeze();
        }
    }
}

void BirdCycleLevel::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    AStage::enemyKilled(enemy, bonus);
    if (!enemy)
        return;
    if (!bonus) {
        LevelHits::addScore(_settings.normalPoints);
        LevelHits::play("enemy-destroy");
        // A normal kill destroys the bird, while a bonus kill shows the score popup and freezes
        // it. Both paths then share the removal and the count.
        enemy->destroy();
    } else {
        showBonusScore(enemy, _settings.bonusPoints);
        LevelHits::addScore(_settings.bonusPoints);
        enemy->freeze();
    }
    removeEnemy(enemy.get());
    // Counted before the completion check, and read again by the reload to work out how many birds
    // are still owed.
    ++killedEnemiesCount_squadron_1;
    if (checkForStageComplete())
        completeAfterKill(2.0);
}

void BirdCycleLevel::showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) {
    AStage::showBonusScore(enemy, points);
    if (!enemy)
        return;
    LevelHits::popupAtTopRight(*this, *enemy, _settings.bonusShell, points);
}

// ---- Rampage and completion

void BirdCycleLevel::checkForRampage() {
    AStage::checkForRampage();
    // A time equal to the limit still earns the award; a repeated stage earns none.
    if (repeat || seconds > _settings.rampage.maxSeconds)
        return;
    LevelHits::awardRampage(*this, _settings.rampage.points);
}

void BirdCycleLevel::stageComplete() {
    AStage::stageComplete();
    // The base call decides whether the stage is complete, and without its flag no routing takes
    // place.
    if (!isStageComplete)
        return;
    // The level is released inside the routing: nothing of it is touched afterwards.
    _settings.routing.route(isShopReady());
}
