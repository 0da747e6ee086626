/*
 * Plays one kept clip as a short overlay: `restart` puts it on a view and into the shared enemies'
 * juggler, and the COMPLETE listener set by `endsWhenPlayed` calls `stop` to take it out of both.
 */
#include "game/view/game/enemy/HitFlash.h"

#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

void HitFlash::endsWhenPlayed(const std::shared_ptr<engine::MovieClip>& flash) {
    // The listener belongs to the clip, so the plain pointer never outlives it.
    engine::MovieClip* clip = flash.get();
    flash->addEventListener(engine::Event::COMPLETE, [clip](engine::Event&) { stop(clip); });
}

void HitFlash::restart(const std::shared_ptr<engine::MovieClip>& flash,
                       engine::DisplayObjectContainer& view) {
    // Leaving juggler and parent first makes a hit during a running flash start like the first
    // one.
    stop(flash.get());
    flash->setCurrentFrame(0);
    flash->play();
    view.addChild(flash);
    PlayStage::ENEMIES_JUGGLER->add(flash);
}

void HitFlash::stop(engine::MovieClip* flash) {
    if (!flash)
        return;
    PlayStage::ENEMIES_JUGGLER->remove(flash);
    flash->removeFromParent();
}
