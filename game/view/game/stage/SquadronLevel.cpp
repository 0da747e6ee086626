// The squadron-level engine, part 1: preparation, start, the wave script, the collision pass,
// kills, rampage, completion and the restart after a lost ship.
#include "game/view/game/stage/SquadronLevel.h"
#include "game/view/game/stage/ListSnapshot.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/IHitJudge.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/SquadronRoute.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/tweening/CurveTween.h"
#include "platform/Random.h"

#include <algorithm>

// Only a reference to the settings row is kept, and `specOf` hands out pointers into it, so the
// row must outlive the level.
SquadronLevel::SquadronLevel(const SquadronLevelSettings& settings) : _settings(settings) {}

// Any index other than 2 or 3 falls to squadron 1, here and in the accessors below. The reference
// lets `initialize` put a new container into the base's field.
std::shared_ptr<engine::Sprite>& SquadronLevel::container(int squadron) {
    return squadron == 2 ? squadron_2_container : squadron == 3 ? squadron_3_container : squadron_1_container;
}

std::shared_ptr<engine::Sprite>& SquadronLevel::separateContainer(int squadron) {
    return squadron == 2   ? squadron_2_separate_container
           : squadron == 3 ? squadron_3_separate_container
                           : squadron_1_separate_container;
}

std::string& SquadronLevel::currentState(int squadron) {
    return squadron == 2   ? current_squadron_2_state
           : squadron == 3 ? current_squadron_3_state
                           : current_squadron_1_state;
}

std::shared_ptr<engine::Tween>& SquadronLevel::squadronTween(int squadron) {
    return squadron == 2 ? tween_squadron_2 : squadron == 3 ? tween_squadron_3 : tween_squadron_1;
}

float& SquadronLevel::borderRight(int squadron) {
    return squadron == 2   ? border_right_squadron_2
           : squadron == 3 ? border_right_squadron_3
                           : border_right_squadron_1;
}

float& SquadronLevel::borderLeft(int squadron) {
    return squadron == 2   ? border_left_squadron_2
           : squadron == 3 ? border_left_squadron_3
                           : border_left_squadron_1;
}

// Does nothing unless the row asks for entry borders and the container exists. The right border is
// measured from the container's x at this moment, not from the screen width as in `initialize`, so
// the time of the call matters: x = 100 with a scaled offset of 20 gives 120.
void SquadronLevel::takeEntryBorders(int squadron) {
    const SquadronSpec* squad = specOf(squadron);
    const auto& formation = container(squadron);
    if (!squad || squad->patrol.borders != PatrolBorders::Entry || !formation)
        return;
    borderRight(squadron) =
        formation->x() + static_cast<float>(ModelLocator::scaleValue(squad->patrol.borderRightUnits));
    borderLeft(squadron) = static_cast<float>(ModelLocator::scaleValue(squad->patrol.borderLeftUnits));
}

// Null when the level has no row for the squadron. Callers rely on this to leave quietly, also for
// the 0 that `squadronOf` returns.
const SquadronSpec* SquadronLevel::specOf(int squadron) const {
    for (const auto& squad : _settings.squadrons)
        if (squad.index == squadron)
            return &squad;
    return nullptr;
}

// Searches the live lists by address, so it must be asked before the enemy is removed; afterwards
// the answer is 0.
int SquadronLevel::squadronOf(const AEnemy* enemy) {
    for (int s = 1; s <= 3; ++s)
        for (const auto& member : squadronList(s))
            if (member.get() == enemy)
                return s;
    return 0;
}

// ---- Preparation

void SquadronLevel::preinitialize() {
    // An abandoned stage stops right after the base call, before settings are copied or pools
    // built. Otherwise maps and pools are prepared first and `initialize` comes last.
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = _settings.levelId;
    ModelLocator::currentBulletPropagation = _settings.fireInterval;
    for (const auto& squad : _settings.squadrons)
        (squad.index == 2   ? spawnMap_squadron_2
         : squad.index == 3 ? spawnMap_squadron_3
                            : spawnMap_squadron_1) = squad.map;
    enemiesNumber = _settings.enemiesNumber;
    // One guard covers a whole request: if it reports built, none of that request's pools is built
    // again. Without an `isPoolBuilt` callback each request is built, and without `buildPool`
    // nothing is.
    for (const auto& request : _settings.pools) {
        if (_settings.isPoolBuilt && _settings.isPoolBuilt(request.guard))
            continue;
        for (const auto& [kind, size] : request.pools)
            if (_settings.buildPool)
                _settings.buildPool(kind, size);
    }
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(_settings.bonusPopups);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(_settings.crystals);
    initialize();
}

namespace {

/// The members a squadron's map places (its cells of 1).
std::size_t membersOf(const SquadronSpec& squad) {
    // Only cells equal to 1 count: rows {1, 0, 1} and {1, 1, 0} give 4.
    std::size_t n = 0;
    for (const auto& row : squad.map)
        n += static_cast<std::size_t>(std::count(row.begin(), row.end(), 1));
    return n;
}

} // namespace

void SquadronLevel::initialize() {
    AStage::initialize();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // Shared by both container orders below, so that only the moment of adding differs; later
    // children of `wrapperMiddle` lie on top.
    const auto addSeparate = [this](const SquadronSpec& squad) {
        if (!squad.hasSeparateContainer)
            return;
        separateContainer(squad.index) = std::make_shared<engine::Sprite>();
        separateContainer(squad.index)->reserveChildren(kPlayRoom);
        wrapperMiddle->addChild(separateContainer(squad.index));
    };
    // Formations first, then the separate containers: attackers fly above every formation
    // (unless the row puts each squadron's attackers right above its own formation).
    for (const auto& squad : _settings.squadrons) {
        container(squad.index) = std::make_shared<engine::Sprite>();
        container(squad.index)->reserveChildren(kPlayRoom);
        container(squad.index)->setName("squadron_" + std::to_string(squad.index) + "_container");
        wrapperMiddle->addChild(container(squad.index));
        if (!squad.squadronState.empty())
            currentState(squad.index) = squad.squadronState;
        // Each member enters along its own curve through two drawn control points to its slot.
        if (squad.bezier)
            engine::tweening::CurveTween::reserve(membersOf(squad), 3,
                                                  static_cast<float>(squad.bezier->timeResolution));
        // Both offsets are added to a screen edge, so a negative right offset brings that border
        // inward: a width of 1000 and a scaled -40 give 960. Squadrons with entry borders get new
        // values in `takeEntryBorders`.
        const float right = W + static_cast<float>(ModelLocator::scaleValue(squad.patrol.borderRightUnits));
        const float left = static_cast<float>(ModelLocator::scaleValue(squad.patrol.borderLeftUnits));
        (squad.index == 2   ? border_right_squadron_2
         : squad.index == 3 ? border_right_squadron_3
                            : border_right_squadron_1) = right;
        (squad.index == 2   ? border_left_squadron_2
         : squad.index == 3 ? border_left_squadron_3
                            : border_left_squadron_1) = left;
        // For squadrons 1 and 2 this stacks formation 1, attackers 1, formation 2, attackers 2, so
        // formation 2 covers squadron 1's attackers. The other order gives formation 1, formation
        // 2, attackers 1, attackers 2.
        if (_settings.containerOrder == ContainerOrder::SquadronBySquadron)
            addSeparate(squad);
    }
    if (_settings.containerOrder == ContainerOrder::FormationsFirst)
        for (const auto& squad : _settings.squadrons)
            addSeparate(squad);
}

// ---- Play

void SquadronLevel::start() {
    AStage::start();
    // All formations stand before the first opening runs, because an opening moves a container
    // that must already be filled. False builds the full maps.
    buildFormations(false);
    for (const auto& squad : _settings.squadrons)
        openSquadron(squad, false);
}

void SquadronLevel::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    // True leaves out as many members as `squadronKills` has counted for each squadron, so the
    // kills of the lost life stay made.
    buildFormations(true);
    for (const auto& squad : _settings.squadrons)
        openSquadron(squad, true);
}

void SquadronLevel::onGameTimerTick(engine::Event* event) {
    AStage::onGameTimerTick(event);
    for (const auto& squad : _settings.squadrons)
        squadronTick(squad);
    // A chain starts on an exact match with `seconds`; one whose second is skipped is not caught
    // up later. Chains that share a second all start, in row order.
    for (const auto& chain : _settings.chains)
        if (chain.second == seconds)
            startChain(chain);
}

// Squadron 1 takes the level-wide rule even if its own row carries one; a squadron without a row
// falls back to it as well.
const SeparationRule& SquadronLevel::separationOf(int squadron) const {
    const SquadronSpec* squad = specOf(squadron);
    if (squadron == 1 || !squad)
        return _settings.separation;
    return squad->separation;
}

void SquadronLevel::squadronTick(const SquadronSpec& squad) {
    const int s = squad.index;
    if (squad.column)
        return; // a column only makes its passes
    auto& formation = container(s);
    const SeparationRule& rule = separationOf(s);
    // True when the formation holds more than `more` children, so crowded(1) needs at least two.
    // The count is read afresh at each call, and a missing container counts as not crowded.
    auto crowded = [&formation](int more) { return formation && formation->numChildren() > more; };
    const bool firstLooks = rule.guard == CallGuard::EveryCall || rule.guard == CallGuard::FirstCall;
    const bool extrasLook = rule.guard == CallGuard::EveryCall || rule.guard == CallGuard::ExtraCalls;
    // The period is tested before the modulo, so 0 switches the rule off without dividing by it.
    // `after` is exclusive: period 5 and after 10 give calls at 15, 20, 25.
    if (rule.period > 0 && seconds % rule.period == 0 && seconds > rule.after &&
        (!firstLooks || crowded(1))) {
        separateFromSquadron(s);
        // Each extra call draws its own chance, and the draw comes before the crowd test, so
        // random numbers are used up even when the guard refuses. With a guard step of 1 the first
        // extra needs two members and the second three.
        for (int i = 0; i < rule.extraCalls; ++i)
            if (platform::Random::game().boolean(rule.extraChance) &&
                (!extrasLook || crowded(1 + i * rule.extraGuardStep)))
                separateFromSquadron(s);
    }
    // Runs after the separations, so it judges the formation they leave behind. The last member
    // fires on each tick while it is alone in the container; attackers in the separate container
    // are not counted.
    const bool lone = s == 1 ? _settings.loneMemberFires : squad.loneMemberFires;
    if (lone && formation && formation->numChildren() == 1)
        if (auto member = std::dynamic_pointer_cast<AEnemy>(formation->getChildAt(0)))
            member->fire();
}

void SquadronLevel::startChain(const ChainStart& chain) {
    // A row without chain or looks is skipped silently, but a look column of the wrong length
    // makes `toRoute` throw. The route is built anew at each start, and `shared_from_this`
    // requires the level to be owned by a shared_ptr.
    if (!chain.chain || !chain.looks)
        return;
    SquadronRoute::play(std::static_pointer_cast<AStage>(shared_from_this()), chain.squadron,
                        SquadronChains::toRoute(*chain.chain, *chain.looks));
}

// Finds the first settings row that points at the shared chain A object, by address and not by
// content, and starts it at once whatever its second. Without such a row nothing happens.
void SquadronLevel::wholeEnemiesAttack1_start() {
    for (const auto& chain : _settings.chains)
        if (chain.chain == &SquadronChains::chainA())
            return startChain(chain);
}

void SquadronLevel::wholeEnemiesAttack2_start() {
    for (const auto& chain : _settings.chains)
        if (chain.chain == &SquadronChains::chainB())
            return startChain(chain);
}

// ---- The collision pass

void SquadronLevel::checkCollisions() {
    AStage::checkCollisions();
    if (!doCollisions || !bulletSpawner)
        return;
    const ListSnapshot bullets(_bulletsRoom, bulletSpawner->collection); // parking edits the live list
    // `doCollisions` is read again before each bullet, so clearing it during the pass stops the
    // rest.
    for (auto it = bullets.rbegin(); it != bullets.rend() && doCollisions; ++it) {
        PoolObject& bullet = **it;
        // The snapshot still lists bullets that were parked earlier in this pass.
        if (bullet.isFreeze)
            continue;
        const engine::Rect bounds = bullet.getBounds(nullptr);
        // The type decides the side: anything that is not an ABullet is tested against the ship. A
        // player bullet goes to the level's own targets first and reaches the squadrons only if
        // they did not take it. A completing kill ends the pass only under `EndsPass`; otherwise
        // the remaining bullets are still tested.
        if (!dynamic_cast<ABullet*>(&bullet))
            LevelHits::enemyBulletOnShip(*this, bullet, bounds);
        else if (testOwnTargets(bullet, bounds))
            continue;
        else if (testPlayerBullet(bullet, bounds) && _settings.completingBullet == CompletingBullet::EndsPass)
            return;
    }
}

// The bullet is tested against each member with the bounds taken before the first hit, and a hit
// doesn't end the loop. A bullet that overlaps two members therefore hits both in one pass.
bool SquadronLevel::testPlayerBullet(PoolObject& bullet, const engine::Rect& bounds) {
    for (const auto& squad : _settings.squadrons) {
        auto& list = squadronList(squad.index);
        const ListSnapshot members(_membersRoom, list); // kills edit the live list
        for (auto m = members.rbegin(); m != members.rend(); ++m) {
            const std::shared_ptr<AEnemy>& enemy = *m;
            if (enemy->isCollision || !LevelHits::hitBox(*enemy).intersects(bounds))
                continue;
            // Marked before anything else happens to the enemy, so another bullet that finds it
            // still listed passes it over.
            enemy->isCollision = true;
            // Here the level neither scores, removes nor counts. The enemy decides whether the hit
            // kills; that bookkeeping is in `enemyKilled`. The bullet is spent either way.
            if (squad.killScore == KillScore::SelfJudged) {
                bullet.isCollision = true;
                if (auto* judge = dynamic_cast<IHitJudge*>(enemy.get()))
                    judge->checkHit(bullet);
                else
                    enemy->onHit(); // counts its own hits and reports its kill
                bullet.freeze();
                continue;
            }
            if (_settings.markBullet)
                bullet.isCollision = true;
            // `None` destroys the enemy without points, `Own` scores by the squadron's own table,
            // and the remaining kinds use the level's `stateScore`.
            if (squad.killScore == KillScore::None)
                enemy->destroy();
            else
                LevelHits::scoreByState(
                    *this, enemy, squad.killScore == KillScore::Own ? squad.score : _settings.stateScore);
            // Removal and kill count come before the completion check, and the count is what a
            // rebuild after a lost ship leaves out. The snapshot keeps the enemy alive while this
            // iteration still uses it.
            removeEnemy(enemy.get());
            ++squadronKills(squad.index);
            if (checkForStageComplete()) {
                completeAfterKill(2.0);
                return true; // the completing bullet flies on
            }
            bullet.freeze();
        }
    }
    return false;
}

void SquadronLevel::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    AStage::enemyKilled(enemy, bonus);
    // Looked up before `removeEnemy`, since the lists are the only link from an enemy to its
    // squadron. An enemy in no list, such as one already removed, gets only the base call: no
    // points and no second count.
    const int squadron = squadronOf(enemy.get());
    const SquadronSpec* squad = specOf(squadron);
    if (!squad)
        return;
    // Three outcomes: a bonus shown through the level's popup, a plain kill with sound and
    // `destroy`, or a bonus with the squadron's own popup. Both bonus branches park the enemy with
    // `freeze` instead of destroying it.
    if (bonus && squad->selfScore.bonus == SelfBonus::ThroughLevel) {
        showBonusScore(enemy, squad->selfScore.bonusPoints);
        LevelHits::addScore(squad->selfScore.bonusPoints);
        enemy->freeze();
    } else if (!bonus) {
        LevelHits::addScore(squad->selfScore.normalPoints);
        LevelHits::play("enemy-destroy");
        enemy->destroy();
    } else {
        // The popup's place is the middle of the enemy's right edge, local (40, 15) for a 40 x 30
        // enemy, converted through global coordinates into `wrapperTop`. It is worked out while
        // the enemy still stands on the stage, and set before `unfreeze`.
        auto popup = AssetModel::getBS();
        popup->unfreezePoint =
            wrapperTop->globalToLocal(enemy->localToGlobal({enemy->objectWidth, enemy->objectHeight / 2.f}));
        popup->unfreeze();
        wrapperTop->addChild(popup);
        popup->show(squad->selfScore.popupShell, squad->selfScore.bonusPoints);
        LevelHits::addScore(squad->selfScore.bonusPoints);
        enemy->freeze();
    }
    removeEnemy(enemy.get());
    ++squadronKills(squadron);
    if (checkForStageComplete())
        completeAfterKill(2.0);
}

void SquadronLevel::showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) {
    // Only shows; the points are added by the caller. An empty shell name turns this popup off but
    // leaves the base call in place.
    AStage::showBonusScore(enemy, points);
    if (_settings.bonusPopupShell.empty() || !enemy)
        return;
    if (_settings.bonusPopupAt == PopupPlace::TopCentre)
        LevelHits::popupAtTopCentre(*this, *enemy, _settings.bonusPopupShell, points);
    else
        LevelHits::popupAtTopRight(*this, *enemy, _settings.bonusPopupShell, points);
}

// ---- Rampage and completion

void SquadronLevel::checkForRampage() {
    AStage::checkForRampage();
    // The limit is inclusive: with maxSeconds 30, clearing at second 30 still earns the award and
    // 31 does not. A stage with `repeat` set earns none.
    if (repeat || seconds > _settings.rampage.maxSeconds)
        return;
    LevelHits::awardRampage(*this, _settings.rampage.points);
}

void SquadronLevel::stageComplete() {
    AStage::stageComplete();
    // The base call may leave the stage incomplete, and then no routing happens. `isShopReady` is
    // an argument, so it is evaluated while the level still exists.
    if (!isStageComplete)
        return;
    // The level is released inside the routing: nothing of it is touched afterwards.
    _settings.routing.route(isShopReady());
}
