#pragma once

#include <array>
#include <string>

/// Every field of the run model in one value: `resetAll` puts it back to its launch state in
/// one assignment. The class-wide names of `ModelLocator` refer into it.
struct RunModelFields {
    double scaleRatio = 1.0;
    int landscapeWidth = 0;
    int landscapeHeight = 0;
    int score = 0;
    int lives = 0;
    int crystals = 0;
    int coins = 0;
    int bombs = 0;
    int killedEnemiesCount = 0;
    int rampageCount = 0;
    int repeatCount = 0;
    int mothershipsCounter = 0;
    std::string currentBullet{};
    double currentBulletPropagation = 0.0;
    bool upgrade_AUTOFIRE = false;
    bool upgrade_LIFE = false;
    bool upgrade_DOUBLEFIRE = false;
    bool upgrade_TRIPLEFIRE = false;
    bool upgrade_QUADFIRE = false;
    bool isArmor = false;
    bool isSuperSpeed = false;
    bool isFlyingBomb = false;
    bool bonus3000 = false;
    bool bonus7000 = false;
    bool bonus12000 = false;
    bool bonus18000 = false;
    bool bonus30000 = false;
    bool bonus60000 = false;
    bool isJackpot = false;
    int jackpot_seconds = 0;
    int bonusScoreCount = 0;
    std::string currentPlanet{};
    std::string currentLevel{};
    std::string artifactToReveal{};
    bool fromShop = false;
    bool fromSpaceMap = false;
    bool isRepeat = false;
    bool isContinued = false;
    bool isGameOver = false;
    bool updateFromCampaign = false;
    bool updateFromEndless = false;
    bool isPlaying = false;
    bool wasSignedIn = false;
    int chestRewardedVideoWasViewedAt = 0;
};

/// The one global run model: screen geometry, the run's counters and flags, and the string
/// constants of the game. Every member is class-wide, so `ModelLocator::score` and
/// `model.score` (through the reference `getInstance` gives) reach the same value.
/// Nothing here is saved: `coins` only mirrors the saved wallet.
class ModelLocator {
public:
    /// The one instance; users keep the reference.
    static ModelLocator& getInstance();

    using Fields = RunModelFields;
    inline static Fields run;

    // ---- Screen and scale: set once by the shell before the engine starts
    /// Pixels per design unit: the shorter screen side / GAME_ORG_WIDTH.
    inline static double& scaleRatio = run.scaleRatio;
    /// The shorter full-screen side in pixels: the portrait game's width (W).
    inline static int& landscapeWidth = run.landscapeWidth;
    /// The longer full-screen side in pixels: the portrait game's height (H).
    inline static int& landscapeHeight = run.landscapeHeight;

    // ---- Run counters
    inline static int& score = run.score;
    inline static int& lives = run.lives;
    inline static int& crystals = run.crystals;
    /// In-memory copy of the saved wallet; every change is applied to the store by the same caller.
    inline static int& coins = run.coins;
    inline static int& bombs = run.bombs;
    inline static int& killedEnemiesCount = run.killedEnemiesCount;
    inline static int& rampageCount = run.rampageCount;
    inline static int& repeatCount = run.repeatCount;
    /// Space fortresses destroyed in the run; cleared by the run reset, read by nothing.
    inline static int& mothershipsCounter = run.mothershipsCounter;

    // ---- Weapon and gear
    inline static std::string& currentBullet = run.currentBullet;
    /// Seconds between two tapped shots (the fire interval).
    inline static double& currentBulletPropagation = run.currentBulletPropagation;
    inline static bool& upgrade_AUTOFIRE = run.upgrade_AUTOFIRE;
    inline static bool& upgrade_LIFE = run.upgrade_LIFE;
    inline static bool& upgrade_DOUBLEFIRE = run.upgrade_DOUBLEFIRE;
    inline static bool& upgrade_TRIPLEFIRE = run.upgrade_TRIPLEFIRE;
    inline static bool& upgrade_QUADFIRE = run.upgrade_QUADFIRE;
    inline static bool& isArmor = run.isArmor;
    inline static bool& isSuperSpeed = run.isSuperSpeed;
    inline static bool& isFlyingBomb = run.isFlyingBomb;

    // ---- Score milestones (the extra life of that milestone was given in this run)
    inline static bool& bonus3000 = run.bonus3000;
    inline static bool& bonus7000 = run.bonus7000;
    inline static bool& bonus12000 = run.bonus12000;
    inline static bool& bonus18000 = run.bonus18000;
    inline static bool& bonus30000 = run.bonus30000;
    inline static bool& bonus60000 = run.bonus60000;

    // ---- Jackpot
    inline static bool& isJackpot = run.isJackpot;
    inline static int& jackpot_seconds = run.jackpot_seconds;
    inline static int& bonusScoreCount = run.bonusScoreCount;

    // ---- Planet and level
    inline static std::string& currentPlanet = run.currentPlanet;
    inline static std::string& currentLevel = run.currentLevel;
    inline static std::string& artifactToReveal = run.artifactToReveal;

    // ---- Entry and run flags
    inline static bool& fromShop = run.fromShop;
    inline static bool& fromSpaceMap = run.fromSpaceMap;
    inline static bool& isRepeat = run.isRepeat;
    inline static bool& isContinued = run.isContinued;
    inline static bool& isGameOver = run.isGameOver;
    inline static bool& updateFromCampaign = run.updateFromCampaign;
    inline static bool& updateFromEndless = run.updateFromEndless;
    inline static bool& isPlaying = run.isPlaying;

    // ---- Launch
    inline static bool& wasSignedIn = run.wasSignedIn;
    /// The saved launch count at which the main menu's free-chest video was last tapped.
    inline static int& chestRewardedVideoWasViewedAt = run.chestRewardedVideoWasViewedAt;

    // ---- Constants
    /// Width of the design canvas in design units.
    static constexpr unsigned int GAME_ORG_WIDTH = 1718;

    inline static const std::string APP_STATE_MAIN_MENU = "APP_STATE_MAIN_MENU";
    inline static const std::string APP_STATE_RANKINGS = "STATE_RANKINGS";
    inline static const std::string APP_STATE_STATION = "APP_STATE_STATION";
    inline static const std::string APP_STATE_CHEST = "APP_STATE_CHEST";
    inline static const std::string APP_STATE_ARTIFACTS = "APP_STATE_ARTIFACTS";
    inline static const std::string APP_STATE_SHIPS = "APP_STATE_SHIPS";
    inline static const std::string APP_STATE_INTRO = "APP_STATE_INTRO";
    inline static const std::string APP_STATE_CHOOSE_CONTROLS = "APP_STATE_CHOOSE_CONTROLS";
    inline static const std::string APP_STATE_CONTROL_HINT = "APP_STATE_CONTROL_HINT";
    inline static const std::string APP_STATE_SPACEMAP = "APP_STATE_SPACEMAP";
    inline static const std::string APP_STATE_SHOP = "APP_STATE_SHOP";
    inline static const std::string APP_STATE_TIP_HOW_TO_USE_BOMB = "APP_STATE_TIP_HOW_TO_USE_BOMB";
    inline static const std::string APP_STATE_MEMORY = "APP_STATE_MEMORY";
    inline static const std::string APP_STATE_SHOOTER = "APP_STATE_SHOOTER";
    inline static const std::string APP_STATE_ASTEROIDS = "APP_STATE_ASTEROIDS";
    inline static const std::string APP_STATE_REVEAL = "APP_STATE_REVEAL";
    inline static const std::string APP_STATE_GAME_OVER = "APP_STATE_GAME_OVER";
    inline static const std::string APP_STATE_QUIT_GAME = "APP_STATE_QUIT_GAME";
    inline static const std::string APP_STATE_EARTH = "APP_STATE_EARTH";
    inline static const std::string APP_STATE_MARS = "APP_STATE_MARS";
    inline static const std::string APP_STATE_JUPITER = "APP_STATE_JUPITER";
    inline static const std::string APP_STATE_SATURN = "APP_STATE_SATURN";
    inline static const std::string APP_STATE_URANUS = "APP_STATE_URANUS";
    inline static const std::string APP_STATE_NEPTUNE = "APP_STATE_NEPTUNE";
    inline static const std::string APP_STATE_ENDLESS = "APP_STATE_ENDLESS";

    inline static const std::string CONTROL_TILT = "CONTROL_TILT";
    inline static const std::string CONTROL_JOYSTICK = "CONTROL_JOYSTICK";
    inline static const std::string CONTROL_FINGER = "CONTROL_FINGER";

    inline static const std::string SHIP_BULLET = "SHIP_BULLET";
    inline static const std::string SHIP_BULLET_DOUBLE = "SHIP_BULLET_DOUBLE";
    inline static const std::string SHIP_BULLET_TRIPLE = "SHIP_BULLET_TRIPLE";
    inline static const std::string SHIP_BULLET_QUAD = "SHIP_BULLET_QUAD";
    inline static const std::string SHIP_BULLET_SUPER_WEAPON = "SHIP_BULLET_SUPER_WEAPON";
    inline static const std::string SHIP_BULLET_SUPER_WEAPON_DOUBLE = "SHIP_BULLET_SUPER_WEAPON_DOUBLE";
    inline static const std::string SHIP_BULLET_SUPER_WEAPON_TRIPLE = "SHIP_BULLET_SUPER_WEAPON_TRIPLE";
    inline static const std::string SHIP_BULLET_SUPER_WEAPON_QUAD = "SHIP_BULLET_SUPER_WEAPON_QUAD";
    inline static const std::string SHIP_AUTOFIRE = "SHIP_AUTOFIRE";
    inline static const std::string SHIP_BOMB = "SHIP_BOMB";

    inline static const std::string BULLET_WARRIOR_EARTH = "BULLET_WARRIOR_EARTH";
    inline static const std::string BULLET_WARRIOR_3_EARTH = "BULLET_WARRIOR_3_EARTH";
    inline static const std::string BULLET_WARRIOR_MARS = "BULLET_WARRIOR_MARS";
    inline static const std::string BULLET_WARRIOR_JUPITER = "BULLET_WARRIOR_JUPITER";
    inline static const std::string BULLET_WARRIOR_SATURN = "BULLET_WARRIOR_SATURN";
    inline static const std::string BULLET_WARRIOR_2_SATURN = "BULLET_WARRIOR_2_SATURN";
    inline static const std::string BULLET_BOSS_SATURN = "BULLET_BOSS_SATURN";
    inline static const std::string BULLET_WARRIOR_URANUS = "BULLET_WARRIOR_URANUS";
    inline static const std::string BULLET_WARRIOR_2_URANUS = "BULLET_WARRIOR_2_URANUS";
    inline static const std::string BULLET_WARRIOR_NEPTUNE = "BULLET_WARRIOR_NEPTUNE";

    inline static const std::string CARD_SIN_DOUBLE_COINS = "CARD_SIN_DOUBLE_COINS";
    inline static const std::string CARD_SIN_DOUBLE_CRYSTALS = "CARD_SIN_DOUBLE_CRYSTALS";
    inline static const std::string CARD_SIN_DOUBLE_SCORE = "CARD_SIN_DOUBLE_SCORE";
    inline static const std::string CARD_SIN_EXTRA_FORCEFIELD = "CARD_SIN_EXTRA_FORCEFIELD";
    inline static const std::string CARD_SIN_EXTRA_LIFE = "CARD_SIN_EXTRA_LIFE";
    inline static const std::string CARD_SIN_EXTRA_SPEED = "CARD_SIN_EXTRA_SPEED";
    inline static const std::string CARD_SIN_EXTRA_TIME = "CARD_SIN_EXTRA_TIME";
    inline static const std::string CARD_SIN_FULL_CONTROL = "CARD_SIN_FULL_CONTROL";
    inline static const std::string CARD_SIN_MAGNETIC = "CARD_SIN_MAGNETIC";
    inline static const std::string CARD_SIN_PERMANENT_AUTOFIRE = "CARD_SIN_PERMANENT_AUTOFIRE";
    inline static const std::string CARD_SIN_SHIP_SHIELD = "CARD_SIN_SHIP_SHIELD";
    inline static const std::string CARD_SIN_SUPER_WEAPON = "CARD_SIN_SUPER_WEAPON";

    inline static const std::array<std::string, 8> CARDS_SINGLEPLAYER_COMMON = {
        CARD_SIN_DOUBLE_COINS, CARD_SIN_DOUBLE_CRYSTALS, CARD_SIN_EXTRA_FORCEFIELD, CARD_SIN_EXTRA_LIFE,
        CARD_SIN_EXTRA_SPEED,  CARD_SIN_EXTRA_TIME,      CARD_SIN_MAGNETIC,         CARD_SIN_SHIP_SHIELD};
    inline static const std::array<std::string, 2> CARDS_SINGLEPLAYER_RARE = {CARD_SIN_DOUBLE_SCORE,
                                                                              CARD_SIN_SUPER_WEAPON};
    inline static const std::array<std::string, 2> CARDS_SINGLEPLAYER_EPIC = {CARD_SIN_FULL_CONTROL,
                                                                              CARD_SIN_PERMANENT_AUTOFIRE};

    /// The six planet play states, in campaign order (also the saved current planet's values).
    inline static const std::array<std::string, 6> PLANET_STATES = {APP_STATE_EARTH,   APP_STATE_MARS,
                                                                    APP_STATE_JUPITER, APP_STATE_SATURN,
                                                                    APP_STATE_URANUS,  APP_STATE_NEPTUNE};

    // ---- Operations
    /// Sets `scaleRatio` from the full-screen size in pixels (either orientation).
    static void calculateScaleRatio(int fullScreenWidth, int fullScreenHeight);
    /// Sets `landscapeWidth` (shorter side) and `landscapeHeight` (longer side).
    static void calculateLandscapeDimensions(int fullScreenWidth, int fullScreenHeight);
    /// `v` design units in pixels, not rounded.
    static double scaleValue(double v) { return v * scaleRatio; }
    /// Whether the galaxy shop has anything the run's crystals can buy.
    static bool isShopReady();

    static bool isPlanetState(const std::string& state);
    static bool isControlScheme(const std::string& scheme);
    static bool isCardKind(const std::string& card);

    /// Every field back to its launch value (a fresh launch; tests).
    static void resetAll();

private:
    ModelLocator() = default;
};
