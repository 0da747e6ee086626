/*
 * Flies a boss as squadron 1 beside the escort that the squadron-level engine runs. The route
 * moves the boss's container, not the boss: each step calls bossMove, whose tween calls the
 * following step when it completes, and after the entry and the crossing the right sweep, left
 * sweep and step down repeat. Each step looks the boss up again through boss() and does nothing
 * without it, so the route ends once the boss has left the list. Hits enter through
 * testOwnTargets, the kill through enemyKilled.
 */
#include "game/view/game/stage/jupiter/Level6.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/view/game/enemy/jupiter/Boss.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace jupiter {

namespace {

float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

} // namespace

Level6::Level6() : SquadronLevel(JupiterLevelRows::level6()) {}

void Level6::initialize() {
    SquadronLevel::initialize();
    // The boss's container below the escort's: the escort flies over the boss.
    squadron_1_container = std::make_shared<engine::Sprite>();
    squadron_1_container->setName("squadron_1_container");
    wrapperMiddle->addChildAt(squadron_1_container, 0);
}

// Null before bringBoss has run and when the list holds no boss, so callers check the result.
std::shared_ptr<Boss> Level6::boss() const {
    for (const auto& e : enemiesCollection_squadron_1)
        if (auto b = std::dynamic_pointer_cast<Boss>(e))
            return b;
    return nullptr;
}

void Level6::start() {
    SquadronLevel::start(); // the escort
    bringBoss();
}

void Level6::onReloadStageComplete() {
    SquadronLevel::onReloadStageComplete(); // the escort less its first k
    LevelHits::play("dinosaur_grunt_01");
    // enemyKilled raises this count when the boss dies, so a boss killed before the reload is not
    // brought back.
    if (killedEnemiesCount_squadron_1 == 0)
        bringBoss(); // unhit: its parking reset the hits
}

void Level6::bringBoss() {
    auto b = AssetModel_Jupiter::get_Boss();
    if (!b || !squadron_1_container)
        return;
    b->unfreezePoint = {0.f, 0.f};
    b->unfreeze();
    b->showState("patrol");
    squadron_1_container->addChild(b);
    enemiesCollection_squadron_1.push_back(b);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const bool right = platform::Random::game().boolean(0.5);
    // x is the container's left edge, so the right-hand start takes off the boss's width as well
    // as the 100-unit margin.
    squadron_1_container->setX(right ? W - b->objectWidth - units(100) : units(100));
    // Read after addChild so that the height counts the boss; minus that height hides it just
    // above the top edge.
    squadron_1_container->setY(-squadron_1_container->height());
    scheduleOnStage(1, 0.1, [this] { start_boss(); });
}

// With a boss 400 wide, 900 pixels are 2.25 widths, rounded to 2, so 3 s; less than 200 pixels
// gives 0 s. A missing or empty container also gives 0, which keeps the division away from a zero
// width.
double Level6::legTime(float distance) const {
    const float w = squadron_1_container ? squadron_1_container->width() : 0.f;
    if (w <= 0.f)
        return 0.0;
    return 1.5 * std::floor(std::fabs(distance) / w + 0.5);
}

void Level6::bossMove(float x, float y, double time, int volleys, double window, void (Level6::*next)()) {
    auto& c = squadron_1_container;
    if (!c)
        return;
    if (auto b = boss(); b && volleys > 0) {
        auto& rnd = platform::Random::game();
        // Each volley draws its own delay, so four volleys on a 3 s leg fall anywhere within it;
        // with a window of 0 they are queued without delay.
        for (int i = 0; i < volleys; ++i)
            b->queueVolley(window > 0.0 ? rnd.floatRange(0.0, window) : 0.0);
    }
    // One move at a time: a leftover tween would pull the container elsewhere and start its own
    // next step.
    ENEMIES_JUGGLER->removeTweens(c.get());
    auto tween = engine::makeTween(c, time);
    tween->moveTo(x, y);
    // The tween holds the level weakly, so it neither keeps the level alive nor calls into one
    // that is gone.
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    tween->onComplete([weakSelf, next] {
        if (auto self = std::static_pointer_cast<Level6>(weakSelf.lock()))
            ((*self).*next)();
    });
    tween_squadron_1 = tween;
    ENEMIES_JUGGLER->add(tween);
}

void Level6::start_boss() {
    auto& c = squadron_1_container;
    if (!c || !boss())
        return;
    bossMove(c->x(), units(400), 2.0, 0, 0.0, &Level6::start_boss_patrol);
}

// Crosses to the side opposite the entry and then sweeps back: a boss right of the middle flies to
// the left margin and goes on with the right sweep, and the other way round.
void Level6::start_boss_patrol() {
    auto& c = squadron_1_container;
    if (!c || !boss())
        return;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const bool fromRight = c->x() > W / 2.f;
    const float x = fromRight ? units(100) : W - c->width() - units(100);
    bossMove(x, c->y(), 3.0, 3, 2.0, fromRight ? &Level6::boss_patrol_right : &Level6::boss_patrol_left);
}

// Stops with the boss's middle on the right edge, as the left sweep does on the left edge. On a
// screen 1000 wide a boss 200 wide goes from -100 to 900, which is five widths and 7.5 s, with
// four volleys spread over that time.
void Level6::boss_patrol_right() {
    auto& c = squadron_1_container;
    if (!c || !boss())
        return;
    const float x = static_cast<float>(ModelLocator::landscapeWidth) - c->width() / 2.f;
    const double t = legTime(x - c->x());
    bossMove(x, c->y(), t, 4, t, &Level6::boss_patrol_left);
}

void Level6::boss_patrol_left() {
    auto& c = squadron_1_container;
    if (!c || !boss())
        return;
    const float x = -c->width() / 2.f;
    const double t = legTime(x - c->x());
    bossMove(x, c->y(), t, 4, t, &Level6::boss_down);
}

void Level6::boss_down() {
    auto& c = squadron_1_container;
    auto b = boss();
    if (!c || !b)
        return;
    // One boss height lower, but never below the floor above the ship's line: a boss that
    // passed the ship could not be shot and the level could not end.
    bossMove(c->x(), b->nextDescentY(c->y()), 0.5, 0, 0.0, &Level6::boss_patrol_right);
}

// A boss that is frozen or already in collision is passed over and the bullet stays as it was.
// Both collision flags go up before onHit, because onHit may clear the boss's own flag again.
bool Level6::testOwnTargets(PoolObject& bullet, const engine::Rect& bounds) {
    auto b = boss();
    if (!b || b->isCollision || b->isFreeze || !LevelHits::hitBox(*b).intersects(bounds))
        return false;
    b->isCollision = true;
    bullet.isCollision = true;
    b->onHit(); // below 20 it is hittable again at once; the 20th reports the kill
    bullet.freeze();
    return true;
}

// For the boss this calls AStage's version directly, past SquadronLevel's handling of a kill, and
// does the scoring, sound and removal itself. Queued volleys are cancelled before the boss is
// destroyed, and the local pointer keeps it alive through removeEnemy.
void Level6::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    auto b = std::dynamic_pointer_cast<Boss>(enemy);
    if (!b) {
        SquadronLevel::enemyKilled(enemy, bonus);
        return;
    }
    AStage::enemyKilled(enemy, bonus);
    b->cancelVolleys();
    LevelHits::addScore(BOSS_POINTS);
    LevelHits::play("enemy-destroy");
    b->destroy();
    removeEnemy(b.get());
    ++killedEnemiesCount_squadron_1;
    // The boss's death ends the level, whatever is left of the escort.
    completeAfterKill(2.0);
}

} // namespace jupiter
