/*
 * Shows the points of a bonus shell as a number between two shell halves that slide apart. The
 * constructor prepares the halves of all three kinds once, and each `show` puts the matching pair
 * and the text on display. Both halves then move on the stage juggler, and the end of that
 * movement calls `freeze`, which takes everything off again for the next use.
 */
#include "game/view/game/BonusScore.h"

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
#include "engine/text/TextField.h"

BonusScore::BonusScore() {
    objectWidth = toPx(700);
    objectHeight = toPx(200);
    for (int i = 1; i <= 3; ++i) {
        const std::string texture = "bonus-shell-" + std::to_string(i);
        // The asset manager is used unchecked, so it must exist before a popup is built.
        auto left = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
        auto right = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
        right->setScaleX(-1.f); // mirrored: drawn from its position leftwards
        addView("left-shell-" + std::to_string(i), left);
        addView("right-shell-" + std::to_string(i), right);
    }
    _text = std::make_shared<engine::TextField>(toPx(400), toPx(130), "", "Minecraftia", toPx(40), 0xFF0000);
    _text->setHAlign(engine::HAlign::Center);
    _text->setVAlign(engine::VAlign::Center);
    _text->setTouchable(false);
    reserveChildren(2); // the look and the number, from the first show on
    // A popup handed out again while it still opens shows its new halves beside the old ones.
    view->reserveChildren(views.size());
}

void BonusScore::show(const std::string& kind, int points) {
    // Any kind other than the first two gets the third look.
    const std::string n = kind == SHELL_1 ? "1" : kind == SHELL_2 ? "2" : "3";
    std::shared_ptr<engine::DisplayObject> left, right;
    for (const auto& look : views) {
        if (look->name() == "left-shell-" + n)
            left = look;
        else if (look->name() == "right-shell-" + n)
            right = look;
    }
    if (!left || !right)
        return;
    // A reused popup still has the scale of its last show, so the layout starts from 1 again.
    view->setScale(1.f);
    // Closed position: with halves 300 wide, both cover -300 to 0, the right one because it is
    // mirrored.
    right->setX(0.f);
    left->setX(-left->width());
    view->addChild(left);
    view->addChild(right);
    MathUtils::scaleProportionalByHeight(*view, ModelLocator::scaleValue(200));

    _text->setText(std::to_string(points));
    _text->setX(view->width() / 2.f - _text->boxWidth() - toPx(100));
    _text->setY(view->height() / 2.f - _text->boxHeight() / 2.f);
    addChild(_text);

    // The halves move in the view's own frame.
    const float open =
        toPx(ModelLocator::landscapeHeight >= static_cast<int>(ModelLocator::GAME_ORG_WIDTH) ? 250 : 500) /
        (view->scaleX() != 0.f ? view->scaleX() : 1.f);
    // Dividing by the scale keeps the distance constant outside the view: at scale 0.5, 250
    // becomes 500 in the view's frame.
    auto leftTween = engine::makeTween(left, OPEN_TIME);
    leftTween->animateBy(engine::TweenProperty::X, -open);
    auto rightTween = engine::makeTween(right, OPEN_TIME);
    rightTween->animateBy(engine::TweenProperty::X, open);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    // Both tweens take equally long, so one callback is enough.
    rightTween->onComplete([weakSelf] {
        if (auto self = std::static_pointer_cast<BonusScore>(weakSelf.lock()))
            self->freeze();
    });
    PlayStage::STAGE_JUGGLER->add(leftTween);
    PlayStage::STAGE_JUGGLER->add(rightTween);

    if (!wasShowed && PlayFieldLinks::isSignedIn())
        PlayFieldLinks::unlockAchievement("ACHIEVEMENT_FIRST_BONUS_SHELL");
    wasShowed = true;
}

void BonusScore::freeze() {
    PoolObject::freeze();
    for (const auto& look : views) {
        // A tween left running could otherwise freeze the popup after it has been handed out
        // again.
        PlayStage::STAGE_JUGGLER->removeTweens(look.get());
        look->removeFromParent();
    }
    if (_text) {
        _text->setText("");
        _text->removeFromParent();
    }
}
