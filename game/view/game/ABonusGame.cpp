/*
 * Runs the common course of a bonus game: entry, intro, rewards, hand-over to the next screen and
 * release. Adding the game to the stage pauses the gear countdowns, swaps the music, attaches the
 * game's own juggler to the root one and schedules `start` on it, so purging that juggler stops
 * the game's timing. `endRouting` purges it, resumes the countdowns and sets the next state;
 * `garbage` takes the game down. Flags let entry, routing and release happen once each.
 */
#include "game/view/game/ABonusGame.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

using ML = ModelLocator;

namespace {
constexpr double CRYSTAL_SECONDS = 1.0;
constexpr double HINT_FADE_SECONDS = 0.5;
constexpr int HINT_FADES = 5;
constexpr double HINT_RIGHT_DELAY = 0.3;
} // namespace

ABonusGame::ABonusGame(Frame frame, std::shared_ptr<engine::Juggler> juggler)
    : _frame(std::move(frame)), _juggler(std::move(juggler)) {
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { onAdded(); });
}

ABonusGame::~ABonusGame() = default;

float ABonusGame::W() {
    return static_cast<float>(ML::landscapeWidth);
}
float ABonusGame::H() {
    return static_cast<float>(ML::landscapeHeight);
}

void ABonusGame::onAdded() {
    // Adding the game to the stage again does not restart it, and a released game is not built
    // anew.
    if (_isInitialized || _isReleased)
        return;
    _isInitialized = true;
    init();
}

void ABonusGame::init() {
    // A running autofire or fire mode must not run out while the player is in a bonus game.
    if (Game::CONTROL)
        Game::CONTROL->pauseGearDelays();

    _introText =
        std::make_shared<engine::TextField>(W(), H(), _frame.introText, "Minecraftia", toPx(62), 0xFFFFFF);
    _introText->setName("introText");
    _introText->setTouchable(false);
    addChild(_introText);

    // Stopped before `musicChannel` is overwritten, as the old channel could not be reached
    // through it afterwards.
    if (AssetModel::musicChannel)
        AssetModel::musicChannel->stop();
    if (AssetModel::aManager)
        AssetModel::musicChannel =
            AssetModel::aManager->playSound("fsol", _frame.musicStartMs, _frame.musicLoops);

    // The root juggler drives this one, and with it the delays and tweens made through `delay` and
    // `tween`.
    if (engine::Juggler* j = rootJuggler())
        j->add(_juggler);

    buildIntro();
    delay([this] { start(); }, INTRO_SECONDS, "start");
}

void ABonusGame::removeIntro() {
    if (_introText) {
        _introText->removeFromParent(true);
        _introText.reset();
    }
    // Pointers to the members, so `reset` empties the members themselves and a second call finds
    // nothing to remove.
    for (auto* hint : {&_hintLeft, &_hintRight}) {
        if (*hint) {
            _juggler->removeTweens(hint->get());
            (*hint)->removeFromParent(true);
            hint->reset();
        }
    }
}

void ABonusGame::addTapHints() {
    _hintLeft = imageByName("tap-button-left");
    _hintRight = imageByName("tap-button");
    _hintLeft->setName("tapHintLeft");
    _hintRight->setName("tapHintRight");
    double startDelay = 0.0;
    for (auto* hint : {&_hintLeft, &_hintRight}) {
        auto& h = **hint;
        MathUtils::scaleProportionalByWidth(h, toPx(350));
        h.setY(H() / 2 + h.height() + toPx(200));
        h.setTouchable(false);
        addChild(*hint);
        auto t = tween(*hint, HINT_FADE_SECONDS);
        t->fadeTo(0.f).setRepeatCount(HINT_FADES).setDelay(startDelay);
        startDelay = HINT_RIGHT_DELAY;
    }
    _hintLeft->setX(toPx(200));
    _hintRight->setX(W() - toPx(200) - _hintRight->width());
}

std::shared_ptr<engine::Image> ABonusGame::makeCrystal(double top) {
    auto crystal = imageByName("diamond");
    crystal->setName("crystal");
    MathUtils::scaleProportionalByWidth(*crystal, toPx(300));
    crystal->setX((W() - crystal->width()) / 2);
    crystal->setY(top < 0 ? (H() - crystal->height()) / 2 : toPx(top));
    crystal->setTouchable(false);
    crystal->setVisible(false);
    return crystal;
}

void ABonusGame::giveCrystal() {
    _isCrystal = true;
    playSound("crystal");
    ML::crystals += 1;
    if (Game::CRYSTALS_COUNTER)
        Game::CRYSTALS_COUNTER->updateValue();
    if (_crystal)
        _crystal->setVisible(true);
    // The lambda calls the virtual `hideCrystal`, so a game's own override runs here too.
    delay([this] { hideCrystal(); }, CRYSTAL_SECONDS, "hideCrystal");
}

void ABonusGame::hideCrystal() {
    if (_crystal)
        _crystal->setVisible(false);
}

void ABonusGame::awardChest() {
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_silver_chest_ready_to_open();
    SharedObjectModel::award_new_chest("silver", true);
}

void ABonusGame::unlockAchievement() {
    Game::services().unlockAchievement(_frame.achievement, "ABonusGame");
}

void ABonusGame::endRouting(bool shopAllowed) {
    if (_isEnded || _isReleased)
        return;
    // Set before the state changes, because a second end could otherwise be routed while the first
    // is being carried out.
    _isEnded = true;
    // The next state releases this game anyway; nothing of it may run on meanwhile.
    _juggler->purge();
    if (Game::CONTROL)
        Game::CONTROL->resumeGearDelays();
    if (shopAllowed && _isCrystal && ML::isShopReady()) {
        Game::setState(ML::APP_STATE_SHOP);
        return;
    }
    // Reached without shop permission, without a crystal or with the shop not ready. The flag is
    // set before `setState`, so it already holds while the state changes.
    ML::fromShop = true;
    Game::setState(ML::currentPlanet);
}

void ABonusGame::stopMusic() {
    if (AssetModel::musicChannel)
        AssetModel::musicChannel->stop();
}

void ABonusGame::garbage() {
    if (_isReleased)
        return;
    _isReleased = true;
    // The game's own parts go first, while the juggler and the shared views still exist.
    garbageGame();
    removeIntro();
    _juggler->purge();
    if (engine::Juggler* j = rootJuggler())
        j->remove(_juggler.get());
    _crystal.reset();
    removeFromParent(true);
    dispose();
}

void ABonusGame::delay(std::function<void()> call, double seconds, const std::string& tag) {
    // The weak owner ties the call to the game without keeping it alive; the game must already be
    // held by a `shared_ptr`, so this is not for constructors.
    _juggler->delayCall(std::move(call), seconds, weak_from_this(), tag);
}

void ABonusGame::cancel(const std::string& tag) {
    _juggler->removeDelayedCalls(this, tag);
}

std::shared_ptr<engine::Tween> ABonusGame::tween(const std::shared_ptr<engine::DisplayObject>& target,
                                                 double seconds) {
    return _juggler->tween(target, seconds);
}

std::shared_ptr<engine::Quad> ABonusGame::touchQuad(float x, float width, std::function<void()> onEnded) {
    auto quad = std::make_shared<engine::Quad>(width, H(), 0x000000);
    quad->setAlpha(0.f);
    quad->setX(x);
    // A bare pointer, because a listener owning its quad would keep the quad alive for good.
    engine::Quad* target = quad.get();
    quad->addEventListener(
        engine::TouchEvent::TOUCH,
        [target, onEnded = std::move(onEnded)](engine::Event& e) {
            if (static_cast<engine::TouchEvent&>(e).getTouch(target, engine::TouchPhase::Ended))
                onEnded();
        },
        weak_from_this());
    return quad;
}

std::shared_ptr<engine::TextField> ABonusGame::bigText(const std::string& text) {
    auto field =
        std::make_shared<engine::TextField>(W(), toPx(300), text, "Minecraftia", toPx(100), 0xFFFFFF);
    field->setY(toPx(170));
    field->setTouchable(false);
    return field;
}
