/*
 * Draws one planet of a six-planet ring behind a cockpit picture and turns touches into a launch
 * or a timed trip to a neighbour. A full-screen quad receives the touches; a launch goes on to the
 * control hint state, while a trip ends in a delayed call that shows and saves the planet reached.
 * The saved planet thus stays equal to the one shown, which launching relies on. Ring positions,
 * the picture array and the cases of isOpen share one index, so they must change together.
 */
#include "game/view/SpaceMap.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "game/view/game/Background.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

#include <cmath>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

// Does nothing while no background exists, so the map also works without one.
void backdrop(const char* scene) {
    if (Game::BACKGROUND)
        Game::BACKGROUND->setState(scene);
    (void)scene;
}

} // namespace

const std::array<SpaceMap::Planet, 6>& SpaceMap::planets() {
    static const std::array<Planet, 6> ring = {{{&ML::APP_STATE_EARTH, "EARTH", "earth", 400},
                                                {&ML::APP_STATE_MARS, "MARS", "mars", 370},
                                                {&ML::APP_STATE_JUPITER, "JUPITER", "jupiter", 1200},
                                                {&ML::APP_STATE_SATURN, "SATURN", "saturn", 1500},
                                                {&ML::APP_STATE_URANUS, "URANUS", "uranus", 900},
                                                {&ML::APP_STATE_NEPTUNE, "NEPTUNE", "neptune", 850}}};
    return ring;
}

int SpaceMap::indexOf(const std::string& state) {
    // Compares the text of the states, not the pointers, so a value read back from the save
    // matches too.
    for (std::size_t i = 0; i < planets().size(); ++i)
        if (*planets()[i].state == state)
            return static_cast<int>(i);
    return -1;
}

bool SpaceMap::isOpen(int index) {
    switch (index) {
    case 0:
        return true;
    case 1:
        return SOM::is_Mars_reveal();
    case 2:
        return SOM::is_Jupiter_reveal();
    case 3:
        return SOM::is_Saturn_reveal();
    case 4:
        return SOM::is_Uranus_reveal();
    case 5:
        return SOM::is_Neptune_reveal();
    default:
        // Anything outside the ring counts as closed, including the -1 that indexOf gives for an
        // unknown state.
        return false;
    }
}

std::string SpaceMap::savedPlanet() {
    std::string planet = SOM::getCurrentPlanet();
    // The repaired value is written back, so callers can pass the answer to indexOf without
    // checking for -1.
    if (indexOf(planet) < 0) {
        planet = ML::APP_STATE_EARTH;
        SOM::setCurrentPlanet(planet);
    }
    return planet;
}

SpaceMap::SpaceMap() {
    setName("SpaceMap");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
}

SpaceMap::~SpaceMap() = default;

// Children are added from back to front: planets, cockpit, texts, then the touch quad, with the
// finger hint last. Everything but the quad is untouchable, so all gestures arrive in onTouchQuad.
void SpaceMap::build() {
    _built = true;
    auto& am = *AssetModel::aManager;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);

    _kokpit = std::make_shared<engine::Image>(am.getTexture("kokpit"));
    _kokpit->setName("kokpit");
    MathUtils::scaleProportionalByWidth(*_kokpit, W);
    _kokpit->setY(H - _kokpit->height());
    _kokpit->setTouchable(false);

    for (std::size_t i = 0; i < planets().size(); ++i) {
        auto image = std::make_shared<engine::Image>(am.getTexture(planets()[i].texture));
        image->setName(planets()[i].texture);
        MathUtils::scaleProportionalByWidth(*image, ML::scaleValue(planets()[i].width));
        image->setX((W - image->width()) / 2);
        // Centres the planet in the space above the cockpit. With the cockpit's top at 600, a
        // planet 400 high starts at 100; one 800 high starts at -100 and its lowest 100 pixels
        // disappear behind the cockpit.
        image->setY((_kokpit->y() - image->height()) / 2);
        // All six start invisible; showPlanet raises the alpha of one.
        image->setAlpha(0.f);
        image->setTouchable(false);
        addChild(image);
        _planets[i] = image;
    }
    addChild(_kokpit);

    // The name above the cockpit's panel, "TOO FAR" below it.
    const float nameY = _kokpit->y() + _kokpit->height() * 0.26f;
    _name = std::make_shared<engine::TextField>(W, toPx(90), "", "Minecraftia", toPx(52), 0xFFFFFF);
    _name->setName("planetName");
    _name->setY(nameY);
    _name->setTouchable(false);
    addChild(_name);
    _tooFar = std::make_shared<engine::TextField>(W, toPx(90), "TOO FAR", "Minecraftia", toPx(52), 0xFF0000);
    _tooFar->setName("tooFar");
    _tooFar->setY(_kokpit->y() + _kokpit->height() * 0.72f);
    _tooFar->setVisible(false);
    _tooFar->setTouchable(false);
    addChild(_tooFar);

    // Has to follow the creation of the planets, the name and the "TOO FAR" text, since showPlanet
    // uses all three.
    showPlanet(indexOf(savedPlanet()));

    _touchQuad = std::make_shared<engine::Quad>(W, H, 0x000000);
    _touchQuad->setName("touchQuad");
    _touchQuad->setAlpha(0.f);
    _touchQuad->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouchQuad(e); });
    addChild(_touchQuad);

    if (SOM::getRunCount() <= 3)
        startFingerHint();
}

// Expects an index from 0 to 5 and does not hide the planet shown before; changePlanet has already
// done that when a trip ends here.
void SpaceMap::showPlanet(int index) {
    _shown = index;
    const bool open = isOpen(index);
    _planets[static_cast<std::size_t>(index)]->setAlpha(open ? 1.f : 0.5f);
    _isLocked = !open;
    _tooFar->setVisible(!open);
    _name->setText(planets()[static_cast<std::size_t>(index)].name);
}

void SpaceMap::onTouchQuad(engine::Event& event) {
    if (_run)
        return;
    auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    if (const engine::Touch* began = touchEvent.getTouch(_touchQuad.get(), engine::TouchPhase::Began)) {
        // The start height is kept until the finger lifts; movement in between is not looked at.
        _cacheY = began->globalY;
        return;
    }
    const engine::Touch* ended = touchEvent.getTouch(_touchQuad.get(), engine::TouchPhase::Ended);
    if (!ended)
        return;
    removeFingerHint();
    const float moved = ended->globalY - _cacheY; // pixels; negative: the finger moved up
    // The limit is converted to pixels, and the small extra keeps rounding from rejecting a swipe
    // of exactly 200 units. At half a pixel per unit the limit is 100: on an open planet a move of
    // -80 launches and -150 travels backwards, while on a locked one -80 travels too.
    const bool shortSwipe = std::abs(moved) <= ML::scaleValue(LAUNCH_SWIPE_UNITS) + 1e-3;
    if (moved < 0) {
        if (shortSwipe && !_isLocked)
            launch();
        else
            changePlanet(false);
    } else if (moved > 0) {
        if (shortSwipe && !_isLocked)
            launch();
        else
            changePlanet(true);
    } else if (!_isLocked) {
        _touchQuad->setTouchable(false);
        launch();
    }
}

void SpaceMap::launch() {
    // Makes onTouchQuad ignore every later touch, so one map launches at most once.
    _run = true;
    ML::fromSpaceMap = true;
    Game::selectedPlanet = savedPlanet();
    Game::setState(ML::APP_STATE_CONTROL_HINT);
}

void SpaceMap::changePlanet(bool forwards) {
    _travelling = true;
    _forwards = forwards;
    // Stays off until the trip ends, so a second swipe cannot start another trip or change the
    // direction of this one.
    _touchQuad->setTouchable(false);
    _tooFar->setVisible(false);
    // Cleared only for the duration of the trip; showPlanet sets it again for the planet reached.
    _isLocked = false;
    backdrop(forwards ? "STATE_CHANGE_PLANET_UP" : "STATE_CHANGE_PLANET_DOWN");
    AssetModel::aManager->playSound("beam_me_up_48k", 0.0, 0, 0.3f);
    _name->setVisible(false);
    _planets[static_cast<std::size_t>(_shown)]->setAlpha(0.f);
    // _shown keeps the old index during these 4 seconds, and the step to the neighbour is worked
    // out when the call fires. The call is tied to this object so that garbage can remove it.
    if (engine::Juggler* j = rootJuggler())
        j->delayCall([this] { onChangePlanetComplete(); }, 4.0, weak_from_this(), "travel");
}

void SpaceMap::onChangePlanetComplete() {
    _travelling = false;
    backdrop("STATE_SPACEMAP");
    _name->setVisible(true);
    _touchQuad->setTouchable(true);
    const int n = static_cast<int>(planets().size());
    // Going back adds n - 1 instead of subtracting 1, which keeps the remainder from turning
    // negative: from 0 it gives 5 % 6 = 5, and forwards from 5 it gives 6 % 6 = 0.
    const int next = (_shown + (_forwards ? 1 : n - 1)) % n;
    showPlanet(next);
    // The planet reached is remembered, even a locked one: the map opens on it next time.
    SOM::setCurrentPlanet(*planets()[static_cast<std::size_t>(next)].state);
}

void SpaceMap::startFingerHint() {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    _finger = imageByName("finger");
    MathUtils::scaleProportionalByWidth(*_finger, ML::scaleValue(500));
    _finger->setX(W - _finger->width());
    _finger->setY(H / 2 - _finger->height() / 2 - toPx(200));
    _finger->setTouchable(false);
    addChild(_finger);
    // Five legs of 0.8 s, up and back, then the hint goes away.
    auto tween = engine::makeTween(_finger, 0.8);
    // Five legs last 4 s in all; being an odd number, they end with the finger at its upper
    // position, where it is hidden.
    tween->animateBy(engine::TweenProperty::Y, -toPx(150)).setRepeatCount(5).setReverse(true);
    // Held weakly, so the callback does not keep the finger alive and does nothing once it is
    // gone.
    std::weak_ptr<engine::DisplayObject> finger = _finger;
    tween->onComplete([finger] {
        if (auto f = finger.lock())
            f->setVisible(false);
    });
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
}

void SpaceMap::removeFingerHint() {
    // Called after every finished gesture, so it must accept a hint that was never shown or is
    // already removed.
    if (!_finger)
        return;
    if (engine::Juggler* j = rootJuggler())
        j->removeTweens(_finger.get());
    _finger->removeFromParent(true);
    _finger.reset();
}

bool SpaceMap::isFingerHintShown() const {
    // A hint that has run out still exists but is invisible, so the pointer alone does not tell.
    return _finger && _finger->visible();
}

void SpaceMap::garbage() {
    // Pending work is cancelled before the children go, so the end of a trip cannot run on a map
    // already taken apart. _built stays true, so this object does not build itself again.
    if (engine::Juggler* j = rootJuggler()) {
        // A travel cut short by a state change saves nothing: the map opens on the planet shown before.
        j->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this));
        if (_finger)
            j->removeTweens(_finger.get());
    }
    removeChildren(0, -1, true);
    _finger.reset();
    removeFromParent(true);
}
