/*
 * Draws one chest cell and turns touches on an invisible quad over it into actions, with `_mode`
 * deciding what a touch means. The views are built once, when the node is added to a parent or
 * when `build` is called directly. In Row mode a tap hands the chest to `Game::CHEST` and switches
 * to Off; `waitForOpen` arms Open mode, in which the next ended touch runs the stored callback
 * once. `garbage` drops the callback and the views.
 */
#include "game/view/chest/ChestIcon.h"

#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/chest/ChestController.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

#include <cmath>

using ML = ModelLocator;

ChestIcon::ChestIcon(std::string type, std::string id, bool isReady, double openAt)
    : _type(std::move(type)), _id(std::move(id)), _isReady(isReady), _openAt(openAt) {
    setName(_type);
    addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
        if (e.target() == this && !_built)
            build();
    });
}

ChestIcon::~ChestIcon() = default;

void ChestIcon::build() {
    if (_built)
        return;
    // Set before the children are added, so an event raised while they are being added cannot
    // start a second build.
    _built = true;
    const float cell = toPx(400);
    // Every chest looks like a silver one, the first "card" chest too.
    _picture = imageByName("silver-chest-close");
    MathUtils::scaleProportionalByWidth(*_picture, cell);
    _picture->setTouchable(false);
    addChild(_picture);

    _label = std::make_shared<engine::TextField>(cell, toPx(80), "SILVER CHEST", "Minecraftia", toPx(40),
                                                 0xFFFFFF);
    _label->setName("label");
    _label->setY(_picture->height());
    _label->setTouchable(false);
    addChild(_label);

    _openButton = imageByName("open-button");
    MathUtils::scaleProportionalByWidth(*_openButton, toPx(300));
    _openButton->setX((cell - _openButton->width()) / 2);
    _openButton->setY(_label->y() + toPx(80));
    _openButton->setTouchable(false);
    addChild(_openButton);

    // Added last and reaching down to the button's lower edge, it lies over the whole cell; the
    // views beneath are not touchable, so this quad is the one touch target.
    _hitArea = std::make_shared<engine::Quad>(cell, _openButton->y() + _openButton->height(), 0x000000);
    _hitArea->setName("hitArea");
    _hitArea->setAlpha(0.f);
    addChild(_hitArea);
    _hitArea->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

void ChestIcon::onTouch(engine::Event& event) {
    auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    if (_mode == Mode::Off)
        return;
    if (_mode == Mode::Open) {
        if (touchEvent.getTouch(_hitArea.get(), engine::TouchPhase::Ended)) {
            // The mode goes Off and the callback moves to a local first, so `open` may call
            // `waitForOpen` or `stopListening` without destroying the function that is running.
            _mode = Mode::Off;
            if (auto open = std::move(_onOpen))
                open();
        }
        return;
    }
    if (const engine::Touch* t = touchEvent.getTouch(_hitArea.get(), engine::TouchPhase::Began)) {
        // The end point is compared with this x and the difference divided by `scaleRatio`: with a
        // ratio of 2, 300 to 498 is 99 units, a tap, and 300 to 500 is a scroll.
        _cacheX = t->globalX;
        _touchBegan = true;
        return;
    }
    const engine::Touch* t = touchEvent.getTouch(_hitArea.get(), engine::TouchPhase::Ended);
    if (!t || !_touchBegan)
        return;
    _touchBegan = false;
    // Measured in design units; the small margin keeps a touch of exactly 100 units a scroll.
    if (std::fabs(double(t->globalX) - _cacheX) / ML::scaleRatio >= 100.0 - 1e-3)
        return; // a scroll of the row
    if (!Game::CHEST || !Game::CHEST->canOpen())
        return; // an opening still runs: this chest keeps its look and waits in the row
    // Set before the hand-over, so a `waitForOpen` made during `initChestOpen` is not overwritten.
    _mode = Mode::Off;
    removeTexts();
    Game::CHEST->initChestOpen(std::static_pointer_cast<ChestIcon>(shared_from_this()));
}

void ChestIcon::waitForOpen(std::function<void()> onOpen) {
    _onOpen = std::move(onOpen);
    _mode = Mode::Open;
}

void ChestIcon::stopListening() {
    _mode = Mode::Off;
    _onOpen = nullptr;
}

void ChestIcon::removeTexts() {
    if (_label)
        _label->removeFromParent(true);
    if (_openButton)
        _openButton->removeFromParent(true);
    _label.reset();
    _openButton.reset();
}

void ChestIcon::garbage() {
    stopListening();
    removeChildren(0, -1, true);
    _picture.reset();
    _label.reset();
    _openButton.reset();
    _hitArea.reset();
    removeFromParent(true);
}
