// The hangar: the elevator ride, the choice of the first ship, the departure and the end; and
// the skip, which jumps here once.
#include "game/util/ViewKit.h"
#include "game/view/Intro.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/game/Background.h"
#include "game/view/game/Control.h"
#include "game/view/game/Ship.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

#include <cmath>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

// Returned as float so that halves keep their fraction: a height of 1081 gives 540.5, not 540.
float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}
float screenH() {
    return static_cast<float>(ML::landscapeHeight);
}

/// The ten nodes of the ship choice.
constexpr const char* CHOICE[] = {"quadTop", "quadBottom", "ms1",      "ms2", "select1",
                                  "select2", "textTop",    "textTop2", "i1",  "i2"};

// Reads the stored ship, so it reflects the player's choice only after onSelectShip() has stored
// it. Any value other than SHIP_1 is treated as the second ship.
bool isShip1() {
    return SOM::get_current_ship() == Ship::SHIP_1;
}

} // namespace

// Reached at the end of the interior scenes or straight from the skip, so it clears the three
// scene layers itself and leaves the gui layer alone. From here the steps chain by time: 4.5 s of
// walking, 1 s of standing, then the ride with the choice 5.5 s after its start, about 11 s in
// all.
void Intro::layout_scene_3() {
    emptyLayer(*_wrapper_bottom);
    emptyLayer(*_wrapper_middle);
    emptyLayer(*_wrapper_top);
    _choiceShown = false;
    setBackdrop(Background::STATE_INTRO_SCENE_3);

    // Fills the screen behind the hangar picture, which is scaled to the width and set on the
    // bottom edge, so it may not reach the top.
    auto backdrop = std::make_shared<engine::Quad>(screenW(), screenH(), 0x497679);
    backdrop->setName("hangarBackdrop");
    _wrapper_bottom->addChild(backdrop);
    auto hangar = picture("scene-3-bg");
    MathUtils::scaleProportionalByWidth(*hangar, screenW());
    hangar->setY(screenH() - hangar->height());
    _wrapper_bottom->addChild(hangar);
    auto ceiling = picture("base-top");
    MathUtils::scaleProportionalByWidth(*ceiling, screenW());
    _wrapper_bottom->addChild(ceiling);

    // Both ships are placed now but stay hidden until the choice. They keep their texture names,
    // "ship-1" and "ship-2", and the later steps find them by these.
    auto ship1 = picture("ship-1", true);
    MathUtils::scaleProportionalByHeight(*ship1, ML::scaleValue(1300));
    ship1->setX(toPx(750));
    ship1->setY(screenH() - toPx(600) - ship1->height());
    ship1->setVisible(false);
    _wrapper_top->addChild(ship1);
    auto ship2 = picture("ship-2", true);
    MathUtils::scaleProportionalByHeight(*ship2, ML::scaleValue(1600));
    ship2->setX(toPx(580));
    ship2->setY(screenH() - toPx(500) - ship2->height());
    ship2->setVisible(false);
    _wrapper_top->addChild(ship2);

    auto walk = clip("pilot/pilot-walk-right-", 6.f);
    // Starts just outside the left edge, so the pilot walks into view.
    walk->setX(-walk->width());
    walk->setY(screenH() - toPx(870));
    _wrapper_middle->addChild(walk);
    auto cage = picture("winda kosz");
    cage->setName("elevator");
    MathUtils::scaleProportionalByHeight(*cage, ML::scaleValue(400));
    cage->setX(toPx(450));
    cage->setY(screenH() - toPx(580) - cage->height());
    _wrapper_middle->addChild(cage);

    // Held weakly, so the pending step does not keep a clip alive that has been taken off the
    // screen.
    std::weak_ptr<engine::MovieClip> w = walk;
    move(walk, 4.5, toPx(700), 0.f, [w](Intro& i) {
        if (auto mc = w.lock())
            i.soldier_stop_in_elevator(mc);
    });
}

// Swaps the walking clip for a still picture at the same spot and size. The clip must leave the
// timeline as well as the layer, or its frames would go on playing unseen.
void Intro::soldier_stop_in_elevator(const std::shared_ptr<engine::MovieClip>& walk) {
    auto pilot = picture("pilot/pilot-stand-right");
    pilot->setName("pilot");
    MathUtils::scaleProportionalByHeight(*pilot, ML::scaleValue(290));
    pilot->setX(walk->x());
    pilot->setY(walk->y());
    _timeline->remove(walk.get());
    walk->removeFromParent(true);
    _wrapper_middle->addChild(pilot);
    auto cage = nodeIn(*_wrapper_middle, "elevator");
    if (cage)
        _wrapper_middle->addChild(cage); // the cage in front of the pilot
    std::weak_ptr<engine::DisplayObject> p = pilot, c = cage;
    later(1.0, [p, c](Intro& i) {
        auto pilotNode = p.lock();
        auto cageNode = c.lock();
        if (pilotNode && cageNode)
            i.soldier_going_in_elevator(pilotNode, cageNode);
    });
}

void Intro::soldier_going_in_elevator(const std::shared_ptr<engine::DisplayObject>& pilot,
                                      const std::shared_ptr<engine::DisplayObject>& cage) {
    // Pilot and cage rise by the same distance in the same time, so he seems to stand in it.
    move(pilot, 5.0, 0.f, -toPx(800));
    move(cage, 5.0, 0.f, -toPx(800));
    // soldier_going_to_ship() looks for the pilot under this name.
    pilot->setName("ls");
    // Half a second longer than the ride, so the choice appears after the cage has stopped.
    later(5.5, [](Intro& i) { i.selectShip(); });
    play("barndoor metal open 01");
}

// Builds the choice over the hangar, one ship in each half of the screen. Each node's name must
// also stand in CHOICE, because onSelectShip() clears the choice by that list; a node left out
// would stay on screen.
void Intro::selectShip() {
    const float W = screenW(), H = screenH();
    auto veil = [&](const char* name, float y, float alpha) {
        auto q = std::make_shared<engine::Quad>(W, H / 2, 0x000000);
        q->setName(name);
        q->setY(y);
        q->setAlpha(alpha);
        _wrapper_top->addChild(q);
    };
    veil("quadTop", 0.f, 0.7f);
    veil("quadBottom", H / 2, 0.6f);
    std::shared_ptr<engine::Image> ships[2];
    for (int i = 0; i < 2; ++i) {
        auto ship = picture(i == 0 ? "ship-1" : "ship-2", true);
        ship->setName(i == 0 ? "ms1" : "ms2");
        MathUtils::scaleProportionalByHeight(*ship, ML::scaleValue(1100));
        ship->setX((W - ship->width()) / 2);
        // Centres each ship in its half: with a height of 1080 the centres lie at 270 and 810. The
        // buttons use the same formula.
        ship->setY(H / 4 + H / 2 * static_cast<float>(i) - ship->height() / 2);
        _wrapper_top->addChild(ship);
        ships[i] = ship;
    }
    for (int i = 0; i < 2; ++i) {
        auto button = picture("select-button", true);
        button->setName(i == 0 ? "select1" : "select2");
        // picture() turns touch off, so without this the button would not react.
        button->setTouchable(true);
        MathUtils::scaleProportionalByHeight(*button, ML::scaleValue(150));
        button->setX(W - toPx(100) - button->width());
        button->setY(H / 4 + H / 2 * static_cast<float>(i) - button->height() / 2);
        // Both buttons share one handler, which finds out for itself which of them was tapped.
        button->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
            onSelectShip(static_cast<engine::TouchEvent&>(e));
        });
        _wrapper_top->addChild(button);
    }
    for (int i = 0; i < 2; ++i) {
        auto label = std::make_shared<engine::TextField>(W, toPx(200), i == 0 ? "AUTOFIRE" : "DOUBLE FIRE",
                                                         "Minecraftia", std::round(toPx(52)), 0xFFFFFF);
        label->setName(i == 0 ? "textTop" : "textTop2");
        label->setHAlign(engine::HAlign::Left);
        label->setVAlign(engine::VAlign::Top);
        label->setTouchable(false);
        label->setX(toPx(300));
        // Labels and icons follow the top edge of their ship, so they move along if the ship's
        // size changes.
        label->setY(ships[i]->y() + toPx(40));
        _wrapper_top->addChild(label);
    }
    for (int i = 0; i < 2; ++i) {
        auto icon = picture(i == 0 ? "icon-autofire" : "icon-double", true);
        icon->setName(i == 0 ? "i1" : "i2");
        MathUtils::scaleProportionalByWidth(*icon, ML::scaleValue(150));
        icon->setX(toPx(100));
        icon->setY(ships[i]->y());
        _wrapper_top->addChild(icon);
    }
    // Taps count only once the whole choice is built.
    _choiceShown = true;
}

void Intro::onSelectShip(engine::TouchEvent& event) {
    if (!_choiceShown)
        return; // a second tap in the same batch: the choice is already gone
    auto upper = nodeIn(*_wrapper_top, "select1");
    auto lower = nodeIn(*_wrapper_top, "select2");
    // Only the end of a touch selects. Should both buttons report one in the same event, the upper
    // ship wins.
    const bool first = upper && event.getTouch(upper.get(), engine::TouchPhase::Ended);
    const bool second = lower && event.getTouch(lower.get(), engine::TouchPhase::Ended);
    if (!first && !second)
        return;
    _choiceShown = false;
    play("click");
    // The large ships of the choice are "ms1" and "ms2", so this leaves the hangar's own pair in
    // place.
    for (const char* name : CHOICE)
        if (auto node = nodeIn(*_wrapper_top, name))
            node->removeFromParent(true);
    // Must be stored before the pilot sets off, since the following steps ask isShip1() how far he
    // walks and which ship departs.
    SOM::set_current_ship(first ? Ship::SHIP_1 : Ship::SHIP_2);
    if (auto hangarShip = nodeIn(*_wrapper_top, first ? "ship-1" : "ship-2"))
        hangarShip->setVisible(true);
    // Set at the choice, not after the departure, so the story counts as played even if the flight
    // is cut short.
    SOM::setIntroPlayed(true);
    soldier_going_to_ship();
}

// Continues from where the ride left the pilot: a new walking clip takes over the position of the
// still picture, which is then removed.
void Intro::soldier_going_to_ship() {
    auto walk = clip("pilot/pilot-walk-right-", 6.f);
    if (auto standing = nodeIn(*_wrapper_middle, "ls")) {
        walk->setX(standing->x());
        walk->setY(standing->y());
        standing->removeFromParent(true);
    }
    _wrapper_middle->addChild(walk);
    // The new clip was added last and would cover the cage; adding the cage again brings it back
    // to the front.
    if (auto cage = nodeIn(*_wrapper_middle, "elevator"))
        _wrapper_middle->addChild(cage);
    play("footsteps walking reverb b slow 02");
    std::weak_ptr<engine::MovieClip> w = walk;
    // The first ship stands further to the right, so the walk to it is 50 units longer.
    move(walk, 4.5, toPx(isShip1() ? 700 : 650), 0.f, [w](Intro& i) {
        if (auto mc = w.lock())
            i.ship_going_out(mc);
    });
}

// The pilot disappears as if on board, and the engines burn for 2 s before the ship lifts.
void Intro::ship_going_out(const std::shared_ptr<engine::MovieClip>& walk) {
    _timeline->remove(walk.get());
    walk->removeFromParent(true);
    const bool one = isShip1();
    auto ship = nodeIn(*_wrapper_top, one ? "ship-1" : "ship-2");
    auto flames = clip("silniki", 3.f);
    flames->setName("silniki");
    // Replaces the pilot-sized height that clip() gives every clip.
    MathUtils::scaleProportionalByHeight(*flames, ML::scaleValue(1750));
    if (ship) {
        // Centres the flames on the ship: one 300 wide at x 400 with flames 100 wide puts them at
        // 500. Their lower edge ends 570 units below the first ship, or 200 below the second.
        flames->setX(ship->x() + (ship->width() - flames->width()) / 2);
        flames->setY(ship->y() + ship->height() + toPx(one ? 570 : 200) - flames->height());
    }
    _wrapper_top->addChild(flames);
    // The channel is kept so that the end of the intro or a skip can stop the sound.
    _soundChannel_1 = AssetModel::aManager->playSound("rocket space shuttle rocket loop", 0, 3);
    std::weak_ptr<engine::DisplayObject> s = ship, f = flames;
    later(2.0, [s, f](Intro& i) {
        auto shipNode = s.lock();
        auto flameNode = f.lock();
        if (shipNode && flameNode)
            i.ship_start(shipNode, flameNode);
    });
}

void Intro::ship_start(const std::shared_ptr<engine::DisplayObject>& ship,
                       const std::shared_ptr<engine::DisplayObject>& flames) {
    // Distance, time and easing must match in both moves, or the flames would drift away from the
    // ship.
    move(ship, 6.0, 0.f, -screenH(), {}, true);
    move(flames, 6.0, 0.f, -screenH(), {}, true);
    // The end is booked apart from the moves, half a second after they finish.
    later(6.5, [](Intro& i) { i.onIntroComplete(); });
}

void Intro::onIntroComplete() {
    // Stops what still runs, such as the looping flames, before the game changes state.
    _timeline->purge();
    if (_soundChannel_1)
        _soundChannel_1->stop();
    // The ship brings its matching weapon. The upgrade flag is set even without a control panel;
    // only the gear display depends on one. The second ship also needs its bullet type switched.
    if (isShip1()) {
        ML::upgrade_AUTOFIRE = true;
        if (Game::CONTROL) {
            Game::CONTROL->addGear("AUTOFIRE");
            Game::CONTROL->pauseGearDelays();
        }
    } else {
        ML::upgrade_DOUBLEFIRE = true;
        ML::currentBullet = ML::SHIP_BULLET_DOUBLE;
        if (Game::CONTROL) {
            Game::CONTROL->addGear("DOUBLE FIRE");
            Game::CONTROL->pauseGearDelays();
        }
    }
    if (Game::BACKGROUND)
        Game::BACKGROUND->reloadShip();
    // The planet is set before the state changes, as on the way out after a failed load.
    ML::currentPlanet = ML::APP_STATE_EARTH;
    Game::selectedPlanet = ML::APP_STATE_EARTH;
    Game::setState(ML::APP_STATE_CHOOSE_CONTROLS);
}

void Intro::onSkipButtonClick(engine::TouchEvent& event) {
    // The button hides and refuses touches after its first use, so the story can be skipped only
    // once.
    if (!_skip_button || !_skip_button->touchable() ||
        !event.getTouch(_skip_button.get(), engine::TouchPhase::Ended))
        return;
    if (engine::Engine* e = engine::Engine::current(); e && e->audioBackend())
        e->audioBackend()->stopAll();
    _skip_button->setVisible(false);
    _skip_button->setTouchable(false);
    // Pending steps must go before the hangar is built, or the old scene would carry on inside it.
    _timeline->purge();
    emptyLayer(*_wrapper_bottom);
    emptyLayer(*_wrapper_middle);
    if (_soundChannel_1)
        _soundChannel_1->stop();
    if (_soundChannel_2)
        _soundChannel_2->stop();
    // Started after everything else has been silenced, at half volume.
    _soundChannel_1 = AssetModel::aManager->playSound("fsol", 0, 0, 0.5f);
    layout_scene_3();
}
