/*
 * Launches the player's bomb: unfreezing registers it with the stage as the flying bomb and starts
 * a climb off the top edge. If the climb completes, the bomb parks itself and clears the flying
 * state it still owns.
 */
#include "game/view/game/bullet/ShipBomb.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"

ShipBomb::ShipBomb() {
    auto image = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("bomb"));
    MathUtils::scaleProportionalByWidth(*image, ModelLocator::scaleValue(80));
    objectWidth = image->width();
    objectHeight = image->height();
    addView("normal", image);
}

void ShipBomb::unfreeze() {
    PoolObject::unfreeze();
    auto self = std::static_pointer_cast<ShipBomb>(shared_from_this());
    if (auto stage = PlayFieldLinks::playStage())
        stage->setUpFlyingBomb(self);
    showState("normal");
    playSound("missile");
    // The bomb holds the tween and the tween holds the callback, so a strong capture would form a
    // cycle and keep the bomb alive.
    std::weak_ptr<ShipBomb> weakSelf = self;
    tween = engine::makeTween(weakSelf, CLIMB_TIME);
    // Ends with the bottom edge at the top of the screen: a bomb 120 high stops at y = -120.
    tween->animate(engine::TweenProperty::Y, -objectHeight);
    tween->onComplete([weakSelf] {
        auto bomb = weakSelf.lock();
        if (!bomb)
            return;
        bomb->freeze();
        // Only this bomb's own climb ends its flight: a newer bomb may be flying by now.
        auto stage = PlayFieldLinks::playStage();
        // Without a stage there is no newer bomb to protect, so the flag is still cleared.
        if (!stage || stage->_flyingBomb == bomb) {
            ModelLocator::isFlyingBomb = false;
            if (stage)
                stage->_flyingBomb.reset();
        }
    });
    PlayStage::BULLETS_JUGGLER->add(tween);
}
