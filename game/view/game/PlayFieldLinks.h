#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class GamesService;
}
class AStage;
class PlayStage;
class Control;
class ScoreCounter;
class ShipCounter;
class CrystalCounter;
class CoinsCounter;

/// The play field's one seam to the parts around it: the game root's handles (current stage,
/// controls, counters), the screen state machine, the in-game notices, the next-record widget
/// and the games service. Everything of the play field reaches its neighbours through here.
class PlayFieldLinks {
public:
    // Game root handles
    static std::shared_ptr<AStage> stage();
    /// The current stage as the pieces in play see it (null between levels).
    static std::shared_ptr<PlayStage> playStage();
    static void setStage(std::shared_ptr<AStage> stage);
    static std::shared_ptr<Control> control();
    static std::shared_ptr<ScoreCounter> scoreCounter();
    static std::shared_ptr<ShipCounter> shipsCounter();
    static std::shared_ptr<CrystalCounter> crystalsCounter();
    static std::shared_ptr<CoinsCounter> coinsCounter();
    /// Stand-ins for the game root's handles where it does not set them (tests, tools).
    static void setControl(std::shared_ptr<Control> control);
    static void setCounters(std::shared_ptr<ScoreCounter> score, std::shared_ptr<ShipCounter> ships,
                            std::shared_ptr<CrystalCounter> crystals, std::shared_ptr<CoinsCounter> coins);
    /// Screen state machine.
    static void setState(const std::string& state);

    // In-game notices
    static void show_silver_chest_ready_to_open();
    static void show_jackpot_start();
    static void show_jackpot_complete();
    static void show_rampage(int points);
    static void show_shield_up();
    static void show_shield_down();
    static void show_autofire_down();
    static void show_extra_live();

    // Next-record widget (absent without games service)
    static bool hasNextRecord();
    static void showNextRecord();
    static double nextScore();
    static void newRecord();
    static void updatePercentage(int percentage);
    static void resetNextRecord();

    // Games service
    /// The games service the shell handed in, supported or not; null without a shell.
    static platform::GamesService* gamesService();
    static bool isSignedIn();
    /// Unlocks the achievement of the setting `settingName` (signed in only).
    static void unlockAchievement(std::string_view settingName);
    /// Submits `score` to the leaderboard of the setting `settingName` (signed in only). With
    /// `onNextSuccess`, it is called once, at the next success reported for any submission.
    /// The ids come from the settings as they stand: no text is built for a submission.
    static void submitScore(std::string_view settingName, int score, void (*onNextSuccess)() = nullptr);

    /// Counts of what was asked, for tests of the play field without its neighbours.
    struct Calls {
        int silverChest = 0, jackpotStart = 0, jackpotComplete = 0, rampage = 0;
        int shieldUp = 0, shieldDown = 0, autofireDown = 0, extraLive = 0;
        std::string lastState;
        int states = 0;
    };
    static Calls& calls();
};
