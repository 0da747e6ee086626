/*
 * Draws one shop item and turns a tap on it into a purchase. The children are made once, when the
 * icon itself is added to a parent, and a transparent quad on top takes the touches while the rest
 * is untouchable. The touch handler keeps the start point between the began and ended phases and
 * passes a short touch to Shop::gearUp, which reads name and price back from the icon. Being owned
 * changes only the drawing here; whether a purchase goes through is settled in the shop.
 */
#include "game/view/game/shop/ShopIcon.h"

#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/shop/Shop.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/ScrollList.h"

#include <cmath>

using ML = ModelLocator;

ShopIcon::ShopIcon(std::string view, std::string name, int price, bool active)
    : _viewName(std::move(view)), _price(price), _active(active) {
    setName(std::move(name));
    // The target check passes over ADDED events that come up from the icon's children.
    addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
        if (e.target() == this && !_built)
            build();
    });
}

ShopIcon::~ShopIcon() = default;

void ShopIcon::build() {
    if (_built)
        return;
    // Set before any child is added, so an event raised by the additions below cannot start a
    // second build.
    _built = true;
    _view = imageByName(_viewName);
    MathUtils::scaleProportionalByWidth(*_view, toPx(350));
    _view->setTouchable(false);
    addChild(_view);
    const float w = _view->width(), bottom = _view->height();
    if (_active) {
        _check = imageByName("check");
        MathUtils::scaleProportionalByHeight(*_check, toPx(120));
        _check->setX((w - _check->width()) / 2);
        _check->setY(bottom + toPx(20));
        _check->setTouchable(false);
        addChild(_check);
    } else {
        _name = std::make_shared<engine::TextField>(w + toPx(100), toPx(70), name(), "Minecraftia", toPx(44),
                                                    0xFFFFFF);
        _name->setName("itemText");
        // The label is 100 units wider than the picture and starts 50 to its left, which centres
        // it: under a 350 unit picture it spans -50 to 400.
        _name->setX(-toPx(50));
        _name->setY(bottom);
        _name->setTouchable(false);
        addChild(_name);
        _diamond = imageByName("diamond");
        MathUtils::scaleProportionalByHeight(*_diamond, toPx(60));
        // Diamond and price stand 10 units to either side of the middle: with a width of 350 the
        // diamond ends at 165 and the price starts at 185.
        _diamond->setX(w / 2 - _diamond->width() - toPx(10));
        _diamond->setY(bottom + toPx(80));
        _diamond->setTouchable(false);
        addChild(_diamond);
        _priceText = std::make_shared<engine::TextField>(toPx(150), toPx(60), std::to_string(_price),
                                                         "_Minecraftia", toPx(60), 0xFFFFFF);
        _priceText->setName("price");
        _priceText->setAutoScale(true);
        _priceText->setHAlign(engine::HAlign::Left);
        _priceText->setX(w / 2 + toPx(10));
        _priceText->setY(bottom + toPx(80));
        _priceText->setTouchable(false);
        addChild(_priceText);
    }
    // Reaches 150 units below the picture, enough for both layouts: the check ends at 20 + 120 =
    // 140 and the price row at 80 + 60 = 140.
    _touchArea = std::make_shared<engine::Quad>(w, bottom + toPx(150), 0x000000);
    _touchArea->setName("touchArea");
    _touchArea->setAlpha(0.f);
    addChild(_touchArea);
    _touchArea->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void ShopIcon::onTouch(engine::Event& event) {
    if (_released)
        return;
    auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    if (const engine::Touch* t = touchEvent.getTouch(_touchArea.get(), engine::TouchPhase::Began)) {
        _touchStart = engine::Point(t->globalX, t->globalY);
        return;
    }
    // Only the sideways distance counts. At a scaleRatio of 0.5, 20 pixels are 40 units and buy,
    // while 25 pixels are 50 units and do not.
    const engine::Touch* t = touchEvent.getTouch(_touchArea.get(), engine::TouchPhase::Ended);
    // Measured in design units; the small margin keeps a touch of exactly 50 units a scroll.
    if (!t || std::fabs(double(t->globalX) - _touchStart.x) / ML::scaleRatio >= 50.0 - 1e-3)
        return;
    // The shop hosting the list comes first; Game::SHOP is the fallback when the list or a fitting
    // host is not found.
    platform::ScrollList* list = platform::ScrollList::listOf(this);
    std::shared_ptr<Shop> shop = list ? std::dynamic_pointer_cast<Shop>(list->host()) : nullptr;
    if (!shop)
        shop = Game::SHOP;
    if (!shop)
        return;
    // The purchase may rebuild the list and release this item: nothing of it is touched after.
    auto self = std::static_pointer_cast<ShopIcon>(shared_from_this());
    shop->gearUp(self);
}

void ShopIcon::garbage() {
    // Set first, so a touch still under way finds the icon closed. The null tests below matter
    // because an owned icon has no name or price, and an unbuilt one has no children at all.
    _released = true;
    for (auto* d :
         {static_cast<engine::DisplayObject*>(_view.get()), static_cast<engine::DisplayObject*>(_name.get()),
          static_cast<engine::DisplayObject*>(_priceText.get()),
          static_cast<engine::DisplayObject*>(_touchArea.get())})
        if (d)
            d->removeFromParent(true);
    removeChildren(0, -1, true);
    _view.reset();
    _name.reset();
    _priceText.reset();
    _diamond.reset();
    _check.reset();
    _touchArea.reset();
    removeFromParent(true);
}
