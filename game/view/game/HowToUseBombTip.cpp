/*
 * Draws the screen that teaches the bomb gesture and plays two demonstrations on it, one of
 * launching and one of detonating. The layout is built when the screen is first added to the
 * stage, and both loops start at its end. Each loop is a chain of tweens on the root juggler whose
 * last callback starts the next pass. Those callbacks capture a plain this, so garbage() has to
 * stop the loops before the object goes away.
 */
#include "game/view/game/HowToUseBombTip.h"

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

using ML = ModelLocator;

namespace {

float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}
float screenH() {
    return static_cast<float>(ML::landscapeHeight);
}

// Moves the node by dy from where it stands, positive being downwards. The juggler shares
// ownership of the tween, so the returned reference is there for attaching onComplete at once, not
// for keeping.
engine::Tween& move(const std::shared_ptr<engine::DisplayObject>& node, double seconds, float dy) {
    auto tween = engine::makeTween(node, seconds);
    tween->animateBy(engine::TweenProperty::Y, dy);
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
    return *tween;
}

} // namespace

HowToUseBombTip::HowToUseBombTip() {
    setName("HowToUseBombTip");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        // Being added to the stage again must not build a second set of children, nor start second
        // loops.
        if (!_built)
            build();
    });
}

HowToUseBombTip::~HowToUseBombTip() = default;

void HowToUseBombTip::build() {
    _built = true;
    const float W = screenW(), H = screenH();
    auto title = std::make_shared<engine::TextField>(W, toPx(100), "HOW TO USE A BOMB", "Minecraftia",
                                                     toPx(68), 0x00FFC8);
    title->setY(toPx(70));
    title->setTouchable(false);
    addChild(title);
    auto bombIcon = pictureByName("bomb");
    MathUtils::scaleProportionalByWidth(*bombIcon, ML::scaleValue(110));
    bombIcon->setX(W - toPx(250) - bombIcon->width());
    bombIcon->setY(toPx(40));
    addChild(bombIcon);

    // Splits the screen into the two lessons. On a screen 1920 units high it lies at 960 + 120 =
    // 1080, with the ship's lower edge 50 units above it and the second text 70 below.
    const float line2Y = H / 2 + toPx(120);
    for (float y : {toPx(240), line2Y}) {
        auto line = std::make_shared<engine::Quad>(W, toPx(2), 0xFFFFFF);
        line->setY(y);
        line->setTouchable(false);
        addChild(line);
    }
    auto text = [&](const char* words, float y) {
        auto field = std::make_shared<engine::TextField>(W - toPx(20), toPx(200), words, "Minecraftia",
                                                         toPx(58), 0xFFFFFF);
        field->setHAlign(engine::HAlign::Left);
        field->setVAlign(engine::VAlign::Top);
        field->setX(toPx(20));
        field->setY(y);
        field->setTouchable(false);
        addChild(field);
    };
    text("1. IN ORDER TO LAUNCH ONE SLIDE DOWN", toPx(300));
    text("2. TO ACTIVATE THE BOMB DURING FLIGHT SLIDE DOWN", line2Y + toPx(70));

    _ship = pictureByName("ship-1");
    MathUtils::scaleProportionalByHeight(*_ship, ML::scaleValue(300));
    _ship->setX((W - _ship->width()) / 2);
    _ship->setY(line2Y - toPx(50) - _ship->height());
    addChild(_ship);

    _bomb = pictureByName("bomb");
    MathUtils::scaleProportionalByWidth(*_bomb, ML::scaleValue(80));
    _bomb->setVisible(false);
    addChild(_bomb);
    _bomb2 = pictureByName("bomb");
    MathUtils::scaleProportionalByWidth(*_bomb2, ML::scaleValue(80));
    _bomb2->setVisible(false);
    addChild(_bomb2); // behind the button, which is added later

    _hand = pictureByName("hand");
    MathUtils::scaleProportionalByHeight(*_hand, ML::scaleValue(500));
    _hand->setX(W - _hand->width());
    _handStartY = _ship->y() - toPx(600);
    _hand->setY(_handStartY);
    addChild(_hand);
    _hand2 = pictureByName("hand");
    MathUtils::scaleProportionalByHeight(*_hand2, ML::scaleValue(500));
    _hand2->setX(W - _hand2->width());
    _hand2->setVisible(false);
    addChild(_hand2);

    _button = imageByName("gotit-button");
    MathUtils::scaleProportionalByHeight(*_button, ML::scaleValue(150));
    _button->setX((W - _button->width()) / 2);
    _button->setY(H - toPx(100) - _button->height());
    // A raw pointer is captured because a shared one, held by the button's own listener, would
    // keep the button alive forever.
    engine::DisplayObject* raw = _button.get();
    _button->addEventListener(engine::TouchEvent::TOUCH, [this, raw](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Ended))
            onGotIt();
    });
    addChild(_button);

    launchLoop();
    activationLoop();
}

// One pass takes 1.5 s: the hand slides down for 0.5 s, then the bomb rises from the ship for 1 s.
// The positions are set again at the start of each step because the tweens move nodes relative to
// where they are.
void HowToUseBombTip::launchLoop() {
    if (_stopped)
        return;
    ++_launchPasses;
    _hand->setVisible(true);
    _hand->setY(_handStartY);
    move(_hand, 0.5, toPx(250)).onComplete([this] {
        if (_stopped)
            return;
        _hand->setVisible(false);
        _hand->setY(_handStartY);
        _bomb->setX((screenW() - _bomb->width()) / 2);
        _bomb->setY(_ship->y());
        _bomb->setVisible(true);
        move(_bomb, 1.0, -toPx(400)).onComplete([this] {
            if (_stopped)
                return;
            _bomb->setVisible(false);
            launchLoop();
        });
    });
}

// One pass takes 3.5 s: the bomb rises for 1 s, the hand slides for 0.5 s, and the explosion has 2
// s before the next pass hides it. It is independent of launchLoop(), so the two do not stay in
// step.
void HowToUseBombTip::activationLoop() {
    if (_stopped)
        return;
    ++_activationPasses;
    if (_explosion)
        _explosion->setVisible(false);
    _bomb2->setX((screenW() - _bomb2->width()) / 2);
    _bomb2->setY(screenH() - _bomb2->height());
    _bomb2->setVisible(true);
    move(_bomb2, 1.0, -toPx(500)).onComplete([this] {
        if (_stopped)
            return;
        _hand2->setY(screenH() / 2 + toPx(400));
        _hand2->setVisible(true);
        move(_hand2, 0.5, toPx(250)).onComplete([this] {
            if (_stopped)
                return;
            _hand2->setVisible(false);
            _bomb2->setVisible(false);
            // The clip is created on the first pass and reused afterwards. Inserting it at the
            // button's index puts it just below the button, so the explosion never covers it.
            if (!_explosion) {
                _explosion = std::make_shared<engine::MovieClip>(
                    AssetModel::aManager->getTextures("Explosion0600"), 20.f);
                _explosion->setName("explosion");
                _explosion->setLoop(false);
                _explosion->setTouchable(false);
                MathUtils::scaleProportionalByHeight(*_explosion, ML::scaleValue(700));
                addChildAt(_explosion, getChildIndex(_button.get()));
            }
            // Centred on the rising bomb's top-left corner, played once from its first frame.
            _explosion->setX(_bomb2->x() - _explosion->width() / 2);
            _explosion->setY(_bomb2->y() - _explosion->height() / 2);
            _explosion->setCurrentFrame(0);
            _explosion->play();
            _explosion->setVisible(true);
            if (engine::Juggler* j = rootJuggler()) {
                j->add(_explosion);
                // The pause is a delayed call owned by this object, which lets stopLoops() cancel
                // it by target.
                j->delayCall([this] { activationLoop(); }, 2.0, weak_from_this(), "activation");
            }
        });
    });
}

// Records that the tip was seen, so that is saved before the game moves on, and restarts the gear
// countdowns before returning to the current planet. Once the loops are stopped a late touch does
// nothing.
void HowToUseBombTip::onGotIt() {
    if (_stopped)
        return;
    AssetModel::aManager->playSound("click");
    SharedObjectModel::set_how_to_use_bomb_showed();
    if (Game::CONTROL)
        Game::CONTROL->resumeGearDelays();
    ML::fromShop = true;
    Game::setState(ML::currentPlanet);
}

void HowToUseBombTip::stopLoops() {
    // The flag is set before anything is removed, so a callback that still runs returns instead of
    // starting another pass.
    _stopped = true;
    engine::Juggler* j = rootJuggler();
    if (!j)
        return;
    j->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this));
    for (auto* node : {_hand.get(), _bomb.get(), _hand2.get(), _bomb2.get()})
        if (node)
            j->removeTweens(node);
    if (_explosion)
        j->remove(_explosion.get());
}

void HowToUseBombTip::garbage() {
    // This comes first because stopLoops() finds the tweens through the node pointers that are
    // reset below. _built stays true, so a released screen does not build itself again if it is
    // added back.
    stopLoops();
    removeChildren(0, -1, true);
    _ship.reset();
    _hand.reset();
    _bomb.reset();
    _hand2.reset();
    _bomb2.reset();
    _button.reset();
    _explosion.reset();
    removeFromParent(true);
}
