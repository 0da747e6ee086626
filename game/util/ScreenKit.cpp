/*
 * Builds the common pieces of menu screens. Offsets and sizes in design units go through `toPx`,
 * while the screen's width and height are used as pixels directly, so a new measure must be
 * converted before it is combined with them. Images are scaled before they are placed, because
 * centring reads the scaled size. `exitButton` attaches its piece to the screen; the other
 * builders leave that to the caller.
 */
#include "game/util/ScreenKit.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

using ML = ModelLocator;

std::shared_ptr<engine::TextField> ScreenKit::title(const std::string& name, const std::string& text,
                                                    double heightUnits, double fontUnits, double yUnits,
                                                    std::uint32_t color) {
    const float W = static_cast<float>(ML::landscapeWidth);
    auto field = std::make_shared<engine::TextField>(W, toPx(heightUnits), text, "Minecraftia",
                                                     toPx(fontUnits), color);
    field->setName(name);
    field->setY(toPx(yUnits));
    // The field spans the whole screen width, so if touchable it could catch touches meant for
    // what lies beneath it.
    field->setTouchable(false);
    return field;
}

std::shared_ptr<engine::Image> ScreenKit::exitButton(engine::DisplayObjectContainer& screen,
                                                     std::function<void()> onTap) {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    auto exit = imageByName("save-world-button");
    exit->setName("exitButton");
    MathUtils::scaleProportionalByHeight(*exit, toPx(150));
    // Needs the width left by the scaling above: a 300 pixel button on a 2000 pixel screen lands
    // at x = 850.
    exit->setX((W - exit->width()) / 2);
    exit->setY(H - toPx(100) - exit->height());
    screen.addChild(exit);
    exit->addEventListener(
        engine::TouchEvent::TOUCH, [onTap = std::move(onTap), target = exit.get()](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended))
                onTap();
        });
    return exit;
}

std::shared_ptr<platform::ScrollList> ScreenKit::scrollList(const std::string& name, double heightUnits,
                                                            float y,
                                                            std::weak_ptr<engine::DisplayObject> host) {
    auto list =
        std::make_shared<platform::ScrollList>(static_cast<float>(ML::landscapeWidth), toPx(heightUnits));
    list->setName(name);
    list->setY(y);
    list->setGap(toPx(100));
    list->setHost(std::move(host));
    return list;
}

std::string ScreenKit::currentShipTexture() {
    const std::string ship = SharedObjectModel::get_current_ship();
    if (ship == "SHIP_1")
        return "ship-1";
    if (ship == "SHIP_2")
        return "ship-2";
    // Any value other than the two tested above ends up here, an unknown one included.
    return "ship-3";
}

std::shared_ptr<engine::Image> ScreenKit::shipBelowScreen() {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    auto ship = imageByName(currentShipTexture());
    MathUtils::scaleProportionalByWidth(*ship, toPx(900));
    ship->setX((W - ship->width()) / 2);
    // The top edge sits on the screen's bottom edge, so the ship stays out of sight until
    // something moves it up.
    ship->setY(H);
    ship->setTouchable(false);
    return ship;
}

std::shared_ptr<engine::Image> ScreenKit::pointingHand() {
    auto hand = imageByName("hand");
    MathUtils::scaleProportionalByWidth(*hand, toPx(500));
    // No position is set here; the caller places the hand.
    hand->setTouchable(false);
    return hand;
}
