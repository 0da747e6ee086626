/*
 * Moves the player's ship for three steering schemes: tilt, joystick and finger. Each movement
 * method first asks steeringBlocked and does nothing while the stage's shield is active. Tilt and
 * finger set the position at once, while the joystick hands a tween to the stage's juggler, which
 * carries the move on between calls.
 */
#include "game/view/game/Ship.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"

#include <algorithm>

Ship::Ship() {
    const std::pair<const char*, double> looks[] = {{"ship-1", 152}, {"ship-2", 162}, {"ship-3", 172}};
    for (const auto& [name, height] : looks) {
        auto image = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(name));
        MathUtils::scaleProportionalByHeight(*image, ModelLocator::scaleValue(height));
        addView(name, image);
    }
}

// Any saved value other than SHIP_1 or SHIP_2 counts as the third ship. The width is 0 if no look
// has the name.
float Ship::lookWidth(const std::string& savedShip) const {
    const char* name = savedShip == SHIP_1 ? "ship-1" : savedShip == SHIP_2 ? "ship-2" : "ship-3";
    for (const auto& look : views) {
        if (look->name() == name)
            return look->width();
    }
    return 0.f;
}

// Without a play stage, steering is free.
bool Ship::steeringBlocked() const {
    auto stage = PlayFieldLinks::playStage();
    return stage && stage->isShieldActive;
}

void Ship::updatePosition(double accelerationX) {
    if (steeringBlocked())
        return;
    const float maxX = static_cast<float>(ModelLocator::landscapeWidth) - width();
    // Positive acceleration moves left: 0.1 shifts the ship by 50 scaled units.
    const float x = this->x() - static_cast<float>(accelerationX * ModelLocator::scaleValue(500));
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs ordered
    // bounds.
    setX(std::clamp(x, 0.f, std::max(0.f, maxX)));
}

void Ship::updateFromJoystick(const std::string& direction) {
    if (steeringBlocked())
        return;
    // Removing the old move first keeps two directions from pulling at x together, and is also
    // what stops the ship for other directions.
    PlayStage::STAGE_JUGGLER->removeTweens(this);
    if (direction != "left" && direction != "right")
        return;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    if (!_moveTween)
        _moveTween = engine::makeTween(weakSelf, 3.0);
    _moveTween->reset(weakSelf, 3.0);
    _moveTween->animate(engine::TweenProperty::X, direction == "left" ? x() - W : x() + W);
    PlayStage::STAGE_JUGGLER->add(_moveTween);
}

void Ship::updateFromFinger(float fingerX) {
    if (steeringBlocked())
        return;
    setX(fingerX - width() / 2.f);
}

void Ship::updateFromFinger_full(float fingerX, float fingerY) {
    if (steeringBlocked())
        return;
    setX(fingerX - width() / 2.f);
    // The ship's centre ends two heights above the finger: finger at 500 and height 100 give y
    // 250, centre 300.
    setY(fingerY - height() / 2.f - 2.f * height());
}
