/*
 * Turns a `Row` into a complete warrior and runs its dive. The constructor makes the looks first,
 * then the explosion, then the hit box, since each step may need sizes from the one before. An
 * attack runs from `attack1_start` through a tween to `attack1_2`, which hands the warrior to the
 * stage for the way back. The tween and the delayed shot are both driven by the shared enemies
 * juggler.
 */
#include "game/view/game/enemy/saturn/SquadronWarrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

namespace saturn {

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

// The base reads `row` before it is moved into `_row`, so the body must use `_row` only.
SquadronWarrior::SquadronWarrior(const PlanetLooks& looks, Row row)
    : PlanetEnemy(looks, row.width, row.bulletKind, false), _row(std::move(row)) {
    destroySound = "enemy-destroy";
    dropRate = _row.dropRate;
    // One of the two sizes is always 0 and the other sets the scale; a row with a `lookHeight`
    // ignores its `lookWidth`.
    const float lookW = _row.lookHeight > 0.f ? 0.f : px(_row.lookWidth);
    const float lookH = _row.lookHeight > 0.f ? px(_row.lookHeight) : 0.f;
    std::vector<std::string> spawnNames;
    for (int i = 0; i < _row.spawnFrames; ++i)
        spawnNames.push_back(_row.prefix + "spawn-" + std::to_string(i));
    auto spawn = looks.clip(looks.list(spawnNames), 6.f, false, lookW, lookH);
    addView("spawn", spawn);
    // This has to be known before the explosion and the hit box are centred on the body.
    objectHeight = _row.height > 0.f ? px(_row.height) : spawn->height();
    addView("boost-down", looks.image(_row.prefix + "boost-down", lookW, lookH));
    addView("boost-up", looks.image(_row.prefix + "boost-up", lookW, lookH));
    addView("patrol-right", looks.image(_row.prefix + "right", lookW, lookH));
    addView("patrol-left", looks.image(_row.prefix + "left", lookW, lookH));

    const auto frames = looks.sequence("phoenix2-explosion-");
    std::shared_ptr<engine::MovieClip> explosion;
    if (_row.explosionWidth > 0.f)
        explosion = looks.clip(frames, 8.f, false, px(_row.explosionWidth));
    else
        explosion = looks.clip(frames, 8.f, false, 0.f, lookH);
    if (_row.explosionCentreHeight > 0.f) {
        // Where an explosion of that height, centred on the body, would have its corner.
        const float h = px(_row.explosionCentreHeight);
        // The width follows the explosion's own proportions: a 240 x 120 look taken as 130 high
        // counts as 260 wide. Only its corner moves; its drawn size stays.
        const float w = explosion->width() * h / explosion->height();
        explosion->setX(objectWidth / 2.f - w / 2.f);
        explosion->setY(objectHeight / 2.f - h / 2.f);
    }
    addView("explosion", explosion);
    connectExplosion(explosion);

    const float bw = px(_row.boxWidth), bh = px(_row.boxHeight);
    float cx = objectWidth / 2.f, cy = objectHeight / 2.f;
    if (_row.boxOnExplosion) {
        cx = explosion->x() + explosion->width() / 2.f;
        cy = explosion->y() + explosion->height() / 2.f;
    }
    makeQuadBounds(cx - bw / 2.f, cy - bh / 2.f, bw, bh);
}

void SquadronWarrior::attack1_start() {
    PlanetEnemy::attack1_start();
    auto& rnd = platform::Random::game();
    _lastDive = rnd.intRange(_row.diveMin, _row.diveMax);
    // A depth of 10 body heights takes 1.5 s and one of 15 takes 2.25 s, so the speed is the same
    // for every depth.
    const double time = DIVE_TIME_PER_HEIGHT * _lastDive;
    showState("boost-down");
    // The callbacks hold the warrior weakly, so they do not keep it alive and do nothing once it
    // is gone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    if (rnd.boolean(SHOT_CHANCE))
        PlayStage::ENEMIES_JUGGLER->delayCall(
            [weak] {
                if (auto self = std::dynamic_pointer_cast<SquadronWarrior>(weak.lock()))
                    self->fire();
            },
            rnd.floatRange(0.0, time), weak, DIVE_SHOT_CALL);
    // The shot's delay is drawn from within this same time, which places the shot during the dive.
    auto dive = engine::makeTween(shared_from_this(), time);
    dive->animate(engine::TweenProperty::Y, y() + objectHeight * static_cast<float>(_lastDive));
    dive->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<SquadronWarrior>(weak.lock()))
            self->attack1_2();
    });
    tween = dive;
    PlayStage::ENEMIES_JUGGLER->add(dive);
}

void SquadronWarrior::attack1_2() {
    // The dive's tween must be gone before the stage starts the return, or two could move the
    // warrior at once.
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    showState("boost-up");
    // This draw is separate from the one for the dive: both succeed with a chance of 0.49, and
    // neither does with 0.09.
    if (platform::Random::game().boolean(SHOT_CHANCE))
        fire();
    if (auto stage = PlayFieldLinks::playStage())
        stage->returnToSquadron(std::dynamic_pointer_cast<AEnemy>(shared_from_this()));
}

} // namespace saturn
