#include "game/view/game/PlayFieldLinks.h"

#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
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

// The next-record widget and the games service are reached here once they exist.
bool PlayFieldLinks::hasNextRecord() { return false; }
void PlayFieldLinks::showNextRecord() {}
double PlayFieldLinks::nextScore() { return 0.0; }
void PlayFieldLinks::newRecord() {}
void PlayFieldLinks::updatePercentage(int /*percentage*/) {}
void PlayFieldLinks::resetNextRecord() {}

bool PlayFieldLinks::isSignedIn() { return false; }
void PlayFieldLinks::unlockAchievement(const std::string& /*settingName*/) {}
void PlayFieldLinks::submitScore(const std::string& /*settingName*/, int /*score*/,
                                 std::function<void()> /*onSuccess*/) {}
