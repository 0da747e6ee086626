#include "game/view/game/PlayFieldLinks.h"

#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/Main.h"
#include "game/view/game/Widget_NextRecord.h"
#include "game/model/ModelLocator.h"
#include "platform/GamesService.h"
#include "platform/Settings.h"
#include "game/view/game/stage/AStage.h"

PlayFieldLinks::Calls& PlayFieldLinks::calls() {
    static Calls c;
    return c;
}

std::shared_ptr<AStage> PlayFieldLinks::stage() { return Game::STAGE; }
void PlayFieldLinks::setStage(std::shared_ptr<AStage> stage) { Game::STAGE = std::move(stage); }
std::shared_ptr<Control> PlayFieldLinks::control() { return Game::CONTROL; }
std::shared_ptr<ScoreCounter> PlayFieldLinks::scoreCounter() { return Game::SCORE_COUNTER; }
std::shared_ptr<ShipCounter> PlayFieldLinks::shipsCounter() { return Game::SHIPS_COUNTER; }
std::shared_ptr<CrystalCounter> PlayFieldLinks::crystalsCounter() { return Game::CRYSTALS_COUNTER; }
std::shared_ptr<CoinsCounter> PlayFieldLinks::coinsCounter() { return Game::COINS_COUNTER; }
void PlayFieldLinks::setControl(std::shared_ptr<Control> control) { Game::CONTROL = std::move(control); }
void PlayFieldLinks::setCounters(std::shared_ptr<ScoreCounter> score, std::shared_ptr<ShipCounter> ships,
                                 std::shared_ptr<CrystalCounter> crystals, std::shared_ptr<CoinsCounter> coins) {
    Game::SCORE_COUNTER = std::move(score);
    Game::SHIPS_COUNTER = std::move(ships);
    Game::CRYSTALS_COUNTER = std::move(crystals);
    Game::COINS_COUNTER = std::move(coins);
}

void PlayFieldLinks::setState(const std::string& state) {
    calls().lastState = state;
    ++calls().states;
    if (Game::current())
        Game::setState(state);
}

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
    ++calls().rampage;
    if (Game::NOTIFICATIONS)
        Game::NOTIFICATIONS->show_rampage(points);
}

// The next-record widget (absent without the games service) and the games service.
bool PlayFieldLinks::hasNextRecord() { return Game::NEXT_RECORD != nullptr; }
void PlayFieldLinks::showNextRecord() {
    if (Game::NEXT_RECORD)
        Game::NEXT_RECORD->setVisible(true);
}
double PlayFieldLinks::nextScore() { return Game::NEXT_RECORD ? Game::NEXT_RECORD->nextScore : 0.0; }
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
    platform::GamesService* gs = ModelLocator::main ? ModelLocator::main->gamesService() : nullptr;
    return gs && gs->isSupported() && gs->isSignedIn() ? gs : nullptr;
}
std::string settingValue(const std::string& name) {
    const platform::Settings* settings = ModelLocator::main ? ModelLocator::main->settings() : nullptr;
    return settings ? settings->get(name) : platform::Settings::current().get(name);
}
} // namespace

bool PlayFieldLinks::isSignedIn() { return signedInService() != nullptr; }
void PlayFieldLinks::unlockAchievement(const std::string& settingName) {
    if (platform::GamesService* gs = signedInService())
        gs->unlockAchievement(settingValue(settingName));
}
void PlayFieldLinks::submitScore(const std::string& settingName, int score, std::function<void()> onSuccess) {
    platform::GamesService* gs = signedInService();
    if (!gs)
        return;
    const std::string board = settingValue(settingName);
    if (onSuccess) {
        // One listener for this submission: it answers once, then leaves.
        auto id = std::make_shared<platform::Signal<const platform::ScoreSubmission&>::Id>(0);
        *id = gs->scoreSubmitted.add([gs, id, board, score, onSuccess](const platform::ScoreSubmission& s) {
            if (s.leaderboardId != board || s.score != score)
                return;
            gs->scoreSubmitted.remove(*id);
            onSuccess();
        });
    }
    gs->submitScore(board, score);
}
