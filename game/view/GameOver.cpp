/*
 * Ends a run: it lays out the result when first put on the stage, records the score, and then
 * waits for one choice that leaves through Game::setState. The layout runs downwards through a
 * single y, which the build methods advance by what they placed. A continue pays with coins or a
 * video and keeps the run's values, while the other exits clear them through reset. All exits
 * share _leaving: the first accepted choice raises it and everything later returns early. The
 * reward listener must be dropped on every way out, so the reward itself, garbage and the
 * destructor each do it.
 */
#include "game/view/GameOver.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"

#include <algorithm>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}

platform::AdNetwork* ads() {
    return Game::services().supportedAds();
}

platform::GamesService* signedInService() {
    return Game::services().signedInGames();
}

std::string setting(const char* name) {
    return Game::services().settingOrEmpty(name, "GameOver");
}

// The neighbours this screen drives (each handle may be empty in tests).
void gear(bool resume) {
    if (Game::CONTROL) {
        if (resume)
            Game::CONTROL->resumeGearDelays();
        else
            Game::CONTROL->pauseGearDelays();
    }
}

void resetGear() {
    if (Game::CONTROL)
        Game::CONTROL->resetGear();
}

enum class Counter { Coins, Lives, Crystals, Score };
// updateValue takes no argument, so change the model first and redraw afterwards, as the callers
// here do.
void redraw(Counter c) {
    switch (c) {
    case Counter::Coins:
        if (Game::COINS_COUNTER)
            Game::COINS_COUNTER->updateValue();
        break;
    case Counter::Lives:
        if (Game::SHIPS_COUNTER)
            Game::SHIPS_COUNTER->updateValue();
        break;
    case Counter::Crystals:
        if (Game::CRYSTALS_COUNTER)
            Game::CRYSTALS_COUNTER->updateValue();
        break;
    case Counter::Score:
        if (Game::SCORE_COUNTER)
            Game::SCORE_COUNTER->updateValue();
        break;
    }
}

// The box is one and a half times the font size high, so size 68 gets 102 units.
std::shared_ptr<engine::TextField> heading(const std::string& text, double size, std::uint32_t color) {
    auto field = std::make_shared<engine::TextField>(screenW(), toPx(size * 1.5), text, "Minecraftia",
                                                     toPx(size), color);
    field->setTouchable(false);
    return field;
}

void centreX(engine::DisplayObject& node) {
    node.setX((screenW() - node.width()) / 2);
}

} // namespace

// The order of the tests is the rule: a continued run gets no offer however many coins there are.
// Otherwise 50 coins give the coin offer, while 49 give the video if one is ready and a request
// for one if not.
GameOver::Offer GameOver::chooseOffer(bool isContinued, int coins, bool videoReady) {
    if (isContinued)
        return Offer::AlreadyContinued;
    if (coins >= COINS_CONTINUE_VALUE)
        return Offer::CoinsAndMaybeVideo;
    return videoReady ? Offer::VideoOnly : Offer::NoneLoadVideo;
}

// 1234 becomes 001234, 1234567 stays as it is and -5 becomes 000000.
std::string GameOver::formatScore(std::int64_t score) {
    std::string digits = std::to_string(std::max<std::int64_t>(score, 0));
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return digits;
}

// With 80 coins in the run's copy and 30 saved, this gives 30, so a continue for 50 is not
// offered.
int GameOver::payableCoins() {
    return std::min(ML::coins, static_cast<int>(SOM::get_coins()));
}

GameOver::GameOver() {
    setName("GameOver");
    // Building waits for the stage because buildOffers needs weak_from_this, which is still empty
    // inside a constructor. The _built flag stops a second set of children if the screen is added
    // again.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
}

GameOver::~GameOver() {
    leaveRewardEvent();
}

// Returns the button scaled but not placed, since callers need its final width to position it.
// Unlike the menu's onEnded it plays no sound; the handlers do so once they have checked _leaving.
std::shared_ptr<engine::Image> GameOver::addButton(const std::string& texture, double heightUnits,
                                                   void (GameOver::*handler)()) {
    auto button = imageByName(texture);
    MathUtils::scaleProportionalByHeight(*button, ML::scaleValue(heightUnits));
    engine::DisplayObject* raw = button.get();
    button->addEventListener(engine::TouchEvent::TOUCH, [this, raw, handler](engine::Event& event) {
        if (static_cast<engine::TouchEvent&>(event).getTouch(raw, engine::TouchPhase::Ended))
            (this->*handler)();
    });
    addChild(button);
    return button;
}

void GameOver::build() {
    _built = true;
    // Gear delays stand still while the screen is open. continueRun resumes them; the other exits
    // reset the gear instead.
    gear(false);
    auto& am = *AssetModel::aManager;
    float y = toPx(380);

    auto title = std::make_shared<engine::Image>(am.getTexture("label-game-over"));
    MathUtils::scaleProportionalByHeight(*title, ML::scaleValue(50));
    centreX(*title);
    title->setY(y);
    title->setTouchable(false);
    addChild(title);
    y += title->height() + toPx(60);

    auto label = std::make_shared<engine::Image>(am.getTexture("label-score"));
    MathUtils::scaleProportionalByHeight(*label, ML::scaleValue(50));
    centreX(*label);
    label->setY(y);
    label->setTouchable(false);
    addChild(label);
    y += label->height() + toPx(20);

    // The digits start at the label's left edge rather than being centred, and the field takes the
    // rest of the width.
    auto score = std::make_shared<engine::TextField>(
        screenW() - label->x(), toPx(100), formatScore(ML::score), "_Minecraftia", toPx(72), 0xFF0000);
    score->setName("scoreText");
    score->setHAlign(engine::HAlign::Left);
    score->setX(label->x());
    score->setY(y);
    score->setTouchable(false);
    addChild(score);
    y += toPx(160);

    // Both calls move y on. With no offers the first leaves it unchanged, so the play and skip
    // buttons move up.
    buildOffers(y);
    buildPlayButton(y);
    // Must run before a button can be tapped, because reset clears both the score and the flags
    // that tell endless from campaign.
    submitAndKeepBest();

    auto skip = addButton("skip-button", 150, &GameOver::onSkip);
    centreX(*skip);
    skip->setY(y + toPx(60));
}

void GameOver::buildOffers(float& y) {
    platform::AdNetwork* network = ads();
    // Asked once and used for both the choice and the video row, so the two can't disagree if an
    // ad becomes ready in between.
    const bool videoReady = network && network->isRewardedVideoReady();
    _offer = chooseOffer(ML::isContinued, payableCoins(), videoReady);
    if (_offer == Offer::AlreadyContinued)
        return;
    if (_offer == Offer::NoneLoadVideo) {
        // Nothing to offer now: ask for a video so that the next game over may have one.
        if (network)
            network->load(setting("AD_REWARDED_CONTINUE_UNIT"));
        return;
    }
    auto continueText = heading("CONTINUE?", 68, 0xFFFFFF);
    continueText->setY(y);
    addChild(continueText);
    y += toPx(140);

    // Lays out one centred row of label, optional icon and button, then moves y down by 190: 150
    // for the row and 40 of space. With both rows, the heading and the separator, the offers take
    // 140 + 190 + 190 + 80 = 600 units.
    auto offerRow = [&](const std::string& text, const char* icon, void (GameOver::*handler)(),
                        const char* name) {
        auto label = std::make_shared<engine::TextField>(toPx(500), toPx(150), text, "Minecraftia", toPx(58),
                                                         0xFBD705);
        label->setHAlign(engine::HAlign::Right);
        label->setTouchable(false);
        auto button = addButton("save-world-button", 150, handler);
        button->setName(name);
        std::shared_ptr<engine::Image> picture;
        if (icon) {
            picture = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(icon));
            MathUtils::scaleProportionalByHeight(*picture, ML::scaleValue(110));
            picture->setTouchable(false);
        }
        const float gap = toPx(30);
        // The icon brings its own gap, so a row without one closes up and is still centred.
        const float total = label->width() + gap + (picture ? picture->width() + gap : 0.f) + button->width();
        float x = (screenW() - total) / 2;
        label->setX(x);
        label->setY(y);
        addChild(label);
        x += label->width() + gap;
        if (picture) {
            picture->setX(x);
            picture->setY(y + (toPx(150) - picture->height()) / 2);
            addChild(picture);
            x += picture->width() + gap;
        }
        button->setX(x);
        button->setY(y);
        y += toPx(190);
    };
    if (_offer == Offer::CoinsAndMaybeVideo)
        offerRow(std::to_string(COINS_CONTINUE_VALUE), "coin-1", &GameOver::onContinueByCoins,
                 "continueCoins");
    if (videoReady) {
        _videoOffered = true;
        // A weak owner, so the listener doesn't keep the screen alive.
        std::weak_ptr<const void> owner = weak_from_this();
        _rewardListener = network->rewarded.add([this](const std::string&) { onRewardReceived(); }, owner);
        offerRow("SHORT VIDEO", nullptr, &GameOver::onContinueByVideo, "continueVideo");
    }
    auto separator = std::make_shared<engine::Quad>(screenW(), toPx(2), 0xFFFFFF);
    separator->setY(y + toPx(20));
    separator->setTouchable(false);
    addChild(separator);
    y += toPx(80);
}

void GameOver::buildPlayButton(float& y) {
    auto again = heading("AGAIN?", 68, 0xFFFFFF);
    again->setY(y);
    addChild(again);
    y += toPx(130);
    // Campaign wins if both flags are set, and it is also the case when neither is.
    // submitAndKeepBest uses the same test; change both together, or a run would be scored in one
    // mode and replayed in the other.
    const bool endless = ML::updateFromEndless && !ML::updateFromCampaign;
    auto play =
        addButton("pixel-button", 300, endless ? &GameOver::onPlayAgainEndless : &GameOver::onPlayAgain);
    centreX(*play);
    play->setY(y);
    auto arrow = std::make_shared<engine::Image>(AssetModel::aManager->getTexture("play-arrow"));
    MathUtils::scaleProportionalByHeight(*arrow, ML::scaleValue(60));
    arrow->setAlpha(0.6f);
    arrow->setTouchable(false);
    arrow->setX(play->x() + (play->width() - arrow->width()) / 2);
    arrow->setY(play->y() + (play->height() - arrow->height()) / 2);
    addChild(arrow);
    y += play->height();
}

void GameOver::submitAndKeepBest() {
    const bool endless = ML::updateFromEndless && !ML::updateFromCampaign;
    // Only the leaderboard needs a signed-in player; the saved scores are updated either way.
    if (platform::GamesService* gs = signedInService())
        gs->submitScore(setting(endless ? "LEADERBOARD_ENDLESS" : "LEADERBOARD_CAMPAIGN"), ML::score);
    if (endless)
        SOM::updateScoreEndless(ML::score);
    else
        SOM::updateScore(ML::score);
}

// ---- Continues

void GameOver::onContinueByCoins() {
    if (_leaving)
        return;
    AssetModel::aManager->playSound("click");
    // Both the run's copy and the saved wallet must hold the price: never take coins that are not there.
    if (ML::isContinued || payableCoins() < COINS_CONTINUE_VALUE)
        return;
    // Raised only once payment is certain, so a refused tap leaves the other buttons working.
    _leaving = true;
    ML::isContinued = true;
    // Both coin stores drop together: 80 becomes 30 in each. The added life is what the run goes
    // on with.
    ML::coins -= COINS_CONTINUE_VALUE;
    SOM::update_coins(-COINS_CONTINUE_VALUE);
    redraw(Counter::Coins);
    ML::lives += 1;
    redraw(Counter::Lives);
    continueRun();
}

void GameOver::onContinueByVideo() {
    // _leaving stays false here, because a video may end without a reward and the player must
    // still be able to choose something else.
    if (_leaving)
        return;
    AssetModel::aManager->playSound("click");
    if (platform::AdNetwork* network = ads())
        network->showRewardedVideo();
}

void GameOver::onRewardReceived() {
    // A reward that arrives after another exit was taken is ignored, and a second one can't add
    // another life.
    if (_leaving || _rewardPending)
        return;
    // Stop listening before the next video is requested and the life is given.
    leaveRewardEvent();
    if (platform::AdNetwork* network = ads())
        network->load(setting("AD_REWARDED_CONTINUE_UNIT"));
    _rewardPending = true;
    _leaving = true;
    ML::isContinued = true;
    ML::lives += 1;
    redraw(Counter::Lives);
    // The return waits 0.1 seconds on the juggler, where garbage can cancel it. Without a juggler
    // it happens at once.
    if (engine::Juggler* j = rootJuggler())
        j->delayCall([this] { continueRun(); }, 0.1, weak_from_this());
    else
        continueRun();
}

void GameOver::continueRun() {
    ML::isGameOver = false;
    gear(true);
    ML::fromShop = true;
    // currentPlanet is the state name that Game::runRow stored on entry. Endless stores its own
    // name there too, so one line returns to either mode.
    Game::setState(ML::currentPlanet);
}

// ---- Ending the run

void GameOver::onPlayAgain() {
    if (_leaving)
        return;
    _leaving = true;
    AssetModel::aManager->playSound("click");
    reset();
    Game::setState(ML::APP_STATE_SPACEMAP);
}

void GameOver::onPlayAgainEndless() {
    if (_leaving)
        return;
    // The target state is fixed by the handler chosen in buildPlayButton; by the time setState
    // runs, reset has already cleared updateFromEndless.
    _leaving = true;
    AssetModel::aManager->playSound("click");
    reset();
    Game::setState(ML::APP_STATE_ENDLESS);
}

void GameOver::onSkip() {
    if (_leaving)
        return;
    _leaving = true;
    AssetModel::aManager->playSound("click");
    reset();
    Game::setState(ML::APP_STATE_MAIN_MENU);
}

// Clears what belongs to the run and leaves coins and lives alone. The two counters are redrawn
// last, once their values are zero.
void GameOver::reset() {
    resetGear();
    ML::currentBullet = ML::SHIP_BULLET;
    ML::upgrade_AUTOFIRE = ML::upgrade_LIFE = ML::upgrade_DOUBLEFIRE = false;
    ML::upgrade_TRIPLEFIRE = ML::upgrade_QUADFIRE = false;
    ML::rampageCount = 0;
    ML::isRepeat = ML::isContinued = ML::updateFromEndless = ML::updateFromCampaign = false;
    ML::score = ML::repeatCount = ML::mothershipsCounter = ML::crystals = ML::killedEnemiesCount = 0;
    ML::fromSpaceMap = ML::isJackpot = false;
    ML::jackpot_seconds = ML::bonusScoreCount = ML::bombs = 0;
    ML::bonus3000 = ML::bonus7000 = ML::bonus12000 = ML::bonus18000 = ML::bonus30000 = ML::bonus60000 = false;
    ML::isGameOver = false;
    redraw(Counter::Crystals);
    redraw(Counter::Score);
}

void GameOver::leaveRewardEvent() {
    // Safe to repeat: after the first call the handle is 0 and the rest is skipped.
    if (!_rewardListener)
        return;
    if (platform::AdNetwork* network = Game::services().ads)
        network->rewarded.remove(_rewardListener);
    _rewardListener = 0;
}

void GameOver::garbage() {
    leaveRewardEvent();
    // Raised so that a handler still called during teardown does nothing.
    _leaving = true;
    if (engine::Juggler* j = rootJuggler())
        j->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this));
    removeChildren(0, -1, true);
    removeFromParent(true);
}
