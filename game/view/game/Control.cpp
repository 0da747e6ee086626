/*
 * Turns touches and tilt events into ship movement, shots, bombs and the shield, and times the
 * temporary weapons. Code that acts on the ship looks the stage up through PlayFieldLinks at that
 * moment and gives up when there is none, so no stage pointer is kept here. Manual and automatic
 * shots both fire ModelLocator::currentBullet, which is stepped down when a weapon countdown ends.
 * Shot delays run on BULLETS_JUGGLER, the shield's return on STAGE_JUGGLER and the countdowns on
 * GEAR_JUGGLER. After construction updateAfterOptionControlChange() has to run, because build()
 * disables neither steering area and leaves the shield button unplaced.
 */
#include "game/view/game/Control.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ClassSchedulers.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/WeaponLadder.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"

#include <any>

// One scheduler shared by the whole class. Keeping the countdowns apart from other animations lets
// them all be frozen by detaching this single juggler from the root.
const std::shared_ptr<engine::Juggler> Control::GEAR_JUGGLER = ClassSchedulers::make("Control::GEAR_JUGGLER");

namespace {

float screenW() {
    return static_cast<float>(ModelLocator::landscapeWidth);
}
float screenH() {
    return static_cast<float>(ModelLocator::landscapeHeight);
}

std::shared_ptr<engine::Quad> area(float w, float h) {
    auto quad = std::make_shared<engine::Quad>(w, h, 0x000000);
    quad->setAlpha(0.f); // invisible, still takes touches
    return quad;
}

} // namespace

Control::Control() {
    build();
    if (auto* r = rootJuggler())
        r->add(GEAR_JUGGLER);
}

// The tilt listener belongs to the layer (held weakly by the engine): it leaves with it, and the
// engine, which may already be gone when the layer goes at exit, is not touched here.
Control::~Control() = default;

// Needs gearIcons to exist already. The icon is forced to 120 by 120 units whatever the texture's
// proportions, and stays hidden until addGear() shows it.
std::shared_ptr<engine::Image> Control::gearIcon(const char* texture, float x) {
    auto icon = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    icon->setWidth(toPx(120));
    icon->setHeight(toPx(120));
    icon->setX(x);
    icon->setY(toPx(130));
    icon->setVisible(false);
    gearIcons->addChild(icon);
    return icon;
}

// The order of addChild() calls decides who gets a touch, since later children lie on top. The
// full-screen fire surface goes in first, so it receives only what the shield image and the
// steering areas above it do not take.
void Control::build() {
    const float W = screenW(), H = screenH();
    fireSurface = area(W, H);
    addChild(fireSurface);

    shieldButton = std::make_shared<engine::Sprite>();
    // The pad widens the button's bounds to 380 units, and updateAfterOptionControlChange() reads
    // those bounds through width() and height() to place the button. Without the pad the button
    // would be placed by its image alone.
    auto pad = area(toPx(380), toPx(380));
    pad->setTouchable(false); // only the image counts
    shieldButton->addChild(pad);
    shieldImage = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("pixel-button"));
    MathUtils::scaleProportionalByWidth(*shieldImage, ModelLocator::scaleValue(200));
    shieldImage->setX(toPx(190) - shieldImage->width() / 2.f);
    shieldImage->setY(toPx(190) + toPx(100) - shieldImage->height() / 2.f);
    shieldButton->addChild(shieldImage);
    addChild(shieldButton);

    joystick = std::make_shared<engine::Sprite>();
    auto shadow = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("joystick-shadow"));
    MathUtils::scaleProportionalByWidth(*shadow, ModelLocator::scaleValue(280));
    joystickBall = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("joystick-ball"));
    MathUtils::scaleProportionalByWidth(*joystickBall, ModelLocator::scaleValue(100));
    auto left = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("arrow"));
    auto right = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("arrow-right"));
    MathUtils::scaleProportionalByWidth(*left, ModelLocator::scaleValue(40));
    MathUtils::scaleProportionalByWidth(*right, ModelLocator::scaleValue(40));
    left->setAlpha(0.5f);
    right->setAlpha(0.5f);
    const float padW = toPx(860);
    const float padH = joystickBall->height() + toPx(300);
    const float lookW = toPx(360);
    // The stick's centre lies at 360 / 2 + 40 = 220 units from the left edge, and the shadow, both
    // arrows and the ball are all laid out from cx and cy.
    const float cx = lookW / 2.f + toPx(40);
    const float cy = padH - toPx(150);
    shadow->setX(cx - shadow->width() / 2.f);
    shadow->setY(cy - shadow->height() / 2.f);
    // Despite its name this holds the ball's left edge at rest, not its centre. onJoystickTouch()
    // adds or subtracts 100 units from it and returns the ball to it on release.
    _ballCenterX = cx - joystickBall->width() / 2.f;
    joystickBall->setX(_ballCenterX);
    joystickBall->setY(cy - joystickBall->height() / 2.f);
    left->setX(shadow->x() - left->width());
    left->setY(cy - left->height() / 2.f);
    right->setX(shadow->x() + shadow->width());
    right->setY(cy - right->height() / 2.f);
    // The drawn parts ignore touches. The transparent area added after them takes every touch
    // instead, and at 860 units it is far wider than the 360 used for the drawing, so a thumb may
    // stray from the picture and still steer.
    for (const auto& node : {std::static_pointer_cast<engine::DisplayObject>(shadow),
                             std::static_pointer_cast<engine::DisplayObject>(left),
                             std::static_pointer_cast<engine::DisplayObject>(right),
                             std::static_pointer_cast<engine::DisplayObject>(joystickBall)}) {
        node->setTouchable(false);
        joystick->addChild(node);
    }
    joystick->addChild(area(padW, padH));
    joystick->setY(H - padH);
    addChild(joystick);

    fingerStrip = area(W, toPx(700));
    fingerStrip->setY(H - toPx(700));
    addChild(fingerStrip);

    gearIcons = std::make_shared<engine::Sprite>();
    // Icons and bars are display only, so a tap on them has to pass through to the surface below.
    gearIcons->setTouchable(false);
    _iconAutofire = gearIcon("icon-autofire", W - toPx(690));
    _iconDouble = gearIcon("icon-double", W - toPx(540));
    _iconTriple = gearIcon("icon-triple", W - toPx(540));
    _iconQuad = gearIcon("icon-quad", W - toPx(540));
    auto makeSlot = [&](GearSlot& slot, float x) {
        slot.background = std::make_shared<engine::Quad>(toPx(120), toPx(8), 0x3B4554);
        slot.bar = std::make_shared<engine::Quad>(toPx(120), toPx(8), 0x78FF00);
        // The background comes before the bar so that it is drawn underneath and shows through as
        // the bar shrinks. Both sit at 130 + 120 + 10 = 260 units, just under the 120-unit icons.
        for (const auto& q : {slot.background, slot.bar}) {
            q->setX(x);
            q->setY(toPx(130) + toPx(120) + toPx(10));
            q->setVisible(false);
            gearIcons->addChild(q);
        }
    };
    makeSlot(_autofireSlot, W - toPx(690));
    // Double, triple and quad fire share one place on the screen and one slot, because only one of
    // them can be active at a time.
    makeSlot(_weaponSlot, W - toPx(540));
    addChild(gearIcons);

    std::weak_ptr<engine::DisplayObject> weakSelf; // listeners live as long as the layer's children
    // build() runs inside the constructor, where shared_from_this() cannot be used yet, so these
    // listeners capture a plain this. The children must therefore not go on receiving touches
    // after the layer is gone.
    fireSurface->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onFireTouch(static_cast<engine::TouchEvent&>(e));
    });
    shieldImage->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onShieldTouch(static_cast<engine::TouchEvent&>(e));
    });
    joystick->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onJoystickTouch(static_cast<engine::TouchEvent&>(e));
    });
    fingerStrip->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onFingerTouch(static_cast<engine::TouchEvent&>(e));
    });
}

// ---- Scheme

void Control::updateAfterOptionControlChange() {
    // Applies the saved scheme and can be called again after every change: it enables one steering
    // input at most and switches the others off, tilt included.
    const std::string scheme = SharedObjectModel::getOptionControl();
    const float W = screenW(), H = screenH();
    const bool joy = scheme == ModelLocator::CONTROL_JOYSTICK;
    const bool finger = scheme == ModelLocator::CONTROL_FINGER;
    joystick->setVisible(joy);
    joystick->setTouchable(joy);
    fingerStrip->setVisible(finger);
    fingerStrip->setTouchable(finger);
    listenToTilt(scheme == ModelLocator::CONTROL_TILT);
    const float bw = shieldButton->width(), bh = shieldButton->height();
    shieldButton->setX(W - bw);
    // With finger steering the button is lifted clear of the 700-unit strip. On a screen 1920
    // units high, a button 380 high lands at 1920 - 700 - 380 = 840, and in the other schemes at
    // 1920 - 380 - 100 = 1440.
    shieldButton->setY(finger ? H - toPx(700) - bh : H - bh - toPx(100));
    if (SharedObjectModel::is_full_control())
        enableFullControl();
}

// Drops the current listener before adding another, so repeated calls never stack two and steer
// the ship twice per event. An id of 0 means none is attached. The layer must already be owned by
// a shared_ptr, since weak_from_this() is empty during construction and the listener's lifetime
// hangs on it.
void Control::listenToTilt(bool on) {
    auto* e = engine::Engine::current();
    if (_tiltListener != 0 && e)
        e->removeEventListener(_tiltListener);
    _tiltListener = 0;
    if (!on || !e)
        return;
    _tiltListener = e->addEventListener(
        engine::Engine::TILT,
        [](engine::Event& event) {
            auto stage = PlayFieldLinks::stage();
            if (!stage || !stage->ship)
                return;
            // The pointer form of any_cast yields null instead of throwing when the payload is not
            // exactly a double, so such an event is ignored.
            if (const auto* tilt = std::any_cast<double>(&event.data()))
                stage->ship->updatePosition(*tilt);
        },
        weak_from_this());
}

// The saved scheme is read afresh here and in resume(), so resume() attaches the tilt listener if
// tilt is the choice by then. Touch listeners stay in place.
void Control::pause() {
    if (SharedObjectModel::getOptionControl() == ModelLocator::CONTROL_TILT)
        listenToTilt(false);
}

void Control::resume() {
    if (SharedObjectModel::getOptionControl() == ModelLocator::CONTROL_TILT)
        listenToTilt(true);
}

// Only the strip's area and the steering mode change; whether the strip takes touches still
// depends on the scheme. On a screen 1920 units high it grows from 700 to 1120 units, and
// onFingerTouch() starts to pass the vertical position too.
void Control::enableFullControl() {
    isFullControl = true;
    fingerStrip->setQuadSize(screenW(), screenH() - toPx(800));
    fingerStrip->setY(toPx(800));
}

void Control::disableFullControl() {
    isFullControl = false;
    fingerStrip->setQuadSize(screenW(), toPx(700));
    fingerStrip->setY(screenH() - toPx(700));
}

// Makes firing and the shield available at once, without waiting for the delayed calls that would
// otherwise release the lock and bring the button back.
void Control::reload() {
    _bulletLock = false;
    if (auto stage = PlayFieldLinks::stage())
        stage->reloadShield();
    shieldButton->setAlpha(1.f);
    shieldButton->setTouchable(true);
}

// ---- Touch areas

void Control::onFireTouch(engine::TouchEvent& event) {
    if (!ModelLocator::isPlaying)
        return;
    // Press and release arrive in separate events, so the press height is kept in _prevTouchY
    // until the release can be judged as a tap or a swipe. Mouse clicks in the finger strip use
    // the same field.
    if (const auto* t = event.getTouch(fireSurface.get(), engine::TouchPhase::Began))
        _prevTouchY = t->globalY;
    if (const auto* t = event.getTouch(fireSurface.get(), engine::TouchPhase::Ended)) {
        if (isSwipe(t->globalY))
            swipe();
        else
            fireTap();
    }
}

bool Control::isSwipe(float endY) const {
    // More than 200 units down (a hair of float noise on an exact 200 is still a tap).
    return endY - _prevTouchY > toPx(200) + 0.01f;
}

void Control::swipe() {
    auto stage = PlayFieldLinks::stage();
    if (!stage)
        return;
    // The flying bomb is tested first, so one swipe launches and the next detonates. A second bomb
    // cannot leave while one is in the air, however many are left.
    if (ModelLocator::isFlyingBomb) {
        stage->onBombExplosion();
    } else if (ModelLocator::bombs > 0 && stage->ship && !stage->ship->isFreeze && stage->bulletSpawner) {
        // No bomb leaves a ship that is not in play (exploding or parked).
        stage->bulletSpawner->spawnBullet(ModelLocator::SHIP_BOMB,
                                          {stage->ship->x(), stage->ship->y() + toPx(50)});
    }
}

// Fires one shot and then ignores taps until the lock opens. Taps do nothing while the autofire
// upgrade is on, because autofire() is then the source of shots.
void Control::fireTap() {
    auto stage = PlayFieldLinks::stage();
    if (_bulletLock || !stage || !stage->ship || stage->ship->isFreeze || ModelLocator::upgrade_AUTOFIRE)
        return;
    playSound("hero-shot");
    const auto& ship = stage->ship;
    if (stage->bulletSpawner)
        stage->bulletSpawner->spawnBullet(ModelLocator::currentBullet,
                                          {ship->x() + ship->width() / 2.f, ship->y() + toPx(50)});
    _bulletLock = true;
    // Super speed takes a flat 0.1 s off the wait: a propagation of 0.5 locks for 0.5 s normally
    // and for 0.4 s with it.
    const double lock = ModelLocator::currentBulletPropagation - (ModelLocator::isSuperSpeed ? 0.1 : 0.0);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    // The lock opens only when BULLETS_JUGGLER advances far enough, or when reload() clears it.
    // The weak pointer keeps the pending call from prolonging the layer's life.
    AStage::BULLETS_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<Control>(weakSelf.lock()))
                self->_bulletLock = false;
        },
        lock, weakSelf, "bulletLock");
}

// Fires at once, then schedules itself again. The chain ends at the first step that finds no stage
// or ship, a frozen ship or isAutofire off, and nothing in this class restarts it, so whoever
// makes the ship playable again has to call this.
void Control::autofire() {
    auto stage = PlayFieldLinks::stage();
    if (!stage || !stage->ship || stage->ship->isFreeze || !stage->isAutofire)
        return;
    const auto& ship = stage->ship;
    if (stage->bulletSpawner)
        stage->bulletSpawner->spawnBullet(ModelLocator::currentBullet,
                                          {ship->x() + ship->width() / 2.f, ship->y() + toPx(50)});
    // Automatic fire is slower than tapping unless super speed is on: a propagation of 0.5 gives a
    // shot every 0.6 s, or every 0.5 s with super speed.
    const double interval = ModelLocator::currentBulletPropagation * (ModelLocator::isSuperSpeed ? 1.0 : 1.2);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    // One chain at a time: a restart replaces a step still pending.
    AStage::BULLETS_JUGGLER->removeDelayedCalls(this, "autofire");
    AStage::BULLETS_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<Control>(weakSelf.lock()))
                self->autofire();
        },
        interval, weakSelf, "autofire");
}

void Control::onShieldTouch(engine::TouchEvent& event) {
    if (!ModelLocator::isPlaying || !event.getTouch(shieldImage.get(), engine::TouchPhase::Ended))
        return;
    auto stage = PlayFieldLinks::stage();
    if (!stage)
        return;
    playSound("force-field");
    stage->initializeShield();
    shieldButton->setAlpha(0.2f);
    // The button is dimmed and disabled until the delayed call below, so the shield cannot be
    // started again in the meantime.
    shieldButton->setTouchable(false);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    AStage::STAGE_JUGGLER->delayCall(
        [weakSelf] {
            auto self = std::static_pointer_cast<Control>(weakSelf.lock());
            if (!self)
                return;
            // The stage is looked up again because the one that raised the shield may be gone 4.7
            // s later. The button is restored either way.
            if (auto s = PlayFieldLinks::stage())
                s->reloadShield();
            self->shieldButton->setAlpha(1.f);
            self->shieldButton->setTouchable(true);
        },
        4.7, weakSelf, "shieldButton");
}

void Control::onJoystickTouch(engine::TouchEvent& event) {
    auto stage = PlayFieldLinks::stage();
    if (!stage || !stage->ship)
        return;
    if (const auto* t = event.getTouch(joystick.get(), engine::TouchPhase::Began))
        _touchBeganX = t->globalX;
    if (const auto* t = event.getTouch(joystick.get(), engine::TouchPhase::Moved)) {
        // Direction is measured from where the finger went down, not from the stick's centre.
        // After a press at 300, a move to 301 steers right and one to 299 steers left, while
        // exactly 300 keeps the last direction. With the shield up the ball still follows the
        // finger but the ship is not steered.
        if (t->globalX > _touchBeganX) {
            joystickBall->setX(_ballCenterX + toPx(100));
            if (!stage->isShieldActive)
                stage->ship->updateFromJoystick("right");
        } else if (t->globalX < _touchBeganX) {
            joystickBall->setX(_ballCenterX - toPx(100));
            if (!stage->isShieldActive)
                stage->ship->updateFromJoystick("left");
        }
    }
    if (event.getTouch(joystick.get(), engine::TouchPhase::Ended)) {
        joystickBall->setX(_ballCenterX);
        stage->ship->updateFromJoystick("center");
    }
}

void Control::onFingerTouch(engine::TouchEvent& event) {
    auto stage = PlayFieldLinks::stage();
    if (!ModelLocator::isPlaying || !stage || !stage->ship)
        return;
    // The mouse steers by hovering over the strip, so its button is free to shoot there: a click
    // in the strip fires as a tap above it does. A finger on a touch screen only steers here.
    if (const auto* t = event.getTouch(fingerStrip.get(), engine::TouchPhase::Began);
        t && t->id == engine::kMouseTouchId)
        _prevTouchY = t->globalY;
    if (const auto* t = event.getTouch(fingerStrip.get(), engine::TouchPhase::Ended);
        t && t->id == engine::kMouseTouchId) {
        if (!isSwipe(t->globalY))
            fireTap();
        // A mouse release ends here whether or not it fired, and a downward swipe inside the strip
        // drops no bomb.
        return;
    }
    // Moved covers a dragging finger or a mouse with its button held, Hover a mouse with no button
    // down. A plain press matches neither, so the ship does not jump to it.
    const engine::Touch* t = event.getTouch(fingerStrip.get(), engine::TouchPhase::Moved);
    if (!t)
        t = event.getTouch(fingerStrip.get(), engine::TouchPhase::Hover);
    if (!t)
        return;
    if (isFullControl)
        stage->ship->updateFromFinger_full(t->globalX, t->globalY);
    else
        stage->ship->updateFromFinger(t->globalX);
}

// ---- Weapon gear

void Control::showSlot(GearSlot& slot, bool visible) {
    slot.bar->setVisible(visible);
    slot.background->setVisible(visible);
    // The previous countdown may have left the bar shrunken, so it is set back to full width each
    // time.
    slot.bar->setScaleX(1.f);
}

// Shows a gear's icon and starts its countdown. It sets no upgrade flag and leaves currentBullet
// alone, which is the caller's part. Attaching GEAR_JUGGLER here also ends an earlier
// pauseGearDelays().
void Control::addGear(const std::string& name) {
    if (auto* r = rootJuggler())
        r->add(GEAR_JUGGLER);
    const bool extraTime = SharedObjectModel::is_extra_time();
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    if (name == "AUTOFIRE") {
        _iconAutofire->setVisible(true);
        // A new countdown replaces a running one: no orphan countdown ends the gear early.
        if (_delay_AUTOFIRE)
            GEAR_JUGGLER->remove(_delay_AUTOFIRE.get());
        showSlot(_autofireSlot, true);
        // The tween that shrinks the bar is itself the clock: when the scale reaches 0, after 100
        // s or 150 s with extra time, the gear expires.
        _delay_AUTOFIRE = engine::makeTween(_autofireSlot.bar, extraTime ? 150.0 : 100.0);
        _delay_AUTOFIRE->animate(engine::TweenProperty::ScaleX, 0.f);
        _delay_AUTOFIRE->onComplete([weakSelf] {
            if (auto self = std::static_pointer_cast<Control>(weakSelf.lock()))
                self->onAutofireExpired();
        });
        // With permanent autofire the tween is never scheduled, so the bar stays full and the gear
        // does not run out.
        if (!SharedObjectModel::is_permanent_autofire())
            GEAR_JUGGLER->add(_delay_AUTOFIRE);
        return;
    }
    std::shared_ptr<engine::Image> icon = name == "DOUBLE FIRE"   ? _iconDouble
                                          : name == "TRIPLE FIRE" ? _iconTriple
                                          : name == "QUAD FIRE"   ? _iconQuad
                                                                  : nullptr;
    // An unknown name leaves here, before the running weapon countdown is touched.
    if (!icon)
        return;
    // The three weapons share one countdown, so a new one replaces what was left of the old: quad
    // fire picked up with 10 s of double fire remaining starts at a full 60 s, or 100 s with extra
    // time.
    if (_delay_WEAPON)
        GEAR_JUGGLER->remove(_delay_WEAPON.get());
    for (const auto& i : {_iconDouble, _iconTriple, _iconQuad})
        i->setVisible(i == icon);
    showSlot(_weaponSlot, true);
    _delay_WEAPON = engine::makeTween(_weaponSlot.bar, extraTime ? 100.0 : 60.0);
    _delay_WEAPON->animate(engine::TweenProperty::ScaleX, 0.f);
    _delay_WEAPON->onComplete([weakSelf] {
        if (auto self = std::static_pointer_cast<Control>(weakSelf.lock()))
            self->onWeaponExpired();
    });
    GEAR_JUGGLER->add(_delay_WEAPON);
}

// Clears the icon, bar and countdown only; flags and bullet type are left to the caller. For the
// three weapons it hides the named icon but stops the shared countdown whichever weapon is
// showing, which is why resetGear() and onWeaponExpired() go through all three names.
void Control::removeGear(const std::string& name) {
    if (name == "AUTOFIRE") {
        if (_delay_AUTOFIRE)
            GEAR_JUGGLER->remove(_delay_AUTOFIRE.get());
        _iconAutofire->setVisible(false);
        showSlot(_autofireSlot, false);
        return;
    }
    std::shared_ptr<engine::Image> icon = name == "DOUBLE FIRE"   ? _iconDouble
                                          : name == "TRIPLE FIRE" ? _iconTriple
                                          : name == "QUAD FIRE"   ? _iconQuad
                                                                  : nullptr;
    if (!icon)
        return;
    if (_delay_WEAPON)
        GEAR_JUGGLER->remove(_delay_WEAPON.get());
    icon->setVisible(false);
    showSlot(_weaponSlot, false);
}

void Control::resetGear() {
    removeGear("DOUBLE FIRE");
    removeGear("TRIPLE FIRE");
    removeGear("QUAD FIRE");
    removeGear("AUTOFIRE");
}

void Control::onAutofireExpired() {
    PlayFieldLinks::show_autofire_down();
    removeGear("AUTOFIRE");
    playSound("lose gear");
    ModelLocator::upgrade_AUTOFIRE = false;
    // Clearing isAutofire makes the pending autofire() step return without firing, which ends the
    // chain, while clearing upgrade_AUTOFIRE above lets taps shoot again.
    if (auto stage = PlayFieldLinks::stage())
        stage->isAutofire = false;
}

void Control::onWeaponExpired() {
    // The old gear has to be cleared before addGear() below, or these calls would wipe out the
    // countdown just started for the weaker weapon.
    removeGear("DOUBLE FIRE");
    removeGear("TRIPLE FIRE");
    removeGear("QUAD FIRE");
    playSound("lose gear");
    const WeaponLadder::Step step = WeaponLadder::stepDown(ModelLocator::currentBullet);
    // A bullet the ladder does not know, or one already on its lowest step, keeps its type and
    // flags.
    if (!step.known || step.bullet == ModelLocator::currentBullet)
        return;
    ModelLocator::currentBullet = step.bullet;
    ModelLocator::upgrade_DOUBLEFIRE = step.doubleFire;
    ModelLocator::upgrade_TRIPLEFIRE = step.tripleFire;
    ModelLocator::upgrade_QUADFIRE = step.quadFire;
    // A lower step that is itself a timed gear gets a fresh countdown, so a strong weapon wears
    // off one step at a time. An empty name means the new bullet has no countdown.
    if (!step.gear.empty())
        addGear(step.gear);
}

void Control::hideGearIcons() {
    gearIcons->setVisible(false);
}
void Control::showGearIcons() {
    gearIcons->setVisible(true);
}

// Detaching the juggler stops its time but keeps its tweens: a 60 s countdown paused after 25 s
// still has 35 s to run once resumeGearDelays() attaches it again.
void Control::pauseGearDelays() {
    if (auto* r = rootJuggler())
        r->remove(GEAR_JUGGLER.get());
}

void Control::resumeGearDelays() {
    if (auto* r = rootJuggler())
        r->add(GEAR_JUGGLER);
}
