/*
 * Plays each board as one loop: deal fills the grid and starts the countdown, cards report taps to
 * onSlotOpen, and a pair reaches success after a short delay. The last pair of a board stops the
 * clock and gives the crystal, and hideCrystal then reads the pair count to deal the next board or
 * finish. The count must therefore survive until the next init function clears it. The cards run
 * on the same static scheduler that the constructor hands to the base class.
 */
#include "game/view/game/memory/Memory.h"

#include "game/model/ModelLocator.h"
#include "game/util/ClassSchedulers.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/memory/Slot.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "platform/ArrayUtil.h"
#include "platform/Random.h"

using ML = ModelLocator;

const std::shared_ptr<engine::Juggler> Memory::MEMORY_JUGGLER =
    ClassSchedulers::make("Memory::MEMORY_JUGGLER");

namespace {
// One row per face: the plain identifier and its underscore twin. Slot drops the underscore for
// its display name, so both entries of a row compare equal in onSlotOpen while staying distinct in
// _slotsIds.
const std::string* const FACES[9][2] = {
    {&Memory::ID_ZODIAC_1, &Memory::ID_ZODIAC_1_}, {&Memory::ID_ZODIAC_2, &Memory::ID_ZODIAC_2_},
    {&Memory::ID_ZODIAC_3, &Memory::ID_ZODIAC_3_}, {&Memory::ID_ZODIAC_4, &Memory::ID_ZODIAC_4_},
    {&Memory::ID_ZODIAC_5, &Memory::ID_ZODIAC_5_}, {&Memory::ID_ZODIAC_6, &Memory::ID_ZODIAC_6_},
    {&Memory::ID_ZODIAC_7, &Memory::ID_ZODIAC_7_}, {&Memory::ID_ZODIAC_8, &Memory::ID_ZODIAC_8_},
    {&Memory::ID_ZODIAC_9, &Memory::ID_ZODIAC_9_}};
} // namespace

Memory::Memory()
    : ABonusGame({"Find a pair and collect the bonus before the time runs out!", 131000, 100000,
                  "ACHIEVEMENT_MEMORY"},
                 MEMORY_JUGGLER) {
    setName("Memory");
}

// Boards 1, 2 and 3 hold 3, 6 and 9 pairs.
int Memory::pairsOf(int board) {
    return 3 * board;
}

void Memory::buildIntro() {
    for (auto* bar : {&_track, &_gauge}) {
        *bar =
            std::make_shared<engine::Quad>(W() - toPx(200), toPx(20), bar == &_track ? 0x3B4554 : 0x78FF00);
        (*bar)->setX((W() - (*bar)->width()) / 2);
        (*bar)->setY(H() / 2 + toPx(200));
        (*bar)->setTouchable(false);
        // The track goes in first, so the gauge of the same size covers it and uncovers it while
        // draining.
        addChild(*bar);
    }
    _track->setName("timeTrack");
    _gauge->setName("timeGauge");
    // The intro drains the gauge once, with nothing at its end.
    tween(_gauge, INTRO_SECONDS)->animate(engine::TweenProperty::Width, 0.f);

    _grid = std::make_shared<engine::Sprite>();
    _grid->setName("grid");
    addChild(_grid);

    _crystal = makeCrystal(-1);
    addChild(_crystal);
}

void Memory::start() {
    init_1();
}

void Memory::init_1() {
    removeIntro();
    deal(1);
}

void Memory::init_2() {
    _lastOpen.reset();
    _successCount = 0;
    deal(2);
}

void Memory::init_3() {
    _lastOpen.reset();
    _successCount = 0;
    deal(3);
}

void Memory::initTime(double seconds) {
    for (auto& bar : {_track, _gauge})
        bar->setY(H() - toPx(100));
    // Ends the intro's drain or the previous countdown; otherwise two tweens would drive the same
    // width.
    juggler().removeTweens(_gauge.get());
    _gauge->setWidth(gaugeFullWidth());
    tween(_gauge, seconds)->animate(engine::TweenProperty::Width, 0.f).onComplete([this] { gameOver(); });
}

void Memory::deal(int board) {
    initTime(BOARD_SECONDS[board - 1]);
    _slotsIds.clear();
    // Takes both cards of the first 3 * board faces. Board 2 uses faces 1 to 6, which makes 12
    // identifiers for 2 columns of 6.
    for (int face = 0; face < 3 * board; ++face) {
        _slotsIds.push_back(*FACES[face][0]);
        _slotsIds.push_back(*FACES[face][1]);
    }
    auto& random = platform::Random::game();
    for (int column = 0; column < board; ++column) {
        for (int row = 0; row < COLUMN_CARDS; ++row) {
            const std::string id =
                _slotsIds[static_cast<std::size_t>(random.intRange(0, int(_slotsIds.size()) - 1))];
            // Identifiers are unique, so removal by value takes out just the drawn card and the
            // list runs empty with the last cell.
            platform::ArrayUtil::removeValue(_slotsIds, id);
            auto card = std::make_shared<memory::Slot>(id);
            // Added before it is placed: a card builds its views on ADDED_TO_STAGE, and the width
            // and height used for its position come from them.
            _grid->addChild(card);
            card->setX(static_cast<float>(column) * card->width());
            card->setY(static_cast<float>(row) * card->height());
            _slots.push_back(std::move(card));
        }
    }
    // With the cards' pivots at 200 units these places centre every board on the screen.
    _grid->setX(board == 1 ? W() / 2 : W() / 2 - _grid->width() / 2 + toPx(200));
    _grid->setY(H() / 2 - _grid->height() / 2 + toPx(200));
}

void Memory::onSlotOpen(const std::shared_ptr<memory::Slot>& slot) {
    if (!slot || slot->isMatched || isEnded())
        return;
    auto last = _lastOpen;
    // Only the card opened last can be matched, and only while it is still open. Opening A, then
    // B, then A's twin makes no pair, because B is the last card by then; the twin becomes the new
    // last card.
    if (last && last != slot && !last->isMatched && last->name() == slot->name() && last->isOpen) {
        // Turns down any other card still showing. The pair is closed too, then marked and shown
        // at once, which works because openImmediately does not test isMatched.
        closeAllSlots();
        last->isMatched = slot->isMatched = true;
        last->openImmediately();
        slot->openImmediately();
        playSound("success_smooth_14");
        std::weak_ptr<memory::Slot> first = last, second = slot;
        delay(
            [this, first, second] {
                auto a = first.lock(), b = second.lock();
                if (a && b)
                    success(a, b);
            },
            SUCCESS_DELAY, "success");
        _lastOpen.reset();
        return;
    }
    slot->open();
    _lastOpen = slot;
}

void Memory::closeAllSlots() {
    for (auto& slot : _slots)
        if (!slot->isMatched)
            slot->close();
}

void Memory::success(const std::shared_ptr<memory::Slot>& first,
                     const std::shared_ptr<memory::Slot>& second) {
    ++_successCount;
    first->afterSuccess();
    second->afterSuccess();
    if (_successCount < pairsOf(_currentLevel))
        return;
    // Stops the countdown, so a board already won cannot time out while its crystal is shown.
    juggler().removeTweens(_gauge.get());
    if (_currentLevel < 3) {
        ++_currentLevel;
        giveCrystal();
        return;
    }
    unlockAchievement();
    ML::lives += 1;
    if (Game::SHIPS_COUNTER)
        Game::SHIPS_COUNTER->updateValue();
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_extra_live();
    playSound("probebot");
    giveCrystal();
    awardChest();
}

void Memory::giveCrystal() {
    // The whole board goes with its crystal, the pair just found included.
    releaseCards();
    ABonusGame::giveCrystal();
}

// Tests the largest count first, since 9 pairs also satisfy the lower limits. The count restarts
// on each board, so 3 leads to board 2, 6 to board 3 and 9 to the end.
void Memory::hideCrystal() {
    ABonusGame::hideCrystal();
    if (_successCount >= pairsOf(3))
        onComplete();
    else if (_successCount >= pairsOf(2))
        init_3();
    else if (_successCount >= pairsOf(1))
        init_2();
}

void Memory::gameOver() {
    stopMusic();
    endRouting(true);
}

void Memory::onComplete() {
    stopMusic();
    endRouting(false);
}

void Memory::releaseCards() {
    // Empties the member before the cards are torn down. The next deal appends to _slots and
    // measures the grid, so the old cards must be gone by then.
    auto cards = std::move(_slots);
    _slots.clear();
    for (auto& card : cards)
        card->garbage();
}

float Memory::gaugeWidth() const {
    return _gauge ? _gauge->width() : 0.f;
}
float Memory::gaugeFullWidth() const {
    return _track ? _track->width() : 0.f;
}
float Memory::timeBarTop() const {
    return _track ? _track->y() : 0.f;
}

void Memory::garbageGame() {
    releaseCards();
    _lastOpen.reset();
    _successCount = 0;
}
