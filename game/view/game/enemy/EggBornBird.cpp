/*
 * Runs the life of a bird that hatches from an egg, chases the ship and loses wings to hits. Clip
 * ends drive the birth: the spawn clip leads to the egg, a delayed call to hatching, and the
 * hatching clip to the patrol look with its larger hit box. Movement is a chain of tweens on the
 * enemies juggler, each naming the method that follows it. Hits are judged by where the bullet
 * stands across the bird, and kills go to the level. Parking cancels pending calls and restores
 * the unborn state, so the pooled bird can start over.
 */
#include "game/view/game/enemy/EggBornBird.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/HitFlash.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "platform/Random.h"

#include <algorithm>

namespace {

float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

/// Zone bounds are in design units; a hair of slack keeps the ends where they belong through
/// the coordinate round trip.
constexpr float SLACK = 1e-3f;

} // namespace

// The base is built before `_values`, so it reads the width and bullet kind before the parameter
// is moved from. The body must read `_values` only.
EggBornBird::EggBornBird(const PlanetLooks& looks, Values values)
    : PlanetEnemy(looks, values.width, values.bulletKind, false), _values(std::move(values)) {
    dropRate = _values.dropRate;
    timeToBorn = _values.birthDelay;
    const float w = objectWidth;
    const std::string& p = _values.prefix;
    // An empty name falls back to the prefix: "pb" with no spawn name gives "pb-spawn".
    const auto named = [&p](const std::string& name, const std::string& fallback) {
        return name.empty() ? p + fallback : name;
    };

    // Plays once, since its end is what turns the bird into an egg.
    auto spawn = looks.clip(looks.sequence(named(_values.spawnPrefix, "-spawn")), _values.spawnFps, false, w);
    spawn->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { onSpawnComplete(); });
    addView("spawn", spawn);
    const std::string egg = named(_values.eggPrefix, "-egg-");
    if (_values.eggIsStill)
        addView("egg", looks.image(egg, w));
    else
        addView("egg", looks.clip(looks.sequence(egg), _values.eggFps, true, w));
    // Its first run ends the birth, so it plays once.
    auto born = looks.clip(looks.sequence(named(_values.bornPrefix, "-born-")), _values.bornFps, false, w);
    born->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { onBornComplete(); });
    addView("born", born);
    std::shared_ptr<engine::DisplayObject> patrolLook;
    // A patrol clip also sets the bird's height; a still patrol image leaves it at `HEIGHT`.
    if (!_values.patrolPrefix.empty()) {
        std::vector<std::string> frames;
        for (int i = 0; i < _values.patrolFrames; ++i)
            frames.push_back(_values.patrolPrefix + std::to_string(i));
        patrolLook = looks.clip(looks.list(frames), _values.patrolFps, true, w);
        objectHeight = patrolLook->height();
    } else {
        patrolLook = looks.image(named(_values.patrolTexture, "-patrol-1"), w);
        objectHeight = px(HEIGHT);
    }
    // Overrides either height above. It has to come before the explosions are placed and the
    // unborn box is set, as both use the height.
    if (_values.heightFromSpawn)
        objectHeight = spawn->height();
    addView(_values.patrolLook, patrolLook);
    for (const auto& [name, texture] : _values.moreLooks)
        addView(name, looks.image(texture, w));

    // Centres a clip across the bird, and down it too unless the kind gives a fixed top.
    auto place = [this](engine::DisplayObject& clip) {
        clip.setX(objectWidth / 2.f - clip.width() / 2.f);
        clip.setY(_values.explosionTop < 0.f ? objectHeight / 2.f - clip.height() / 2.f
                                             : px(_values.explosionTop));
    };
    const auto frames = looks.sequence("phoenix2-explosion-");
    auto explosion = _values.explosionWidth > 0.f ? looks.clip(frames, 8.f, false, px(_values.explosionWidth))
                                                  : looks.clip(frames, 8.f, false, 0.f, px(130));
    place(*explosion);
    addView("explosion", explosion);
    connectExplosion(explosion);

    // The hit explosion: laid over the current look, never a view state.
    _hitFlash = looks.clip(frames, 8.f, false, 0.f, px(130));
    _hitFlash->setName("custom-explosion");
    place(*_hitFlash);
    HitFlash::endsWhenPlayed(_hitFlash);

    // A unit quad at first; the call below gives it its real place and size.
    makeQuadBounds(0.f, 0.f, 1.f, 1.f);
    setUnbornBox();
}

// ---- looks and the birth

bool EggBornBird::isUnborn() const {
    return state == "spawn" || state == "egg" || state == "born";
}

void EggBornBird::onSpawnComplete() {
    if (isFreeze)
        return;
    showState("egg");
    // The delayed call holds the bird weakly, so waiting to hatch doesn't keep it alive. The
    // call's name lets a kill cancel the birth alone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    PlayStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<EggBornBird>(weak.lock()))
                if (!self->isFreeze)
                    self->showState("born");
        },
        timeToBorn, weak, BIRTH_CALL);
}

void EggBornBird::onBornComplete() {
    if (isFreeze)
        return;
    // The look changes first because the body box is measured from the look on show.
    showState(_values.patrolLook);
    changeHitArea();
}

float EggBornBird::lookWidth() const {
    return view->numChildren() > 0 ? view->width() : objectWidth;
}

float EggBornBird::lookHeight() const {
    return view->numChildren() > 0 ? view->height() : objectHeight;
}

void EggBornBird::setBox(float x, float y, float w, float h) {
    // Scale goes back to 1 first, so each box starts from the same unscaled quad whatever size the
    // last one had.
    quadBounds->setScaleX(1.f);
    quadBounds->setScaleY(1.f);
    quadBounds->setWidth(w);
    quadBounds->setHeight(h);
    quadBounds->setX(x);
    quadBounds->setY(y);
}

// With the default 60 by 60 box, a bird 402 by 140 units gets it at x 171, y 40. A given top
// replaces the centring and the raise, and a height of 0 takes half the bird's.
void EggBornBird::setUnbornBox() {
    const float w = px(_values.unbornWidth);
    const float h = _values.unbornHeight > 0.f ? px(_values.unbornHeight) : objectHeight / 2.f;
    const float y = _values.unbornTop >= 0.f ? px(_values.unbornTop)
                                             : objectHeight / 2.f - h / 2.f - px(_values.unbornRaise);
    setBox(objectWidth / 2.f - w / 2.f, y, w, h);
}

// A look of 402 by 140 units with the default margin gives a box 252 by 90 at x 75, y 25. The
// margins are fixed, so a look must be wider and taller than they are.
void EggBornBird::changeHitArea() {
    const float w = lookWidth() - px(_values.bornMargin);
    const float h = lookHeight() - px(50);
    setBox(lookWidth() / 2.f - w / 2.f, lookHeight() / 2.f - h / 2.f, w, h);
}

void EggBornBird::changeWings() {
    showState(_values.patrolLook);
}

// ---- hits

void EggBornBird::addScore(int points) {
    ModelLocator::score += points;
    if (auto counter = PlayFieldLinks::scoreCounter())
        counter->updateValue();
}

// The kill is only reported here; without a running level nothing happens.
void EggBornBird::kill(bool bonus) {
    if (auto stage = PlayFieldLinks::playStage())
        stage->enemyKilled(std::dynamic_pointer_cast<AEnemy>(shared_from_this()), bonus);
}

void EggBornBird::checkHit(PoolObject& bullet) {
    if (isUnborn()) {
        // The look's name is copied before the kill, which can change the look, so the points
        // match what the bullet struck.
        const std::string shown = state;
        kill();
        const int i = shown == "spawn" ? 0 : shown == "egg" ? 1 : 2;
        if (_values.earlyKillPoints[static_cast<std::size_t>(i)] > 0)
            addScore(_values.earlyKillPoints[static_cast<std::size_t>(i)]);
        return;
    }
    auto& rnd = platform::Random::game();
    // Nineteen hits in twenty are judged by place; the rest fall through to the glancing rule
    // below.
    if (rnd.boolean(1.0 - GLANCE_CHANCE)) {
        const float scale = px(1);
        // The bullet's origin is taken into the bird's frame and divided by the pixels per unit,
        // because the zones are in design units.
        const float x = globalToLocal(bullet.localToGlobal({0.f, 0.f})).x / scale;
        switch (zoneOf(x)) {
        case HitZone::LeftWing:
        case HitZone::RightWing: {
            const bool killed = disableWing(zoneOf(x) == HitZone::LeftWing ? LEFT_WING : RIGHT_WING);
            // A killing wing hit has already been reported, so this choice only decides whether
            // the flash is laid over it.
            if (killed && !_values.flashOnWingKill)
                return;
            showExplosion();
            // Clears the hit mark the level set, so a bird that survives can be struck again.
            if (!killed)
                isCollision = false;
            break;
        }
        case HitZone::Bonus:
            if (AssetModel::aManager)
                AssetModel::aManager->playSound("bonus-hit-bird", 0.0, 0, 0.7f);
            kill(true);
            break;
        case HitZone::Kill:
            kill();
            break;
        }
        return;
    }
    // A glancing hit.
    if (_hitCount >= 1) {
        kill();
        return;
    }
    addScore(WING_POINTS);
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("armor strike", 0.0, 0,
                                        static_cast<float>(rnd.floatRange(0.05, 0.2)));
    _hitCount = 1;
    showExplosion();
    isCollision = false;
}

EggBornBird::HitZone EggBornBird::zoneOf(float x) const {
    // For a width of 402 the centre is 201: wings are x up to 141 and from 261, the bonus band is
    // 161 to 221, and the two gaps between are plain kills. The slack gives each boundary to the
    // wing or the bonus band.
    const float c = _values.width / 2.f;
    if (x <= c - 60.f + SLACK || x >= c + 60.f - SLACK)
        return x < c ? HitZone::LeftWing : HitZone::RightWing;
    if (x >= c - 40.f - SLACK && x <= c + 20.f + SLACK)
        return HitZone::Bonus;
    return HitZone::Kill;
}

bool EggBornBird::disableWing(const std::string& side) {
    auto& rnd = platform::Random::game();
    // Points are paid for each wing hit, the killing one included.
    addScore(WING_POINTS);
    if (AssetModel::aManager) {
        AssetModel::aManager->playSound("armor strike", 0.0, 0,
                                        static_cast<float>(rnd.floatRange(0.05, 0.2)));
        if (rnd.boolean(0.3))
            AssetModel::aManager->playSound(rnd.boolean(0.5) ? "hiss beast screech 03"
                                                             : "hiss beast screech 02",
                                            0.0, 0, _values.screechVolume);
    }
    // The pending regrowth is dropped so this hit starts the full wait again; otherwise an earlier
    // timer would bring the wings back too soon.
    PlayStage::ENEMIES_JUGGLER->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this),
                                                   REGROWTH_CALL);
    // The count includes this hit, so with the default of 3 the third one kills. Regrowing wings
    // doesn't lower it; only parking does.
    if (++_hitWingsCount >= _values.wingHitsThatKill) {
        kill();
        return true;
    }
    shapeWingLoss(side);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    PlayStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<EggBornBird>(weak.lock()))
                self->renewWings();
        },
        REGROWTH_TIME, weak, REGROWTH_CALL);
    return false;
}

void EggBornBird::shapeWingLoss(const std::string& side) {
    const float w = objectWidth;
    const float c = w / 2.f;
    // The taller of look and bird is used, so the mask takes nothing off the height.
    const float h = std::max(lookHeight(), objectHeight);
    const float m = px(48);
    // The starting strip, 48 units each side of the centre, is what remains when the opposite wing
    // is already gone.
    float x = c - m, width = 2.f * m;
    if (side == LEFT_WING && _isRightWing) {
        // At 402 units wide, losing the left wing keeps 153 to 354 for both the mask and the hit
        // box.
        x = c - m;
        width = w / 2.f;
        _isLeftWing = false;
    } else if (side == RIGHT_WING && _isLeftWing) {
        // Losing the right wing shows 0 to 249 but lets only 48 to 249 be hit, so mask and box
        // differ here.
        view->setClipRect({0.f, 0.f, c + m, h});
        setBox(m, quadBounds->y(), w / 2.f, quadBounds->height());
        _isRightWing = false;
        // A negative x marks that mask and box are already set, so the shared step below is
        // skipped.
        x = -1.f;
    }
    if (x >= 0.f) {
        view->setClipRect({x, 0.f, width, h});
        setBox(x, quadBounds->y(), width, quadBounds->height());
    }
}

// Both wings return together, whichever was lost, and the empty rectangle takes the mask off.
void EggBornBird::renewWings() {
    changeHitArea();
    _isLeftWing = _isRightWing = true;
    view->setClipRect({});
}

void EggBornBird::showExplosion() {
    HitFlash::restart(_hitFlash, *view);
}

void EggBornBird::endHitFlash() {
    customExplosionComplete();
}

void EggBornBird::customExplosionComplete() {
    HitFlash::stop(_hitFlash.get());
}

// ---- movement

void EggBornBird::sweepTo(float screenX, double time, int repeats, void (EggBornBird::*next)()) {
    // Old tweens go first, so two sweeps never pull the bird's x at once and a replaced sweep
    // doesn't start its own next step.
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    float target = screenX;
    if (auto* group = parent())
        target = group->globalToLocal({screenX, 0.f}).x;
    auto t = engine::makeTween(shared_from_this(), std::max(0.0, time));
    t->animate(engine::TweenProperty::X, target);
    // With two repeats the second runs in reverse, so the bird ends where it began before `next`
    // is called.
    if (repeats > 1) {
        t->setRepeatCount(repeats);
        t->setReverse(true);
    }
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    t->onComplete([weak, next] {
        if (auto self = std::dynamic_pointer_cast<EggBornBird>(weak.lock()))
            if (!self->isFreeze)
                ((*self).*next)();
    });
    tween = t;
    PlayStage::ENEMIES_JUGGLER->add(t);
}

void EggBornBird::move() {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // The target puts the bird's right edge on the right edge of the screen.
    const float target = W - px(_values.width);
    if (_values.sweepsThereAndBack) {
        sweepTo(target, 1.7, 2, _values.approaches ? &EggBornBird::prepareToPatrol : &EggBornBird::patrol);
        return;
    }
    // A slide at 0.01 s a pixel: the target taken in the group's frame against the bird's own
    // screen x, as the level lays the birds out for it.
    float inGroup = target;
    if (auto* group = parent())
        inGroup = group->globalToLocal({target, 0.f}).x;
    const float d = inGroup - localToGlobal({0.f, 0.f}).x;
    // A distance of 300 pixels takes 3 s. A target already passed counts as 0, so the tween time
    // is never negative.
    sweepTo(target, 0.01 * std::max(0.f, d), 1, &EggBornBird::continueMove);
}

void EggBornBird::continueMove() {
    auto& rnd = platform::Random::game();
    if (_values.sweepsThereAndBack) {
        sweepTo(0.f, 1.7, 2, _values.approaches ? &EggBornBird::prepareToPatrol : &EggBornBird::patrol);
        return;
    }
    // This sweep goes half a bird's width past the left edge and back, taking 1.5 to 2.5 s each
    // way.
    sweepTo(-px(_values.width / 2.f), 1.5 + rnd.floatRange(0.0, 1.0), 2, &EggBornBird::patrol);
}

void EggBornBird::prepareToPatrol() {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // The bird goes to the edge it is heading for. The heading itself is left alone, so the first
    // chase leg still uses it.
    sweepTo(_patrolRight ? W - px(_values.width) : 0.f, 1.5 + platform::Random::game().floatRange(0.0, 1.0),
            1, &EggBornBird::patrol);
}

void EggBornBird::patrol() {
    if (isFreeze)
        return;
    auto& rnd = platform::Random::game();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // Without a ship the chase aims around x 0.
    float s = 0.f;
    if (const auto& ship = AssetModel::ship)
        s = ship->parent() ? ship->localToGlobal({0.f, 0.f}).x : ship->x();
    if (_values.chaseOffsetTwice)
        if (auto* group = parent())
            s = group->globalToLocal({s, 0.f}).x;
    if (rnd.boolean(_values.legFireChance)) {
        std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
        // The shot waits up to a second, so it leaves at a random point of the leg, which lasts
        // 1.5 s.
        PlayStage::ENEMIES_JUGGLER->delayCall(
            [weak] {
                if (auto self = std::dynamic_pointer_cast<EggBornBird>(weak.lock()))
                    self->fire();
            },
            rnd.floatRange(0.0, 1.0), weak, FIRE_CALL);
    }
    const auto whole = [&](float units) {
        // Draws a whole pixel from 0 to n - 1. A span under one pixel gives 0, which avoids asking
        // for an empty range.
        const int n = static_cast<int>(px(units));
        return n > 0 ? static_cast<float>(rnd.intRange(0, n - 1)) : 0.f;
    };
    float t;
    // Each leg passes the ship by at least a quarter of the screen and turns the heading round, so
    // the next leg goes to the other side.
    if (_patrolRight) {
        t = s + W / 4.f + whole(100);
        _patrolRight = false;
    } else {
        t = s - (W / 4.f + px(_values.width / 2.f)) - whole(100);
        _patrolRight = true;
    }
    // On a screen 1000 wide at one pixel a unit, with the ship at 300 and a 402 bird, a left leg
    // aims at -151 or less. It is then replaced by a random point under 200 pixels either side of
    // 0.
    if (t < 0.f) {
        const float b = whole(200);
        t = rnd.boolean(0.5) ? b : -b;
    }
    // Tested after the left edge, so a target past the right edge becomes that edge or a point
    // just inside it.
    if (t > W)
        t = rnd.boolean(0.5) ? W : W - whole(100);
    // The leg names `patrol` as its own next step, so the chase runs until the bird is parked or
    // its tweens are removed.
    sweepTo(t, 1.5, 1, &EggBornBird::patrol);
}

// ---- life

void EggBornBird::destroy() {
    PlanetEnemy::destroy();
    // Without this an egg killed while waiting would switch to the hatching look in the middle of
    // its explosion.
    PlayStage::ENEMIES_JUGGLER->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this),
                                                   BIRTH_CALL);
}

void EggBornBird::fire() {
    if (isFreeze)
        return;
    auto stage = PlayFieldLinks::playStage();
    if (!stage || !stage->bulletSpawner)
        return;
    // The muzzle is found on the look being shown, then passed through screen coordinates into the
    // level's frame, where the bullet is placed.
    const engine::Point muzzle =
        localToGlobal({lookWidth() / 2.f, _values.firesFromTop ? 0.f : lookHeight()});
    stage->bulletSpawner->spawnBullet(_bulletKind, stage->globalToLocal(muzzle));
}

void EggBornBird::freeze() {
    PlanetEnemy::freeze();
    // No name is given, so birth, regrowth and fire calls all go; one left behind would act on the
    // bird's next life.
    PlayStage::ENEMIES_JUGGLER->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this));
    customExplosionComplete();
    _hitCount = 0;
    _hitWingsCount = 0;
    // The delay can be changed from outside, so the kind's value is put back for the next use.
    timeToBorn = _values.birthDelay;
    if (_values.parkingClearsHeading)
        _patrolRight = false;
    _isLeftWing = _isRightWing = true;
    view->setClipRect({});
    setUnbornBox();
}
