/*
 * Builds three bands of equal height when the screen first reaches the stage, each with a caption,
 * a moving demo and an invisible touch area over it. A touch ending on an area goes to `choose`,
 * which saves the scheme, has the live control update itself and moves on to the control hint.
 * `_chosen` lets one choice through, and `garbage` sets it as well, so a late touch changes
 * nothing. The demos run on the root juggler, so `garbage` takes them off it before it drops the
 * nodes.
 */
#include "game/view/ChooseControl.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "game/view/game/Control.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

#include <numbers>

using ML = ModelLocator;

namespace {

/// Slides `node` 300 units right in 1 s and back, for ever, after `delay` seconds.
void slide(const std::shared_ptr<engine::DisplayObject>& node, double delay) {
    auto tween = engine::makeTween(node, 1.0);
    // The move is relative to where the node stands, so the layout has to be finished before this
    // is called. One trip out and back takes 2 s.
    tween->animateBy(engine::TweenProperty::X, toPx(300)).setRepeatCount(0).setReverse(true).setDelay(delay);
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
}

} // namespace

// Any band other than 0 and 1, even one out of range, gives the finger scheme.
const std::string& ChooseControl::schemeOfBand(int band) {
    switch (band) {
    case 0:
        return ML::CONTROL_TILT;
    case 1:
        return ML::CONTROL_JOYSTICK;
    default:
        return ML::CONTROL_FINGER;
    }
}

ChooseControl::ChooseControl() {
    setName("ChooseControl");
    // The event comes again if the screen is taken off and put back; `_built` keeps a second set
    // of bands from being added.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
}

ChooseControl::~ChooseControl() = default;

void ChooseControl::build() {
    _built = true;
    auto& am = *AssetModel::aManager;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);

    auto title = std::make_shared<engine::TextField>(W, toPx(100), "CHOOSE CONTROLS", "Minecraftia", toPx(68),
                                                     0x00FFC8);
    title->setY(toPx(70));
    title->setTouchable(false);
    addChild(title);

    // The title keeps the strip above `top`, and the bands share the rest. With `H` 1440 and `top`
    // 240, `h` is 400 and the bands start at 240, 640 and 1040.
    const float top = toPx(240);
    const float h = (H - top) / 3;
    const char* captions[3] = {"TILT TO STEER", "JOYSTICK", "FOLLOW THE FINGER"};
    std::array<std::shared_ptr<engine::Sprite>, 3> demos;
    for (int b = 0; b < 3; ++b) {
        const float y = top + h * static_cast<float>(b);
        auto line = std::make_shared<engine::Quad>(W, toPx(2), 0xFFFFFF);
        line->setY(y);
        addChild(line);
        auto caption =
            std::make_shared<engine::TextField>(W, toPx(100), captions[b], "Minecraftia", toPx(48), 0xFFFFFF);
        caption->setY(y + toPx(10));
        addChild(caption);
        // Each demo gets a sprite of its own, so that its parts can be laid out from 0 and then
        // measured and centred as one.
        demos[static_cast<std::size_t>(b)] = std::make_shared<engine::Sprite>();
        demos[static_cast<std::size_t>(b)]->setTouchable(false);
    }

    // Band 1: the phone rocking from side to side.
    _phone = std::make_shared<engine::MovieClip>(
        std::vector<std::shared_ptr<engine::Texture>>{
            am.getTexture("smartphone-1"), am.getTexture("smartphone-2"), am.getTexture("smartphone-1"),
            am.getTexture("smartphone-3")},
        3.f);
    _phone->setName("smartphone");
    // The first picture returns between the other two, so the rocking passes through it both ways.
    _phone->setLoop(true);
    MathUtils::scaleProportionalByHeight(*_phone, h / 1.5);
    demos[0]->addChild(_phone);
    // The clip changes frames only while a juggler advances it; `garbage` has to take it off
    // again.
    if (engine::Juggler* j = rootJuggler())
        j->add(_phone);

    // Band 2: the joystick between its two arrows.
    auto shadow = pictureByName("joystick-shadow");
    MathUtils::scaleProportionalByWidth(*shadow, ML::scaleValue(380));
    auto ball = pictureByName("joystick-ball");
    MathUtils::scaleProportionalByWidth(*ball, ML::scaleValue(200));
    auto left = pictureByName("arrow");
    auto right = pictureByName("arrow-right");
    for (auto* a : {left.get(), right.get()}) {
        MathUtils::scaleProportionalByWidth(*a, ML::scaleValue(80));
        a->setAlpha(0.5f);
    }
    // The row runs left to right with gaps of 20. For an arrow 80 wide and a shadow 380 wide, the
    // shadow stands at 100, the right arrow at 500, and a ball 200 wide at 190.
    left->setX(0.f);
    shadow->setX(left->width() + toPx(20));
    right->setX(shadow->x() + shadow->width() + toPx(20));
    // Half the height of the taller of shadow and ball is the common centre line. With heights 380
    // and 200 it is 190, which puts the ball at y 90.
    const float middle = std::max(shadow->height(), ball->height()) / 2;
    shadow->setY(middle - shadow->height() / 2);
    ball->setX(shadow->x() + (shadow->width() - ball->width()) / 2);
    ball->setY(middle - ball->height() / 2);
    left->setY(middle - left->height() / 2);
    right->setY(middle - right->height() / 2);
    // The shadow goes in before the ball, so the ball is drawn over it.
    for (auto* p : {shadow.get(), ball.get(), left.get(), right.get()})
        demos[1]->addChild(p->shared_from_this());

    // Band 3: the ship trailing a finger that slides to and fro.
    _ship = pictureByName("ship-1");
    MathUtils::scaleProportionalByHeight(*_ship, ML::scaleValue(152));
    _finger = pictureByName("finger");
    MathUtils::scaleProportionalByWidth(*_finger, ML::scaleValue(300));
    _finger->setRotation(static_cast<float>(std::numbers::pi / 2));
    _ship->setX(toPx(90));
    demos[2]->addChild(_ship);
    demos[2]->addChild(_finger);
    // The rotation turns the picture about its pivot, so its x and y no longer give its top left
    // corner. The real corner is measured in the demo's space and the finger is shifted by the
    // difference.
    engine::Rect fingerBounds = _finger->getBounds(demos[2].get());
    // The wanted left edge is 0, as the ship stands at 90. Measured bounds starting at -150
    // therefore move the finger 150 to the right.
    _finger->setX(_finger->x() + (_ship->x() - toPx(90)) - fingerBounds.x);
    _finger->setY(_finger->y() + (_ship->y() + _ship->height() + toPx(20)) - fingerBounds.y);

    for (int b = 0; b < 3; ++b) {
        auto& demo = demos[static_cast<std::size_t>(b)];
        const float y = top + h * static_cast<float>(b);
        const float captionBottom = y + toPx(110);
        // Measured in the demo's own space, so its position does not count; subtracting the
        // bounds' origin allows for parts that do not start at 0. In a band from 240 to 640 the
        // caption ends at 350, and a demo 190 high lands at 400.
        engine::Rect bounds = demo->getBounds(demo.get());
        demo->setX((W - bounds.width) / 2 - bounds.x);
        demo->setY(captionBottom + (y + h - captionBottom - bounds.height) / 2 - bounds.y);
        addChild(demo);
    }
    // Started only after the centring, which needs the nodes at rest. The ship's 0.2 s delay is
    // what makes it trail the finger.
    slide(_finger, 0.0);
    slide(_ship, 0.2);

    // The touch areas lie in front of everything.
    for (int b = 0; b < 3; ++b) {
        auto area = std::make_shared<engine::Quad>(W, h, 0x000000);
        area->setName("band" + std::to_string(b + 1));
        area->setAlpha(0.f);
        area->setY(top + h * static_cast<float>(b));
        // The listener belongs to the area itself; capturing the shared pointer there would make
        // the area keep itself alive.
        engine::DisplayObject* raw = area.get();
        area->addEventListener(engine::TouchEvent::TOUCH, [this, raw, b](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Ended))
                choose(b);
        });
        addChild(area);
        _areas[static_cast<std::size_t>(b)] = area;
    }
}

void ChooseControl::choose(int band) {
    if (_chosen)
        return;
    // Set before the state change, so that a second touch ending on another band cannot save a
    // different scheme.
    _chosen = true;
    SharedObjectModel::setOptionControl(schemeOfBand(band));
    if (Game::CONTROL)
        Game::CONTROL->updateAfterOptionControlChange();
    // Has to stay the last statement: the move releases the current screen, so `garbage` may
    // already have run on this object when it returns.
    Game::setState(ML::APP_STATE_CONTROL_HINT);
}

// Works on a screen that was never built, and a second time, since each handle is tested before
// use.
void ChooseControl::garbage() {
    _chosen = true;
    if (engine::Juggler* j = rootJuggler()) {
        if (_phone)
            j->remove(_phone.get());
        if (_finger)
            j->removeTweens(_finger.get());
        if (_ship)
            j->removeTweens(_ship.get());
    }
    removeChildren(0, -1, true);
    _phone.reset();
    _finger.reset();
    _ship.reset();
    for (auto& a : _areas)
        a.reset();
    // The parent's reference goes last. `Game::garbage` holds one of its own across this call, so
    // the object outlives it.
    removeFromParent(true);
}
