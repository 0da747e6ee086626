/*
 * Plays a blast clip once and parks the object when the clip completes; each unfreeze also plays
 * the sound and has the stage test the blast's area.
 */
#include "game/view/game/bullet/BombExplosion.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "platform/Random.h"

// The rate is drawn once per pooled object, so every replay of one blast runs equally fast.
BombExplosion::BombExplosion() : _fps(platform::Random::game().intRange(10, 19)) {
    auto clip = std::make_shared<engine::MovieClip>(AssetModel::aManager->getTextures("Explosion0600"), _fps);
    clip->setLoop(false);
    MathUtils::scaleProportionalByHeight(*clip, ModelLocator::scaleValue(700));
    objectWidth = clip->width();
    objectHeight = clip->height();
    addView("normal", clip);
    engine::MovieClip* raw = clip.get();
    // The listener belongs to the clip, so it captures a raw pointer; a shared one would make the
    // clip own itself.
    clip->addEventListener(engine::Event::COMPLETE, [this, raw](engine::Event&) {
        PlayStage::ENEMIES_JUGGLER->remove(raw);
        freeze();
    });
}

void BombExplosion::unfreeze() {
    PoolObject::unfreeze();
    setVisible(true);
    playSound("explosion");
    // Comes after the base unfreeze, because the stage is handed this object to test as it now
    // stands.
    if (auto stage = PlayFieldLinks::playStage())
        stage->checkBombArea(*this);
}
