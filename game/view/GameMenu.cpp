// The main menu: built by the main-menu state, released at the next state change.
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "platform/AdNetwork.h"
#include "platform/Random.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

constexpr std::uint32_t CAPTION_COLOR = 0x00BD7E;

// Scales by height only, so the width follows from the texture's proportions. Callers must
// therefore read width() after this call, as centre and the two column helpers do.
std::shared_ptr<engine::Image> image(const std::string& texture, double heightUnits,
                                     const std::string& name) {
    auto img = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(texture));
    MathUtils::scaleProportionalByHeight(*img, toPx(heightUnits));
    img->setName(name);
    return img;
}

// The field spans the whole landscape width and centres its text, so a caption needs only a y. It
// ignores touches so that a tap on the words reaches the quad behind them.
std::shared_ptr<engine::TextField> caption(const std::string& text, const std::string& name) {
    auto field = std::make_shared<engine::TextField>(static_cast<float>(ML::landscapeWidth), toPx(200), text,
                                                     "Minecraftia", toPx(68), CAPTION_COLOR);
    field->setHAlign(engine::HAlign::Center);
    field->setVAlign(engine::VAlign::Center);
    field->setTouchable(false);
    field->setName(name);
    return field;
}

// Uses the current width, so scale the object before centring it.
void centre(engine::DisplayObject& d) {
    d.setX(static_cast<float>(ML::landscapeWidth / 2.0 - d.width() / 2.0));
}

} // namespace

// Wires one tap target: a touch that ends on the object plays the click and then runs the handler
// on this Game. The click comes first because most handlers go on to change state.
void Game::onEnded(const std::shared_ptr<engine::DisplayObject>& object, void (Game::*handler)()) {
    // The listener is stored on the object itself, so it captures a raw pointer. A captured
    // shared_ptr would make the object own itself and never be freed.
    engine::DisplayObject* target = object.get();
    object->addEventListener(engine::TouchEvent::TOUCH, [this, target, handler](engine::Event& e) {
        auto& touch = static_cast<engine::TouchEvent&>(e);
        if (touch.getTouch(target, engine::TouchPhase::Ended)) {
            playSound("click");
            (this->*handler)();
        }
    });
}

// Positions chain from one object to the next, so the order of the blocks matters: moving the
// joystick icon also moves the captions and the three button rows below them. The order of the add
// calls sets the drawing order, later objects lying on top.
void Game::buildMainMenu() {
    const float W = static_cast<float>(ML::landscapeWidth);
    // Everything shown in the menu has to go through add, because garbageMainMenu walks
    // _menuObjects to take the objects off the screen. An object added straight to _wrapperMiddle
    // would outlive the menu.
    auto add = [this](const std::shared_ptr<engine::DisplayObject>& d) {
        _wrapperMiddle->addChild(d);
        _menuObjects.push_back(d);
    };

    // An invisible band across the full width, from 500 to 800 units, the same rows that the play
    // button fills. A tap beside the button therefore starts the game too.
    _playQuad = std::make_shared<engine::Quad>(W, toPx(300), 0x000000);
    _playQuad->setAlpha(0.f);
    _playQuad->setY(toPx(500));
    _playQuad->setName("playQuad");
    add(_playQuad);
    onEnded(_playQuad, &Game::onPlayButtonClick);

    // The joystick icon is made first (the strip is placed by it) and added after the captions.
    _joystickIcon = image("joystick", 200, "joystickIcon");
    centre(*_joystickIcon);
    _joystickIcon->setY(toPx(900));
    _joystickIcon->setTouchable(false);
    const float iconH = _joystickIcon->height();

    // With the icon at 900 and 200 units high, this quad starts at 800 and is 600 high, so it ends
    // at 1400. That covers the icon and the caption line, which runs from 1150 to 1350, making the
    // whole strip one tap target.
    _optionControlQuad = std::make_shared<engine::Quad>(W, iconH * 3, 0x000000);
    _optionControlQuad->setAlpha(0.f);
    _optionControlQuad->setY(_joystickIcon->y() - iconH / 2);
    _optionControlQuad->setName("optionControlQuad");
    add(_optionControlQuad);
    onEnded(_optionControlQuad, &Game::onOptionControlClick);

    const float captionY = _joystickIcon->y() + iconH + toPx(50);
    _control1 = caption("TILT TO STEER", "control1");
    _control2 = caption("JOYSTICK", "control2");
    _control3 = caption("FOLLOW THE FINGER", "control3");
    // The three captions share one place and showCaptionOf leaves one of them visible, so
    // switching the scheme needs no new layout.
    for (auto& c : {_control1, _control2, _control3}) {
        c->setY(captionY);
        add(c);
    }
    // Needs all three captions to exist, since showCaptionOf uses them without a null check.
    showCaptionOf(SOM::getOptionControl());
    controlsUpdateAfterOptionControlChange();
    add(_joystickIcon);

    _buttonPlay2 = image("pixel-button", 300, "buttonPlay2");
    centre(*_buttonPlay2);
    _buttonPlay2->setY(toPx(500));
    add(_buttonPlay2);
    onEnded(_buttonPlay2, &Game::onPlayButtonClick);

    _playArrow = image("play-arrow", 60, "playArrow");
    _playArrow->setAlpha(0.6f);
    centre(*_playArrow);
    _playArrow->setY(_buttonPlay2->y() + toPx(85));
    _playArrow->setTouchable(false);
    add(_playArrow);

    // Read once and used twice: it opens the endless button here and is one of the conditions for
    // the rewarded video below.
    const bool introPlayed = SOM::isIntroPlayed();
    // The left column ends 100 units before the middle and the right one starts 100 units after
    // it, which leaves a gap of 200. Both helpers need the button already scaled, the left one
    // because it subtracts the width.
    auto leftColumn = [&](engine::DisplayObject& d) { d.setX(W / 2 - d.width() - toPx(100)); };
    auto rightColumn = [&](engine::DisplayObject& d) { d.setX(W / 2 + toPx(100)); };

    _buttonCampaign = image("campaign-button", 150, "buttonCampaign");
    leftColumn(*_buttonCampaign);
    // The first row lies 300 units below the captions, at 1450. Each further row adds the button
    // height of 150 and a gap of 50, giving 1650 and 1850.
    _buttonCampaign->setY(_control3->y() + toPx(300));
    add(_buttonCampaign);
    // Campaign shares the play handler, so before the intro has been played it leads to the intro
    // as well.
    onEnded(_buttonCampaign, &Game::onPlayButtonClick);

    _buttonEndless = image("endless-button", 150, "buttonEndless");
    rightColumn(*_buttonEndless);
    _buttonEndless->setY(_buttonCampaign->y());
    add(_buttonEndless);
    // Until the intro has been played the button is half transparent and gets no listener, so
    // tapping it does nothing, not even a click sound.
    if (introPlayed)
        onEnded(_buttonEndless, &Game::onEndlessButtonClick);
    else
        _buttonEndless->setAlpha(0.5f);

    _buttonStation = image("station-button", 150, "buttonStation");
    leftColumn(*_buttonStation);
    _buttonStation->setY(_buttonEndless->y() + _buttonEndless->height() + toPx(50));
    add(_buttonStation);
    onEnded(_buttonStation, &Game::onStationButtonClick);

    _buttonArtifacts = image("artifacts-button", 150, "buttonArtifacts");
    rightColumn(*_buttonArtifacts);
    _buttonArtifacts->setY(_buttonStation->y());
    add(_buttonArtifacts);
    onEnded(_buttonArtifacts, &Game::onArtifactsButtonClick);

    _buttonRanking = image("ranking-button", 150, "buttonRanking");
    leftColumn(*_buttonRanking);
    _buttonRanking->setY(_buttonStation->y() + _buttonStation->height() + toPx(50));
    add(_buttonRanking);
    onEnded(_buttonRanking, &Game::onRankingButtonClick);

    _buttonPVP = image("pvp-button", 150, "buttonPVP");
    rightColumn(*_buttonPVP);
    _buttonPVP->setY(_buttonRanking->y());
    add(_buttonPVP);
    onEnded(_buttonPVP, &Game::onPVPbuttonClick);

    _buyButton = image("buy-button", 150, "buyButton");
    _buyButton->setX(W - _buyButton->width());
    _buyButton->setY(toPx(450));
    add(_buyButton);
    onEnded(_buyButton, &Game::onBuyChest);

    _chestIcon = image("silver-chest-close", 150, "chestIcon");
    _chestIcon->setX(_buyButton->x() - _chestIcon->width());
    _chestIcon->setY(_buyButton->y());
    add(_chestIcon);
    onEnded(_chestIcon, &Game::onBuyChest);

    _chestPriceText = std::make_shared<engine::TextField>(toPx(200), toPx(100), std::to_string(CHEST_PRICE),
                                                          "Minecraftia", toPx(48), 0xFFFFFF);
    _chestPriceText->setX(_buyButton->x());
    _chestPriceText->setY(_buyButton->y() + _buyButton->height());
    _chestPriceText->setTouchable(false);
    _chestPriceText->setName("chestPriceText");
    add(_chestPriceText);

    _smallCoin = image("coin-1", 60, "smallCoin");
    _smallCoin->setX(_chestPriceText->x() - toPx(40));
    _smallCoin->setY(_chestPriceText->y() + toPx(20));
    _smallCoin->setTouchable(false);
    add(_smallCoin);

    const std::string ship = SOM::get_current_ship();
    // Any value other than SHIP_1 and SHIP_3 shows ship-2, so an unknown or empty name still gets
    // a picture.
    const std::string shipTexture = ship == "SHIP_1" ? "ship-1" : ship == "SHIP_3" ? "ship-3" : "ship-2";
    _currentShip = image(shipTexture, 300, "currentShip");
    centre(*_currentShip);
    _currentShip->setY(toPx(90));
    add(_currentShip);
    onEnded(_currentShip, &Game::onShipsButtonClick);

    engine::Juggler* juggler = rootJuggler();
    // The hand points at the station button only between the two tutorial steps: after step 2 has
    // been seen and until step 3 has.
    if (SOM::is_htp_first_chest_first_card_step_2_viewed() &&
        !SOM::is_htp_first_chest_first_card_step_3_viewed()) {
        auto hand = ScreenKit::pointingHand();
        hand->setX(_buttonStation->x() + _buttonStation->width() / 2 + toPx(100));
        hand->setY(_buttonStation->y() - toPx(250));
        add(hand);
        if (juggler) {
            auto swing = engine::makeTween(hand, 0.5);
            // The target is taken from the hand's present x, so the hand must be placed before the
            // tween is made. It swings 40 units to the left and back.
            swing->animate(engine::TweenProperty::X, hand->x() - toPx(40));
            swing->setRepeatCount(0);
            swing->setReverse(true);
            juggler->add(swing);
        }
    }

    platform::AdNetwork* ads = services().ads;
    // The chest video is offered only when an ad is loaded, the intro has been played and no chest
    // video was started at the current run count. A player who started one at run count 7 sees the
    // button again once the count changes.
    if (ads && ads->isSupported() && ads->isRewardedVideoReady() &&
        ML::chestRewardedVideoWasViewedAt != SOM::getRunCount() && introPlayed) {
        // The handle is kept because the listener must be removed later; 0 means none. The
        // game-over screen listens to the same event and neither listener looks at the string, so
        // one left behind would also answer to the other screen's video.
        _rewardListener = ads->rewarded.add([this](const std::string&) { onRewardChestReceived(); });
        _buttonPlayRewardedVideoChest =
            image("award-chest-from-rewarded-video-button", 350, "buttonPlayRewardedVideoChest");
        // Starts just outside the left edge; the tween brings it to x 0 after a random wait of 0.5
        // to 3 seconds.
        _buttonPlayRewardedVideoChest->setX(-_buttonPlayRewardedVideoChest->width());
        _buttonPlayRewardedVideoChest->setY(toPx(450));
        add(_buttonPlayRewardedVideoChest);
        onEnded(_buttonPlayRewardedVideoChest, &Game::onPlayChestRewardedVideo);
        if (juggler) {
            auto slide = engine::makeTween(_buttonPlayRewardedVideoChest, 1.0);
            slide->animate(engine::TweenProperty::X, 0.f);
            slide->setDelay(platform::Random::game().floatRange(0.5, 3.0));
            juggler->add(slide);
        }
    }
}

void Game::garbageMainMenu() {
    // Drop the listener first, so that a reward arriving after the menu is gone can't award a
    // chest from here.
    if (_rewardListener) {
        if (platform::AdNetwork* ads = services().ads)
            ads->rewarded.remove(_rewardListener);
        _rewardListener = 0;
    }
    engine::Juggler* juggler = rootJuggler();
    for (auto& d : _menuObjects) {
        if (juggler)
            juggler->removeTweens(d.get()); // the hand's swing and the video button's slide
        d->removeFromParent(true);
        // The vector still holds the object when it is handed over, so it is alive through the
        // whole loop body.
        releaseLater(d);
    }
    _menuObjects.clear();
    _playQuad.reset();
    _optionControlQuad.reset();
    _control1.reset();
    _control2.reset();
    _control3.reset();
    _chestPriceText.reset();
    // The handles are further owners besides the vector, so clearing the vector alone would keep
    // the objects alive. An empty video button handle is also what onRewardChestReceived tests
    // for.
    for (auto* img : {&_joystickIcon, &_buttonPlay2, &_playArrow, &_buttonCampaign, &_buttonEndless,
                      &_buttonStation, &_buttonArtifacts, &_buttonRanking, &_buttonPVP, &_buyButton,
                      &_chestIcon, &_smallCoin, &_currentShip, &_buttonPlayRewardedVideoChest})
        img->reset();
}

void Game::showCaptionOf(const std::string& scheme) {
    _control1->setVisible(scheme == ML::CONTROL_TILT);
    _control2->setVisible(scheme == ML::CONTROL_JOYSTICK);
    // The finger caption doubles as the fallback for an unknown scheme, so one caption is shown
    // whatever was saved.
    _control3->setVisible(scheme != ML::CONTROL_TILT && scheme != ML::CONTROL_JOYSTICK);
}

void Game::onPlayButtonClick() {
    setState(SOM::isIntroPlayed() ? ML::APP_STATE_SPACEMAP : ML::APP_STATE_INTRO);
}

// Steps through tilt, joystick, finger and back to tilt. An unknown saved scheme counts as finger,
// in line with showCaptionOf, and so moves on to tilt.
void Game::onOptionControlClick() {
    const std::string scheme = SOM::getOptionControl();
    const std::string next = scheme == ML::CONTROL_TILT       ? ML::CONTROL_JOYSTICK
                             : scheme == ML::CONTROL_JOYSTICK ? ML::CONTROL_FINGER
                                                              : ML::CONTROL_TILT;
    showCaptionOf(next);
    SOM::setOptionControl(next);
    // Runs after the new scheme has been saved, because the call is given no scheme of its own.
    controlsUpdateAfterOptionControlChange();
}

void Game::onEndlessButtonClick() {
    setState(ML::APP_STATE_ENDLESS);
}
void Game::onStationButtonClick() {
    setState(ML::APP_STATE_STATION);
}
void Game::onArtifactsButtonClick() {
    setState(ML::APP_STATE_ARTIFACTS);
}
void Game::onShipsButtonClick() {
    setState(ML::APP_STATE_SHIPS);
}

// Rankings need a signed-in games service; without one the player gets the profile notice and
// stays in the menu.
void Game::onRankingButtonClick() {
    if (services().signedInGames())
        setState(ML::APP_STATE_RANKINGS);
    else
        notifySetProfile();
}

void Game::onPVPbuttonClick() {
    notifyPvpNotAvailable();
}

void Game::onBuyChest() {
    // Holding exactly the price is enough and leaves 0. A refused purchase changes nothing.
    if (SOM::get_coins() < CHEST_PRICE) {
        playSound("warning_alert_01");
        return;
    }
    // The coins live in two places, the run's copy and the saved wallet, and both must drop by the
    // same amount. The counter is refreshed after that, and the chest is given last.
    ML::coins -= CHEST_PRICE;
    SOM::update_coins(-CHEST_PRICE);
    counterUpdate(Widget::Coins);
    playSound("coin_magic_04");
    awardSilverChest();
}

void Game::onPlayChestRewardedVideo() {
    if (platform::AdNetwork* ads = services().ads)
        ads->showRewardedVideo();
    // Recorded when the video is started, not when the reward comes, so a video closed early also
    // uses up the offer for this run count.
    ML::chestRewardedVideoWasViewedAt = SOM::getRunCount();
}

void Game::onRewardChestReceived() {
    if (platform::AdNetwork* ads = services().ads) {
        // One reward per listener: it is removed before the chest is given, and the next ad is
        // requested straight away.
        ads->rewarded.remove(_rewardListener);
        ads->load(services().settingOrEmpty("AD_REWARDED_CHEST_UNIT", "Game"));
    }
    _rewardListener = 0;
    // The menu stays open after the reward, so the used button is hidden rather than destroyed;
    // garbageMainMenu still releases it.
    if (_buttonPlayRewardedVideoChest)
        _buttonPlayRewardedVideoChest->setVisible(false);
    awardSilverChest();
}

// Shared by the coin purchase and the rewarded video. Payment is the caller's job, and neither
// path leaves the menu.
void Game::awardSilverChest() {
    // The notice only shows; the chest itself is saved here, then the chest row is rebuilt.
    notifySilverChest();
    SOM::award_new_chest("silver", true);
    chestSetToMainMenu();
}
