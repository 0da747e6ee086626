/*
 * Forwards the play field's requests to the static handles of Game. Handles are read anew at each
 * call, so a stage or widget swapped in later is picked up at once. Notices and state changes are
 * recorded in one shared Calls before the neighbour is looked for, so the record is the same
 * whether or not it is there. Scores need both a signed-in service and a setting that gives the
 * leaderboard id.
 */
#include "game/view/game/PlayFieldLinks.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/Widget_NextRecord.h"
#include "game/view/game/stage/AStage.h"

#include "platform/GamesService.h"

// Made on first use and shared by all callers. Nothing here resets it, so counts add up until a
// caller writes through the reference.
PlayFieldLinks::Calls& PlayFieldLinks::calls() {
    static Calls c;
    return c;
}

std::shared_ptr<AStage> PlayFieldLinks::stage() {
    return Game::STAGE;
}
// The same object as stage(), converted to its PlayStage base; the conversion needs the full
// AStage type, and the result shares ownership.
std::shared_ptr<PlayStage> PlayFieldLinks::playStage() {
    return Game::STAGE;
}
void PlayFieldLinks::setStage(std::shared_ptr<AStage> stage) {
    Game::STAGE = std::move(stage);
}
std::shared_ptr<Control> PlayFieldLinks::control() {
    return Game::CONTROL;
}
std::shared_ptr<ScoreCounter> PlayFieldLinks::scoreCounter() {
    return Game::SCORE_COUNTER;
}
std::shared_ptr<ShipCounter> PlayFieldLinks::shipsCounter() {
    return Game::SHIPS_COUNTER;
}
std::shared_ptr<CrystalCounter> PlayFieldLinks::crystalsCounter() {
    return Game::CRYSTALS_COUNTER;
}
std::shared_ptr<CoinsCounter> PlayFieldLinks::coinsCounter() {
    return Game::COINS_COUNTER;
}
void PlayFieldLinks::setControl(std::shared_ptr<Control> control) {
    Game::CONTROL = std::move(control);
}
// Replaces all four handles together: a null argument clears that counter instead of keeping the
// old one.
void PlayFieldLinks::setCounters(std::shared_ptr<ScoreCounter> score, std::shared_ptr<ShipCounter> ships,
                                 std::shared_ptr<CrystalCounter> crystals,
                                 std::shared_ptr<CoinsCounter> coins) {
    Game::SCORE_COUNTER = std::move(score);
    Game::SHIPS_COUNTER = std::move(ships);
    Game::CRYSTALS_COUNTER = std::move(crystals);
    Game::COINS_COUNTER = std::move(coins);
}

// Counts each request, also one for the state already set. Without a current game only the record
// changes.
void PlayFieldLinks::setState(const std::string& state) {
    calls().lastState = state;
    ++calls().states;
    if (Game::current())
        Game::setState(state);
}

// `name` is both the method defined here and the one called on the notifications, so the two must
// match; `counter` is a field of Calls. show_shield_up, for example, raises shieldUp and then
// calls NOTIFICATIONS->show_shield_up() if there is one.
#define OSTREVANE_NOTICE(name, counter)                                                                      \
    void PlayFieldLinks::name() {                                                                            \
        ++calls().counter;                                                                                   \
        if (Game::NOTIFICATIONS)                                                                             \
            Game::NOTIFICATIONS->name();                                                                     \
    }
OSTREVANE_NOTICE(show_silver_chest_ready_to_open, silverChest)
OSTREVANE_NOTICE(show_jackpot_start, jackpotStart)
OSTREVANE_NOTICE(show_jackpot_complete, jackpotComplete)
OSTREVANE_NOTICE(show_shield_up, shieldUp)
OSTREVANE_NOTICE(show_shield_down, shieldDown)
OSTREVANE_NOTICE(show_autofire_down, autofireDown)
OSTREVANE_NOTICE(show_extra_live, extraLive)
#undef OSTREVANE_NOTICE

void PlayFieldLinks::show_rampage(int points) {
    // Written out because it takes an argument; the points are passed on but not recorded.
    ++calls().rampage;
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_rampage(points);
}

// The next-record widget (absent without the games service) and the games service.
bool PlayFieldLinks::hasNextRecord() {
    return Game::NEXT_RECORD != nullptr;
}
void PlayFieldLinks::showNextRecord() {
    if (Game::NEXT_RECORD)
        Game::NEXT_RECORD->setVisible(true);
}
double PlayFieldLinks::nextScore() {
    // 0 also stands for no widget; hasNextRecord tells the two cases apart.
    return Game::NEXT_RECORD ? Game::NEXT_RECORD->nextScore : 0.0;
}
void PlayFieldLinks::newRecord() {
    if (Game::NEXT_RECORD)
        Game::NEXT_RECORD->newRecord();
}
void PlayFieldLinks::updatePercentage(int percentage) {
    if (Game::NEXT_RECORD)
        Game::NEXT_RECORD->updatePercentage(percentage);
}
void PlayFieldLinks::resetNextRecord() {
    if (Game::NEXT_RECORD)
        Game::NEXT_RECORD->reset();
}

namespace {
platform::GamesService* signedInService() {
    return Game::services().signedInGames();
}
/// The id a setting names; nothing (and one log line) when the settings lack it.
const std::string* settingValue(std::string_view name) {
    return Game::services().setting(name, "PlayFieldLinks");
}
} // namespace

platform::GamesService* PlayFieldLinks::gamesService() {
    return Game::services().games;
}
bool PlayFieldLinks::isSignedIn() {
    return signedInService() != nullptr;
}
void PlayFieldLinks::unlockAchievement(std::string_view settingName) {
    Game::services().unlockAchievement(settingName, "PlayFieldLinks");
}
void PlayFieldLinks::submitScore(std::string_view settingName, int score, void (*onNextSuccess)()) {
    platform::GamesService* gs = signedInService();
    // Leaves before the listener is added: otherwise a score that was never sent would leave a
    // callback waiting for some other submission's success.
    if (!gs)
        return;
    const std::string* board = settingValue(settingName);
    if (!board)
        return;
    if (onNextSuccess) {
        // Listens once: the first success reported, of whichever submission, answers and leaves.
        // A failure is not an answer; the listener waits on for the next success.
        gs->scoreSubmitted.addOnce([onNextSuccess](const platform::ScoreSubmission&) { onNextSuccess(); });
    }
    // Sent after the listener is in place, so a success reported from inside this call is heard
    // too.
    gs->submitScore(*board, score);
}
