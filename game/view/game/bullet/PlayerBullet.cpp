#include "game/view/game/bullet/PlayerBullet.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"

PlayerBullet::PlayerBullet(const Look& look) : _sideways(look.sideways) {
    auto texture = AssetModel::aManager->getTexture(look.texture);
    std::shared_ptr<engine::DisplayObject> node;
    const double width = ModelLocator::scaleValue(look.width);
    if (look.pairGap < 0.f) {
        auto image = std::make_shared<engine::Image>(texture);
        MathUtils::scaleProportionalByWidth(*image, width);
        node = image;
    } else {
        // The pair is laid out unscaled, then scaled so that one image has the given width.
        auto pair = std::make_shared<engine::Sprite>();
        auto first = std::make_shared<engine::Image>(texture);
        auto second = std::make_shared<engine::Image>(texture);
        second->setX(first->width() + look.pairGap);
        pair->addChild(first);
        pair->addChild(second);
        const float scale = first->width() > 0.f ? static_cast<float>(width) / first->width() : 1.f;
        pair->setScale(scale);
        node = pair;
    }
    objectWidth = node->width();
    objectHeight = node->height();
    addView("normal", node);
    isSuperWeapon = look.pierces;
}

void PlayerBullet::unfreeze() {
    PoolObject::unfreeze();
    showState("normal");
    if (!tween)
        tween = engine::makeTween(std::weak_ptr<engine::DisplayObject>{}, SPEED);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    tween->reset(weakSelf, SPEED, engine::Transitions::linear);
    tween->animate(engine::TweenProperty::Y, -objectHeight);
    if (_sideways != 0)
        tween->animateBy(engine::TweenProperty::X, static_cast<float>(_sideways) *
                                                       static_cast<float>(ModelLocator::landscapeWidth) /
                                                       2.f);
    // The tween's target is this bullet, held while the tween calls back: `this` is safe here, and
    // a capture this small is kept inside the function object (no allocation per shot).
    tween->onComplete([this] {
        hitCount = 1;
        freeze();
    });
    PlayStage::BULLETS_JUGGLER->add(tween);
}
