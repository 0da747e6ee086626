// The planet, level and endless intros of the backdrop, and the level-start signal.
#include "game/util/ViewKit.h"
#include "game/view/game/Background.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Control.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

using ML = ModelLocator;

namespace {

// The level scene is entered when the movement ends, so these times also set how long a level
// intro lasts; a planet's entry takes the time given with the planet instead.
constexpr double SLIDE_TIME = 4.0;
constexpr double FADE_TIME = 2.0;

} // namespace

// ---- Shared steps

void Background::playSound(const Sound& sound) {
    if (sound.name && AssetModel::aManager)
        AssetModel::aManager->playSound(sound.name, 0, sound.loops, sound.volume);
}

// The steps run in this order on one shared channel: stop it, set its volume, then start the new
// track. A negative volume leaves the current one unchanged, and a null track leaves the stored
// channel in place. With `onlyOnRepeat` set, the whole change is skipped unless a repeat is being
// played.
void Background::changeMusic(const Music& music) {
    if (music.onlyOnRepeat && !ML::isRepeat)
        return;
    auto& channel = AssetModel::musicChannel;
    if (music.stop && channel)
        channel->stop();
    if (music.volume >= 0.f && channel)
        channel->setVolume(music.volume);
    // The new channel replaces the stored one, so the stop and volume of later rows act on this
    // track.
    if (music.track && AssetModel::aManager)
        channel = AssetModel::aManager->playSound(music.track, 0, music.loops);
}

// The intros call this twice: with false near the start to pause the gear delays, with true at the
// end to blink the score counter.
void Background::pauseGearAndBlink(bool blink) {
    if (!blink) {
        if (Game::CONTROL)
            Game::CONTROL->pauseGearDelays();
    } else if (Game::SCORE_COUNTER) {
        Game::SCORE_COUNTER->blink();
    }
}

// The tween holds the `scene` pointer, not a copy of the text, so the string must outlive the
// movement. Without a root juggler nothing moves and no scene is entered.
void Background::moveThenEnter(const std::shared_ptr<engine::DisplayObject>& target, double time,
                               engine::TweenProperty property, float value, const std::string* scene,
                               bool easeOut) {
    engine::Juggler* root = rootJuggler();
    if (!root)
        return;
    auto tween =
        root->tween(target, time, easeOut ? engine::Transitions::easeOut : engine::Transitions::linear);
    tween->animate(property, value);
    if (scene) {
        // The weak reference keeps a running tween from holding the backdrop alive; if the
        // backdrop is gone by the end, no scene is set.
        std::weak_ptr<engine::DisplayObject> self = shared_from_this();
        tween->onComplete([self, scene] {
            if (auto s = self.lock())
                std::static_pointer_cast<Background>(s)->setState(*scene);
        });
    }
}

void Background::makePlanet(int planet) {
    const Planet& p = SceneStates::planet(planet);
    auto& random = platform::Random::game();
    const double W = ML::landscapeWidth;
    auto image = imageByName(p.texture);
    image->setTouchable(false);
    // Equal bounds mean a fixed height, and then no number is drawn from the game's random
    // sequence.
    const double height =
        p.heightMin == p.heightMax ? p.heightMin : random.floatRange(p.heightMin, p.heightMax);
    MathUtils::scaleProportionalByHeight(*image, ML::scaleValue(height));
    const double w = image->width();
    double x = 0;
    switch (p.x) {
    case Planet::X::Random:
        // Keeps 100 scaled units free at both sides, which needs a planet narrower than the screen
        // less 200 such units.
        x = random.floatRange(ML::scaleValue(100), W - w - ML::scaleValue(100));
        break;
    case Planet::X::RightHalfOut:
        // With W = 1000 and w = 400 this gives x = 800, so the left 200 of the planet stay
        // visible.
        x = W - w / 2;
        break;
    case Planet::X::RightHalfOutLess200:
        x = W - w / 2 - ML::scaleValue(200);
        break;
    case Planet::X::LeftHalfOut:
        x = -w / 2 + ML::scaleValue(150);
        break;
    }
    image->setX(static_cast<float>(x));
    // Starts wholly above the top edge, from where the entry or the fall brings it down.
    image->setY(-image->height());
    if (_mainPlanet)
        _mainPlanet->removeFromParent(true);
    _mainPlanet = image;
    addChildAt(image, 2);
}

// Sinks the planet by one screen height from wherever it is now. With H = 1000 and a planet 300
// high made at y = -300, the first fall ends at 700 and the next at 1700; after that the planet is
// below the screen and stays, unless `always` is set.
void Background::startFall(int planet, bool always) {
    if (!_mainPlanet)
        return;
    const float H = static_cast<float>(ML::landscapeHeight);
    if (!always && _mainPlanet->y() >= H)
        return; // a planet that has sunk below the screen stays there
    auto fall = engine::makeTween(_mainPlanet, SceneStates::planet(planet).fallTime);
    fall->animate(engine::TweenProperty::Y, _mainPlanet->y() + H);
    // The fall runs on the stage juggler, unlike the intro movements on the root one, so
    // `dropLayerTweens` does not touch it.
    AStage::STAGE_JUGGLER->add(fall);
}

// ---- Intros

void Background::planetIntro(const Row& row) {
    const Planet& p = SceneStates::planet(row.planet);
    // Has to come before `makePlanet` and the new tween: it drops the previous planet and stops
    // movements that could still enter their own scene.
    garbagePlanets();
    showShipFlying();
    pauseGearAndBlink(false);
    playSound(row.introSound);
    changeMusic(row.introMusic);
    ML::isPlaying = false;
    _background1->setY(0.f);
    _background1->setVisible(true);
    if (row.incomingAlpha < 1.f)
        _background1->setAlpha(row.incomingAlpha);
    _background2->setVisible(false);
    makePlanet(row.planet);
    _planetName->setText(row.name);
    _planetName->setVisible(true);
    const float H = static_cast<float>(ML::landscapeHeight);
    // An entry of 0 or more is measured from the top of the screen, a negative one from the
    // bottom: -300 puts the planet's top edge 300 units above the lower edge.
    const float entry = p.entryY >= 0 ? toPx(p.entryY) : H - toPx(-p.entryY);
    moveThenEnter(_mainPlanet, p.entryTime, engine::TweenProperty::Y, entry, row.levelScene, p.entryEasesOut);
    pauseGearAndBlink(true);
}

// Here the first layer slides in instead of a planet. The image of planet 0 is made later, by
// `levelScene`, when level 1 starts.
void Background::earthIntro(const Row& row) {
    garbagePlanets();
    showShipFlying();
    pauseGearAndBlink(false);
    changeMusic(row.introMusic);
    playSound(row.introSound);
    ML::isPlaying = false;
    _background1->setY(-_background1->height());
    _background1->setVisible(true);
    _background2->setVisible(false);
    moveThenEnter(_background1, SLIDE_TIME, engine::TweenProperty::Y, 0.f, row.levelScene);
    _planetName->setText(row.name);
    _planetName->setVisible(true);
    pauseGearAndBlink(true);
}

void Background::endlessIntro(const Row& row) {
    showShipFlying();
    changeMusic(row.introMusic);
    pauseGearAndBlink(false);
    ML::isPlaying = false;
    // `garbagePlanets` is not called here, so a planet image already present stays; the layers'
    // old tweens must therefore be dropped separately.
    dropLayerTweens();
    _background1->setY(-_background1->height());
    _background1->setVisible(true);
    _background2->setVisible(false);
    moveThenEnter(_background1, SLIDE_TIME, engine::TweenProperty::Y, 0.f, row.levelScene);
    _planetName->setText(row.name);
    _planetName->setVisible(true);
    pauseGearAndBlink(true);
}

void Background::levelIntro(const Row& row) {
    showShipFlying();
    pauseGearAndBlink(false);
    ML::isPlaying = false;
    changeMusic(row.introMusic);
    playSound(row.introSound);
    if (row.showPlanet && _mainPlanet)
        _mainPlanet->setVisible(true);
    if (row.boss && Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_boss(row.boss);
    // A row without a name keeps the text shown before.
    if (row.name)
        _planetName->setText(row.name);
    dropLayerTweens(); // one movement at a time: a stale slide would end in the wrong scene
    // Slide21 brings layer 2 in while layer 1 leaves; Slide12 does the reverse.
    const bool twoOverOne = row.movement == Movement::Slide21;
    switch (row.movement) {
    case Movement::Slide21:
    case Movement::Slide12: {
        auto& incoming = twoOverOne ? _background2 : _background1;
        auto& outgoing = twoOverOne ? _background1 : _background2;
        incoming->setY(-incoming->height());
        incoming->setVisible(true);
        incoming->setAlpha(row.incomingAlpha);
        // The outgoing layer moves by its own height relative to where it stands, as scrolling may
        // have left it at another y. It carries no scene: the incoming layer's tween alone enters
        // the level, so that happens once.
        if (engine::Juggler* root = rootJuggler())
            root->tween(outgoing, SLIDE_TIME)->animateBy(engine::TweenProperty::Y, outgoing->height());
        moveThenEnter(incoming, SLIDE_TIME, engine::TweenProperty::Y, 0.f, row.levelScene);
        break;
    }
    case Movement::SlideIn1:
        _background1->setY(-_background1->height());
        _background1->setVisible(true);
        _background2->setVisible(false);
        moveThenEnter(_background1, SLIDE_TIME, engine::TweenProperty::Y, 0.f, row.levelScene);
        break;
    case Movement::Fade2:
    case Movement::Fade1:
        // The named layer is the one that disappears: its alpha goes to 0 and uncovers what lies
        // behind it.
        moveThenEnter(row.movement == Movement::Fade2 ? _background2 : _background1, FADE_TIME,
                      engine::TweenProperty::Alpha, 0.f, row.levelScene);
        break;
    // Other movements start no tween, so nothing here leads on to the level scene.
    default:
        break;
    }
    pauseGearAndBlink(true);
}

// ---- The level-start signal

void Background::levelScene(const Row& row) {
    // Only a level that its controller has just made may be started, and only once: a late or
    // second signal (a game over during the intro, a quick continue) starts nothing.
    const auto stage = Game::STAGE;
    // Comes before the check, so the flying ship is hidden even when no level is started.
    hideShipFlying();
    if (!stage || stage->isStarted() || stage->abandoned()) {
        engine::Log::write("backdrop: " + *row.state + " found no new level to start");
        return;
    }
    if (row.kind == Kind::Level) {
        changeMusic(row.sceneMusic);
        if (row.planet == 0 && row.level == 1)
            makePlanet(0);
        // Level 1 forces the fall; later levels let a planet that is already below the screen
        // rest.
        startFall(row.planet, row.level == 1);
        _planetName->setVisible(true);
    }
    // The stage starts last, so it finds `isPlaying` set and the backdrop registered for
    // scrolling.
    ML::isPlaying = true;
    registerWithRoot();
    stage->start();
}

// Removing a slide or fade also discards the scene change waiting at its end. The planet's tween
// is left alone.
void Background::dropLayerTweens() {
    if (engine::Juggler* root = rootJuggler()) {
        root->removeTweens(_background1.get());
        root->removeTweens(_background2.get());
    }
}
