/*
 * Plays the game as one turn per tap. A tap sets the ship's side, then next() refills the row
 * queue if needed, feeds the countdown, shifts the rows down, adds one on top and tests the row
 * now level with the ship. A safe turn goes on to checkBonus(); a crash goes to initGameOver(),
 * which waits before gameOver(), while a time-out ends the game at once. The gauge's width tween
 * is also the clock. The rows come from shared pools that outlive the game, so garbageGame() has
 * to hand them back.
 */
#include "game/view/game/asteroids/Asteroids.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ClassSchedulers.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/asteroids/RowGenerator.h"
#include "game/view/game/asteroids/Slot.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

using ML = ModelLocator;

const std::shared_ptr<engine::Juggler> Asteroids::ASTEROIDS_JUGGLER =
    ClassSchedulers::make("Asteroids::ASTEROIDS_JUGGLER");

namespace {
constexpr double CRASH_ROUTING_DELAY = 3.0;
// Safe moves between crystals; with LAST_CRYSTAL at 400, one game pays at most 40 of them.
constexpr int CRYSTAL_STEP = 10;
constexpr int LAST_CRYSTAL = 400;
constexpr int CHEST_POINTS = 50;
constexpr int CRYSTAL_SCORE = 100;
const std::string LEFT = "left";
const std::string RIGHT = "right";
} // namespace

Asteroids::Asteroids()
    : ABonusGame({"Steer clear of asteroids by choosing empty spaces", 214000, 5, "ACHIEVEMENT_ASTEROIDS"},
                 ASTEROIDS_JUGGLER) {
    setName("Asteroids");
}

// Children are drawn in the order they are added: the rows pass over the ship, the explosion
// covers both, and the touch halves come last, on top of everything. Heights are whole pixels, so
// a screen 1083 high gives rows of 216 and puts the ship at 648.
void Asteroids::buildIntro() {
    SLOT_HEIGHT = static_cast<int>(std::floor(H() / 5.0));
    const float SH = static_cast<float>(SLOT_HEIGHT);
    addTapHints();

    const std::string ship = SharedObjectModel::get_current_ship();
    _ship = imageByName(ship == Ship::SHIP_1 ? "ship-1" : ship == Ship::SHIP_2 ? "ship-2" : "ship-3");
    MathUtils::scaleProportionalByHeight(*_ship, SH);
    _ship->setX((W() - _ship->width()) / 2);
    _ship->setY(3 * SH);
    _ship->setTouchable(false);
    addChild(_ship);

    wrapperBottom = std::make_shared<engine::Sprite>();
    wrapperBottom->setName("wrapperBottom");
    wrapperBottom->setTouchable(false);
    addChild(wrapperBottom);

    _pointsText = bigText("0");
    _pointsText->setName("pointsText");
    addChild(_pointsText);

    _crystal = makeCrystal(600);
    addChild(_crystal);

    for (auto* bar : {&_track, &_gauge}) {
        *bar =
            std::make_shared<engine::Quad>(W() - toPx(500), toPx(20), bar == &_track ? 0x3B4554 : 0x78FF00);
        (*bar)->setX((W() - (*bar)->width()) / 2);
        (*bar)->setY(toPx(500));
        (*bar)->setTouchable(false);
        addChild(*bar);
    }
    _track->setName("timeTrack");
    _gauge->setName("timeGauge");
    // Halved only after both bars were centred at full width, so their left edges line up and the
    // game starts with room for moves to refill the gauge.
    _gauge->setWidth(_track->width() / 2);

    _explosion =
        std::make_shared<engine::MovieClip>(AssetModel::aManager->getTextures("explosion/Explosion"), 20.f);
    _explosion->setName("shipExplosion");
    _explosion->setLoop(false);
    _explosion->setWidth(2 * SH);
    _explosion->setHeight(2 * SH);
    _explosion->setVisible(false);
    _explosion->setTouchable(false);
    addChild(_explosion);

    _slots = generateSlots();
    layoutStart();

    _leftQuad = touchQuad(0, W() / 2, [this] { onLeftQuadTouch(); });
    _leftQuad->setName("leftQuad");
    _rightQuad = touchQuad(W() / 2, W() / 2, [this] { onRightQuadTouch(); });
    _rightQuad->setName("rightQuad");
    // The halves ignore taps until start(), so no move can happen while the intro is up.
    for (auto& half : {_leftQuad, _rightQuad}) {
        half->setTouchable(false);
        addChild(half);
    }
}

// Turns the generated kinds into pooled rows. next() takes them from the back, so index 49 is
// played first and a pair's second row appears before its first.
std::vector<std::shared_ptr<asteroids::Slot>> Asteroids::generateSlots() {
    std::vector<std::shared_ptr<asteroids::Slot>> batch;
    for (int kind : asteroids::RowGenerator::kinds(platform::Random::game()))
        batch.push_back(kind == 1   ? AssetModel::get_slot_1()
                        : kind == 2 ? AssetModel::get_slot_2()
                                    : AssetModel::get_slot_0());
    return batch;
}

// From the top: left meteorite, right meteorite, three empty rows. The first tap therefore brings
// an empty row to the ship, the second is survived on the left and the third on the right. Each
// row is placed after unfreeze(), which resets its position to 0.
void Asteroids::layoutStart() {
    const std::shared_ptr<asteroids::Slot> rows[] = {AssetModel::get_slot_1(), AssetModel::get_slot_2(),
                                                     AssetModel::get_slot_0(), AssetModel::get_slot_0(),
                                                     AssetModel::get_slot_0()};
    for (int i = 0; i < 5; ++i) {
        rows[i]->unfreeze();
        rows[i]->setY(static_cast<float>(i * SLOT_HEIGHT));
        wrapperBottom->addChild(rows[i]);
    }
}

void Asteroids::start() {
    removeIntro();
    _leftQuad->setTouchable(true);
    _rightQuad->setTouchable(true);
}

void Asteroids::onLeftQuadTouch() {
    if (!_isGameOver)
        moveLeft();
}

void Asteroids::onRightQuadTouch() {
    if (!_isGameOver)
        moveRight();
}

// The side must be set before next(), which compares it with the row arriving at the ship.
void Asteroids::moveLeft() {
    _currentSide = LEFT;
    _ship->setX(toPx(130));
    next();
}

void Asteroids::moveRight() {
    _currentSide = RIGHT;
    _ship->setX(W() - toPx(130) - _ship->width());
    next();
}

void Asteroids::next() {
    if (_isGameOver)
        return;
    // A batch is consumed from its end and never shows its index 0.
    if (_slots.size() <= 1)
        _slots = generateSlots();
    if (_firstPress) {
        _firstPress = false;
        initTime(FIRST_TIME);
    } else {
        addTime(MOVE_TIME);
    }
    playSound("bulletwhiz21_48k", 0.5f);

    const int SH = SLOT_HEIGHT;
    // A snapshot of the rows is needed because freeze() takes a row out of wrapperBottom, which
    // would upset a loop over its children. It also keeps the incoming row out of the shift.
    std::vector<std::shared_ptr<asteroids::Slot>> onScreen;
    for (int i = 0; i < wrapperBottom->numChildren(); ++i)
        if (auto row = std::dynamic_pointer_cast<asteroids::Slot>(wrapperBottom->getChildAt(i)))
            onScreen.push_back(std::move(row));
    for (auto& row : onScreen)
        row->setY(row->y() + static_cast<float>(SH));
    auto incoming = std::move(_slots.back());
    _slots.pop_back();
    // unfreeze() puts the row at y 0, the place the shift has just vacated. It reaches the ship
    // three taps later.
    incoming->unfreeze();
    wrapperBottom->addChild(incoming);
    for (auto& row : onScreen)
        if (std::lround(row->y()) >= 5L * SH)
            row->freeze();

    auto shipRow = rowAt(3);
    // A row holds at most one meteorite, so one side is always free. A crash returns before the
    // point is counted.
    const bool crash = shipRow && ((shipRow->id == 1 && _currentSide == LEFT) ||
                                   (shipRow->id == 2 && _currentSide == RIGHT));
    if (crash) {
        shipRow->freeze();
        initGameOver();
        return;
    }
    ++_score;
    _pointsText->setText(std::to_string(_score));
    checkBonus();
}

std::shared_ptr<asteroids::Slot> Asteroids::rowAt(int row) const {
    if (!wrapperBottom)
        return nullptr;
    for (int i = 0; i < wrapperBottom->numChildren(); ++i) {
        auto slot = std::dynamic_pointer_cast<asteroids::Slot>(wrapperBottom->getChildAt(i));
        if (slot && std::lround(slot->y()) == static_cast<long>(row) * SLOT_HEIGHT)
            return slot;
    }
    return nullptr;
}

// Shrinks the gauge from its present width to 0; completion of this tween is the time-out.
void Asteroids::countdown(double seconds) {
    _timeTween = tween(_gauge, seconds);
    _timeTween->animate(engine::TweenProperty::Width, 0.f).onComplete([this] { onTimeOut(); });
}

void Asteroids::initTime(double seconds) {
    countdown(seconds);
}

// The old tween must go before a new one starts, or it would keep pulling the width and still fire
// its time-out. With a full width of 1000, a gauge at 300 and 2.0 s left become 350 and 2.2 s; the
// width never exceeds full.
void Asteroids::addTime(double seconds) {
    const double left = timeLeft();
    juggler().removeTweens(_gauge.get());
    const float full = gaugeFullWidth();
    if (_gauge->width() < full)
        _gauge->setWidth(std::min(_gauge->width() + static_cast<float>(MOVE_GAUGE) * full, full));
    countdown(left + seconds);
}

double Asteroids::timeLeft() const {
    if (!_timeTween || _timeTween->isComplete())
        return 0.0;
    return std::max(0.0, _timeTween->totalTime() - _timeTween->currentTime());
}

float Asteroids::gaugeWidth() const {
    return _gauge ? _gauge->width() : 0.f;
}
float Asteroids::gaugeFullWidth() const {
    return _track ? _track->width() : 0.f;
}

// Pays at 10, 20 and so on up to 400 safe moves. ML::score is the run's score, separate from the
// points counted here. The move that makes 50 also brings the achievement and the chest.
void Asteroids::checkBonus() {
    if (_score < CRYSTAL_STEP || _score > LAST_CRYSTAL || _score % CRYSTAL_STEP != 0)
        return;
    ML::score += CRYSTAL_SCORE;
    if (Game::SCORE_COUNTER)
        Game::SCORE_COUNTER->updateValue();
    if (_score == CHEST_POINTS)
        unlockAchievement();
    giveCrystal();
    if (_score == CHEST_POINTS)
        awardChest();
}

void Asteroids::initGameOver() {
    _isGameOver = true;
    // Stops the clock, so that a time-out cannot also end the game during the delay before
    // gameOver().
    if (_timeTween)
        juggler().remove(_timeTween.get());
    juggler().removeTweens(_gauge.get());
    _explosion->setX(_ship->x() + _ship->width() / 2 - _explosion->width() / 2);
    _explosion->setY(_ship->y() + _ship->height() / 2 - _explosion->height() / 2);
    _explosion->setVisible(true);
    _explosion->setCurrentFrame(0);
    _explosion->play();
    juggler().add(_explosion);
    _ship->setVisible(false);
    playSound("ship-explosion");
    delay([this] { gameOver(); }, CRASH_ROUTING_DELAY, "gameOver");
}

void Asteroids::onTimeOut() {
    playSound("melodic_lose_01");
    gameOver();
}

void Asteroids::gameOver() {
    endRouting(true);
}

// The juggler is static and outlasts this game, so the countdown and the explosion are taken off
// it here. The null checks cover a game whose intro was never built.
void Asteroids::garbageGame() {
    if (_timeTween)
        juggler().remove(_timeTween.get());
    if (_explosion)
        juggler().remove(_explosion.get());
    // The rows go back to their pools parked; they must leave the container before it is disposed.
    AssetModel::freezeAllSlots();
    if (wrapperBottom)
        wrapperBottom->removeChildren();
    _slots.clear();
    _timeTween.reset();
}
