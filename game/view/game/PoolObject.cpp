#include "game/view/game/PoolObject.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/ViewKit.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"

#include <algorithm>

PoolObject::PoolObject() : model(ModelLocator::getInstance()), am(AssetModel::getInstance()) {
    const auto park = toPx(-5000.0);
    freezePoint = {park, park};
    setTouchable(false);
    view = std::make_shared<engine::Sprite>();
    // showState adds a look before it lets the old one go: room for both, so that a first
    // show in play allocates nothing.
    view->reserveChildren(2);
    // The object's own tween is made with the pool, not on its first flight in play; each
    // use aims it afresh (Tween::reset).
    tween = engine::makeTween(std::weak_ptr<engine::DisplayObject>{}, 0.0);
    view->setVisible(false);
    addChild(view);
    setX(freezePoint.x);
    setY(freezePoint.y);
}

PoolObject::~PoolObject() = default;

std::shared_ptr<engine::Animatable> PoolObject::asAnimatable() {
    auto self = shared_from_this();
    return {self, static_cast<engine::Animatable*>(this)};
}

void PoolObject::cancelOwnTweens() {
    PlayStage::STAGE_JUGGLER->removeTweens(this);
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    PlayStage::BULLETS_JUGGLER->removeTweens(this);
}

void PoolObject::freeze() {
    if (isSuperWeapon && hitCount != 1)
        return;
    // A parked object keeps no flight: a later reuse starts from a clean slate.
    cancelOwnTweens();
    isFreeze = true;
    isCollision = false;
    setX(freezePoint.x);
    setY(freezePoint.y);
    setAlpha(1.f);
    view->setVisible(false);
    removeFromParent();
}

void PoolObject::unfreeze() {
    // A pool may hand out an object still in play: its old flight must not fight the new one.
    cancelOwnTweens();
    isFreeze = false;
    setX(unfreezePoint.x);
    setY(unfreezePoint.y);
    view->setVisible(true);
}

void PoolObject::showState(std::string_view name) {
    removeAllViewChild();
    if (name == "invisible")
        return;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        const auto& look = *it;
        if (look->name() != name)
            continue;
        view->addChild(look);
        if (auto* clip = dynamic_cast<engine::MovieClip*>(look.get())) {
            clip->setCurrentFrame(0);
            clip->play();
            PlayStage::ENEMIES_JUGGLER->add(std::static_pointer_cast<engine::MovieClip>(look));
        }
    }
    if (view->numChildren() > 1)
        view->removeChildAt(1);
    state.assign(name); // into the room its looks' names took when they were added
}

void PoolObject::removeAllViewChild() {
    const int n = view->numChildren();
    if (n == 0)
        return;
    auto last = view->getChildAt(n - 1);
    if (auto* clip = dynamic_cast<engine::MovieClip*>(last.get()))
        PlayStage::ENEMIES_JUGGLER->remove(clip);
    view->removeChildAt(n - 1);
}

void PoolObject::garbage() {
    cancelOwnTweens();
    for (const auto& juggler :
         {PlayStage::STAGE_JUGGLER, PlayStage::ENEMIES_JUGGLER, PlayStage::BULLETS_JUGGLER}) {
        juggler->remove(this);
        for (const auto& look : views) {
            if (auto* member = dynamic_cast<engine::Animatable*>(look.get()))
                juggler->remove(member);
        }
    }
    tween.reset();
    view->removeChildren(0, -1, true);
    if (quadBounds) {
        quadBounds->removeFromParent(true);
        quadBounds.reset();
    }
    for (const auto& look : views)
        look->dispose();
    views.clear();
}

void PoolObject::advanceTime(double /*seconds*/) {}

void PoolObject::makeQuadBounds(float x, float y, float w, float h) {
    quadBounds = std::make_shared<engine::Quad>(w, h, 0xFFFFFF);
    quadBounds->setX(x);
    quadBounds->setY(y);
    quadBounds->setAlpha(0.f);
    quadBounds->setTouchable(false);
    addChild(quadBounds);
}

void PoolObject::addView(const std::string& name, std::shared_ptr<engine::DisplayObject> look) {
    look->setName(name);
    views.push_back(std::move(look));
    // `state` keeps the name of the look on show: room for the longest now, not in play.
    state.reserve(std::max(state.capacity(), name.size()));
}
