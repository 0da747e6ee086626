#pragma once

#include <array>
#include <string>

/// The backdrop's scene states: the 86 names (each equal to its constant's name) and the table
/// that says what each scene does. `Background` inherits the names, so `Background::STATE_MENU`.
struct SceneStates {
    // screens
    inline static const std::string STATE_LOADING = "STATE_LOADING";
    inline static const std::string STATE_MENU = "STATE_MENU";
    inline static const std::string STATE_SHOP = "STATE_SHOP";
    inline static const std::string STATE_SPACEMAP = "STATE_SPACEMAP";
    inline static const std::string STATE_REVEAL = "STATE_REVEAL";
    inline static const std::string STATE_GAMEOVER = "STATE_GAMEOVER";
    inline static const std::string STATE_MEMORY = "STATE_MEMORY";
    inline static const std::string STATE_SHOOTER = "STATE_SHOOTER";
    // story intro, planet change, control hint
    inline static const std::string STATE_INTRO_SCENE_1 = "STATE_INTRO_SCENE_1";
    inline static const std::string STATE_INTRO_SCENE_2 = "STATE_INTRO_SCENE_2";
    inline static const std::string STATE_INTRO_SCENE_3 = "STATE_INTRO_SCENE_3";
    inline static const std::string STATE_CHANGE_PLANET_UP = "STATE_CHANGE_PLANET_UP";
    inline static const std::string STATE_CHANGE_PLANET_DOWN = "STATE_CHANGE_PLANET_DOWN";
    inline static const std::string STATE_CONTROL_HINT = "STATE_CONTROL_HINT";

#define OSTREVANE_PLANET_SCENES(P)                                                                           \
    inline static const std::string STATE_INTRO_##P = "STATE_INTRO_" #P;                                     \
    inline static const std::string STATE_##P##_STAGE_1 = "STATE_" #P "_STAGE_1";                            \
    inline static const std::string STATE_##P##_STAGE_2_INTRO = "STATE_" #P "_STAGE_2_INTRO";                \
    inline static const std::string STATE_##P##_STAGE_2 = "STATE_" #P "_STAGE_2";                            \
    inline static const std::string STATE_##P##_STAGE_3_INTRO = "STATE_" #P "_STAGE_3_INTRO";                \
    inline static const std::string STATE_##P##_STAGE_3 = "STATE_" #P "_STAGE_3";                            \
    inline static const std::string STATE_##P##_STAGE_4_INTRO = "STATE_" #P "_STAGE_4_INTRO";                \
    inline static const std::string STATE_##P##_STAGE_4 = "STATE_" #P "_STAGE_4";                            \
    inline static const std::string STATE_##P##_STAGE_5_INTRO = "STATE_" #P "_STAGE_5_INTRO";                \
    inline static const std::string STATE_##P##_STAGE_5 = "STATE_" #P "_STAGE_5";
    OSTREVANE_PLANET_SCENES(EARTH)
    OSTREVANE_PLANET_SCENES(MARS)
    OSTREVANE_PLANET_SCENES(JUPITER)
    OSTREVANE_PLANET_SCENES(SATURN)
    OSTREVANE_PLANET_SCENES(URANUS)
    OSTREVANE_PLANET_SCENES(NEPTUNE)
#undef OSTREVANE_PLANET_SCENES
    inline static const std::string STATE_EARTH_STAGE_6_INTRO = "STATE_EARTH_STAGE_6_INTRO";
    inline static const std::string STATE_EARTH_STAGE_6 = "STATE_EARTH_STAGE_6";
    inline static const std::string STATE_MARS_STAGE_6_INTRO = "STATE_MARS_STAGE_6_INTRO";
    inline static const std::string STATE_MARS_STAGE_6 = "STATE_MARS_STAGE_6";
    inline static const std::string STATE_JUPITER_STAGE_6_INTRO = "STATE_JUPITER_STAGE_6_INTRO";
    inline static const std::string STATE_JUPITER_STAGE_6 = "STATE_JUPITER_STAGE_6";
    inline static const std::string STATE_SATURN_STAGE_6_INTRO = "STATE_SATURN_STAGE_6_INTRO";
    inline static const std::string STATE_SATURN_STAGE_6 = "STATE_SATURN_STAGE_6";
    inline static const std::string STATE_URANUS_STAGE_6_INTRO = "STATE_URANUS_STAGE_6_INTRO";
    inline static const std::string STATE_URANUS_STAGE_6 = "STATE_URANUS_STAGE_6";
    // endless
    inline static const std::string STATE_ENDLESS_STAGE_1_INTRO = "STATE_ENDLESS_STAGE_1_INTRO";
    inline static const std::string STATE_ENDLESS_STAGE_1 = "STATE_ENDLESS_STAGE_1";

    /// Seconds a planet takes to sink one screen height while levels are played.
    static constexpr double ANIMATION_TIME_EARTH = 100;
    static constexpr double ANIMATION_TIME_MARS = 130;
    static constexpr double ANIMATION_TIME_JUPITER = 160;
    static constexpr double ANIMATION_TIME_SATURN = 180;
    static constexpr double ANIMATION_TIME_URANUS = 160;
    static constexpr double ANIMATION_TIME_NEPTUNE = 160;

    // ---- What a scene does

    /// Which texture scroll runs while the scene is current (at most one).
    enum class Scroll { None, Layer1, Layer2, Drift, Warp, WarpReversed, WarpSideways };
    enum class Kind {
        Screen,
        ControlHint,
        PlanetIntro,
        EarthIntro,
        EndlessIntro,
        LevelIntro,
        Level,
        EndlessLevel
    };
    /// How a level or planet intro moves the backdrop before its level scene.
    enum class Movement { None, PlanetEntry, LayerDrop, Slide21, Slide12, SlideIn1, Fade2, Fade1 };
    enum class Show { Keep, Show, Hide };

    /// A screen scene's setting of one layer. `alpha` < 0 keeps the alpha.
    struct Layer {
        Show show = Show::Keep;
        bool y0 = false;
        float alpha = -1.f;
    };
    /// A sound played from its start. Empty name: none.
    struct Sound {
        const char* name = nullptr;
        int loops = 0;
        float volume = 1.f;
    };
    /// A change of the kept music channel: stop it (`onlyOnRepeat`: only on a later campaign
    /// lap), set its volume (>= 0), then start `track` as the new music.
    struct Music {
        bool stop = false;
        bool onlyOnRepeat = false;
        float volume = -1.f;
        const char* track = nullptr;
        int loops = 0;
    };

    struct Row {
        const std::string* state;
        Kind kind;
        Scroll scroll;  ///< in the scene itself (for an intro: none)
        bool registers; ///< makes sure the backdrop is on the root scheduler
        // screens
        Layer layer1, layer2;
        bool hidePlanet = false;
        bool menuShip = false; ///< hide the flying ship and rebuild it from the saved ship
        /// Ends an intro still running under it: its movements, the flying ship and its sound.
        /// Only the game over: the one screen that can open during a level's intro (a level
        /// completed on the last life routes on, and the next level's preparation ends the run).
        bool endsIntro = false;
        // planets, levels, endless (planet: 0 Earth .. 5 Neptune, 6 endless)
        int planet = -1;
        int level = 0;
        const std::string* levelScene = nullptr; ///< an intro's level scene
        Movement movement = Movement::None;
        Sound introSound;
        Music introMusic, sceneMusic;
        bool showPlanet = true;     ///< a level intro shows the planet image
        float incomingAlpha = 1.f;  ///< the sliding-in layer's alpha (planet intro: layer 1's)
        const char* boss = nullptr; ///< the boss notice of the intro
        const char* name = nullptr; ///< the name text the intro sets
    };

    /// One planet's image and timing.
    struct Planet {
        const char* texture;
        const char* name;
        double heightMin, heightMax; ///< design units; equal for a fixed height
        enum class X { Random, RightHalfOut, RightHalfOutLess200, LeftHalfOut } x;
        double entryTime; ///< 0: no entry in the intro
        bool entryEasesOut;
        double entryY;   ///< design units; negative: H less that many units
        double fallTime; ///< seconds
    };

    /// The row of `state`, or nullptr for a string outside the set.
    static const Row* find(const std::string& state);
    /// Every row, in the order of the set.
    static const std::array<Row, 86>& rows();
    /// 0 Earth .. 5 Neptune.
    static const Planet& planet(int index);
};
