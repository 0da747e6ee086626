/*
 * Shows a spinning coin and sets it moving in one of two ways. A coin dropped in play falls or
 * flies to the ship; a coin from a chest bursts outward, then flies to a corner while fading, and
 * is parked. The chest path runs on the engine's own juggler and does not ask for a play stage.
 */
#include "game/view/game/item/Coin.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

Coin::Coin() {
    auto clip = std::make_shared<engine::MovieClip>(AssetModel::aManager->getTextures("coin-"), 8);
    clip->setLoop(true);
    MathUtils::scaleProportionalByHeight(*clip, ModelLocator::scaleValue(100));
    setLook("normal", clip);
}

// The stage keeps ownership of the spawner; the caller gets a bare pointer, null when no stage is
// running.
ASpawner* Coin::ownSpawner() const {
    auto stage = PlayFieldLinks::playStage();
    return stage ? stage->coinsSpawner.get() : nullptr;
}

void Coin::spawn_from_enemy() {
    showState("normal");
    // The magnet is checked once per drop, and exactly one of the two moves is started.
    if (SharedObjectModel::is_magnetic())
        startMagnet();
    else
        startFall(platform::Random::game().floatRange(4.0, 6.0));
}

void Coin::show_from_chest() {
    showState("normal");
    auto& rnd = platform::Random::game();
    const double time = rnd.floatRange(0.5, 1.0);
    // Size and sign are drawn separately for each axis, so the coin always moves at least 100
    // units both ways and never stays near the chest's centre line. Draws of 150 and 250 with both
    // signs flipped give (-150, -250) in units.
    float dx = toPx(rnd.floatRange(100, 300));
    if (rnd.boolean(0.5))
        dx = -dx;
    float dy = toPx(rnd.floatRange(100, 300));
    if (rnd.boolean(0.5))
        dy = -dy;
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    auto* eng = engine::Engine::current();
    if (!eng)
        return;
    std::shared_ptr<engine::Juggler> juggler = eng->jugglerPtr();
    auto burst = engine::makeTween(weakSelf, time);
    burst->moveBy(dx, dy);
    // The second flight is created only when the burst ends, so it starts from where the burst
    // left the coin. The juggler is captured to take that tween, and the coin is held weakly: if
    // it is gone, the sequence stops.
    burst->onComplete([weakSelf, juggler] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto& r = platform::Random::game();
        auto away = engine::makeTween(weakSelf, r.floatRange(0.2, 0.5));
        // The target is the top right corner in the coin's parent frame.
        away->moveTo(static_cast<float>(ModelLocator::landscapeWidth), 0.f);
        away->fadeTo(0.f);
        away->onComplete([weakSelf] {
            if (auto coin = std::static_pointer_cast<Coin>(weakSelf.lock()))
                coin->freeze();
        });
        juggler->add(away);
    });
    juggler->add(burst);
}
