/*
 * Holds the fixed table of scenes: for each state its kind, scrolling, layers, movement, sound and
 * music. Small builders compose the rows, buildRows lists them and then adjusts the exceptions by
 * state name, and rows() keeps the finished table for the rest of the program. find goes through
 * an index of pointers into that table, built on its first call. Planets have a table of their
 * own, reached by the number that the planet rows carry.
 */
#include "game/view/game/SceneStates.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

using S = SceneStates;
using Row = S::Row;
using Scroll = S::Scroll;
using Kind = S::Kind;
using Mv = S::Movement;
using Show = S::Show;
using Layer = S::Layer;
using Sound = S::Sound;
using Music = S::Music;

// The second value is the y0 flag that hidden() takes as a parameter. The default alpha of -1
// cannot be mistaken for a real opacity such as 0.5 or 1.
constexpr Layer shownAt0(float alpha = -1.f) {
    return {Show::Show, true, alpha};
}
// A row that wants y0 must spell out the alpha before it, as hidden(-1.f, true) does for the
// shooter's second layer.
constexpr Layer hidden(float alpha = -1.f, bool y0 = false) {
    return {Show::Hide, y0, alpha};
}

// Keeps the address of `state`, not a copy, so the argument must be a string that outlives the
// table, such as the STATE_ constants. A literal would make a temporary here and leave the pointer
// dangling. Fields not set here keep Row's defaults.
Row base(const std::string& state, Kind kind, Scroll scroll, bool registers) {
    Row r{};
    r.state = &state;
    r.kind = kind;
    r.scroll = scroll;
    r.registers = registers;
    return r;
}

// The two trailing flags are easily swapped: the menu passes false, true for menuShip, the shop a
// single true for hidePlanet.
Row screen(const std::string& state, Scroll scroll, bool registers, Layer l1, Layer l2,
           bool hidePlanet = false, bool menuShip = false) {
    Row r = base(state, Kind::Screen, scroll, registers);
    r.layer1 = l1;
    r.layer2 = l2;
    r.hidePlanet = hidePlanet;
    r.menuShip = menuShip;
    return r;
}

// Takes a finished row by value and returns the changed copy, so it can wrap a builder call inside
// the table.
Row endingIntro(Row r) {
    r.endsIntro = true;
    return r;
}

// screen() sets Kind::Screen, so the kind is replaced afterwards.
Row hint(const std::string& state) {
    Row r = screen(state, Scroll::None, false, hidden(), hidden());
    r.kind = Kind::ControlHint;
    return r;
}

// Copied into every intro that names it: a change here reaches all of them.
const Sound BEAM{"beam me up", 1, 0.5f};

/// A scene of a planet, its level or its intro. For an intro `levelScene` is the scene its
/// movement's end sets; for a level scene it is null.
Row planetRow(const std::string& state, Kind kind, int planet, int level, Scroll levelScroll,
              const std::string* levelScene = nullptr) {
    // Only the two level kinds keep the given scroll and register; an intro gets Scroll::None and
    // false whatever is passed.
    const bool isLevel = kind == Kind::Level || kind == Kind::EndlessLevel;
    Row r = base(state, kind, isLevel ? levelScroll : Scroll::None, isLevel);
    r.planet = planet;
    r.level = level;
    r.levelScene = levelScene;
    return r;
}

// `scene` is kept by address as well, so it needs the same lifetime as `state`. In the table the
// movement agrees with the scroll of the level that follows: Slide21 leads to Layer2, Slide12 and
// SlideIn1 to Layer1, and the fades to None. Change the two together.
Row intro(const std::string& state, const std::string& scene, Kind kind, int planet, int level, Mv movement,
          Sound sound, Music music = {}) {
    Row r = planetRow(state, kind, planet, level, Scroll::None, &scene);
    r.movement = movement;
    r.introSound = sound;
    r.introMusic = music;
    return r;
}

// Planet 6 alone makes an endless level. Music given here lands in sceneMusic, while intro() fills
// introMusic: Mars names its loop on the intro row, Jupiter on the first level's row.
Row level(const std::string& state, int planet, int level, Scroll scroll, Music music = {}) {
    Row r = planetRow(state, planet == 6 ? Kind::EndlessLevel : Kind::Level, planet, level, scroll);
    r.sceneMusic = music;
    return r;
}

// Writes all five fields, so an argument left out resets its field to the default instead of
// keeping the old value. Names set separately must therefore come after this call. `boss` and
// `name` are kept as bare pointers and need to be literals or live as long.
Row& with(Row& r, bool showPlanet, float incomingAlpha = 1.f, const char* boss = nullptr,
          const char* name = nullptr) {
    r.showPlanet = showPlanet;
    r.incomingAlpha = incomingAlpha;
    r.boss = boss;
    r.name = name;
    return r;
}

// The size counts 14 screens, 12 rows for each of the five planets from Earth to Uranus, 10 for
// Neptune and 2 for endless: 14 + 60 + 10 + 2 = 86. A row too many does not compile, but one too
// few does, and leaves a last row without a state string, which the index in find would then read.
// Adding a scene means raising the number here, in the local array and in rows().
std::array<Row, 86> buildRows() {
    const Scroll none = Scroll::None, l1 = Scroll::Layer1, l2 = Scroll::Layer2;
    const Kind LI = Kind::LevelIntro;
    std::array<Row, 86> t{
        screen(S::STATE_LOADING, none, false, hidden(1.f), hidden(1.f)),
        screen(S::STATE_MENU, Scroll::Drift, true, shownAt0(0.5f), hidden(), false, true),
        screen(S::STATE_SHOP, none, false, shownAt0(), hidden(), true),
        screen(S::STATE_SPACEMAP, Scroll::Drift, true, shownAt0(1.f), hidden(1.f)),
        screen(S::STATE_REVEAL, Scroll::Drift, true, shownAt0(1.f), hidden(1.f)),
        endingIntro(screen(S::STATE_GAMEOVER, Scroll::Drift, true, shownAt0(1.f), hidden(1.f), true)),
        screen(S::STATE_MEMORY, Scroll::Drift, true, shownAt0(1.f), hidden(), true),
        screen(S::STATE_SHOOTER, Scroll::WarpSideways, true, shownAt0(), hidden(-1.f, true), true),
        screen(S::STATE_INTRO_SCENE_1, Scroll::Drift, true, shownAt0(1.f), hidden(1.f)),
        screen(S::STATE_INTRO_SCENE_2, Scroll::Warp, true, shownAt0(), hidden()),
        screen(S::STATE_INTRO_SCENE_3, none, true, hidden(-1.f, true), hidden()),
        screen(S::STATE_CHANGE_PLANET_UP, Scroll::WarpReversed, true, shownAt0(), hidden()),
        screen(S::STATE_CHANGE_PLANET_DOWN, Scroll::Warp, true, shownAt0(), hidden()),
        hint(S::STATE_CONTROL_HINT),

        // Earth
        intro(S::STATE_INTRO_EARTH, S::STATE_EARTH_STAGE_1, Kind::EarthIntro, 0, 1, Mv::LayerDrop,
              {"intro", 1, 0.3f}, {true, true}),
        level(S::STATE_EARTH_STAGE_1, 0, 1, l1, {false, true, -1.f, "fsol", 1000}),
        intro(S::STATE_EARTH_STAGE_2_INTRO, S::STATE_EARTH_STAGE_2, LI, 0, 2, Mv::Slide21, BEAM),
        level(S::STATE_EARTH_STAGE_2, 0, 2, l2),
        intro(S::STATE_EARTH_STAGE_3_INTRO, S::STATE_EARTH_STAGE_3, LI, 0, 3, Mv::Slide12, BEAM),
        level(S::STATE_EARTH_STAGE_3, 0, 3, l1),
        intro(S::STATE_EARTH_STAGE_4_INTRO, S::STATE_EARTH_STAGE_4, LI, 0, 4, Mv::Slide21, BEAM),
        level(S::STATE_EARTH_STAGE_4, 0, 4, l2),
        intro(S::STATE_EARTH_STAGE_5_INTRO, S::STATE_EARTH_STAGE_5, LI, 0, 5, Mv::Slide12, BEAM),
        level(S::STATE_EARTH_STAGE_5, 0, 5, l1),
        intro(S::STATE_EARTH_STAGE_6_INTRO, S::STATE_EARTH_STAGE_6, LI, 0, 6, Mv::Slide12, BEAM),
        level(S::STATE_EARTH_STAGE_6, 0, 6, l1),

        // Mars
        intro(S::STATE_INTRO_MARS, S::STATE_MARS_STAGE_1, Kind::PlanetIntro, 1, 1, Mv::PlanetEntry,
              {"boiling_pot"}, {true, false, -1.f, "inferno_full_loop", 10000}),
        level(S::STATE_MARS_STAGE_1, 1, 1, l1),
        intro(S::STATE_MARS_STAGE_2_INTRO, S::STATE_MARS_STAGE_2, LI, 1, 2, Mv::Slide21, {"boiling_pot"}),
        level(S::STATE_MARS_STAGE_2, 1, 2, l2),
        intro(S::STATE_MARS_STAGE_3_INTRO, S::STATE_MARS_STAGE_3, LI, 1, 3, Mv::Slide21, {"boiling_pot"}),
        level(S::STATE_MARS_STAGE_3, 1, 3, l2),
        intro(S::STATE_MARS_STAGE_4_INTRO, S::STATE_MARS_STAGE_4, LI, 1, 4, Mv::Slide12, {"boiling_pot"}),
        level(S::STATE_MARS_STAGE_4, 1, 4, l1),
        intro(S::STATE_MARS_STAGE_5_INTRO, S::STATE_MARS_STAGE_5, LI, 1, 5, Mv::Slide21, {"boiling_pot"}),
        level(S::STATE_MARS_STAGE_5, 1, 5, l2),
        intro(S::STATE_MARS_STAGE_6_INTRO, S::STATE_MARS_STAGE_6, LI, 1, 6, Mv::Slide21, {"boiling_pot"}),
        level(S::STATE_MARS_STAGE_6, 1, 6, l2),

        // Jupiter
        intro(S::STATE_INTRO_JUPITER, S::STATE_JUPITER_STAGE_1, Kind::PlanetIntro, 2, 1, Mv::PlanetEntry,
              {"cricket_pulse"}, {true}),
        level(S::STATE_JUPITER_STAGE_1, 2, 1, l1,
              {false, false, -1.f, "afraid_of_the_dark_full_loop", 10000}),
        intro(S::STATE_JUPITER_STAGE_2_INTRO, S::STATE_JUPITER_STAGE_2, LI, 2, 2, Mv::Slide21,
              {"cricket_pulse", 2}),
        level(S::STATE_JUPITER_STAGE_2, 2, 2, l2),
        intro(S::STATE_JUPITER_STAGE_3_INTRO, S::STATE_JUPITER_STAGE_3, LI, 2, 3, Mv::Fade2, {"darkside", 2},
              {false, false, 0.3f}),
        level(S::STATE_JUPITER_STAGE_3, 2, 3, none, {false, false, 1.f}),
        intro(S::STATE_JUPITER_STAGE_4_INTRO, S::STATE_JUPITER_STAGE_4, LI, 2, 4, Mv::Fade2,
              {"cricket_pulse"}),
        level(S::STATE_JUPITER_STAGE_4, 2, 4, none),
        intro(S::STATE_JUPITER_STAGE_5_INTRO, S::STATE_JUPITER_STAGE_5, LI, 2, 5, Mv::Fade2,
              {"cricket_pulse"}),
        level(S::STATE_JUPITER_STAGE_5, 2, 5, none),
        intro(S::STATE_JUPITER_STAGE_6_INTRO, S::STATE_JUPITER_STAGE_6, LI, 2, 6, Mv::Fade2,
              {"dinosaur_grunt_01"}),
        level(S::STATE_JUPITER_STAGE_6, 2, 6, none),

        // Saturn
        intro(S::STATE_INTRO_SATURN, S::STATE_SATURN_STAGE_1, Kind::PlanetIntro, 3, 1, Mv::PlanetEntry,
              {"alien_gurgle"}, {true}),
        level(S::STATE_SATURN_STAGE_1, 3, 1, l1, {false, false, -1.f, "abandoned_spaceship_30_loop", 1000}),
        intro(S::STATE_SATURN_STAGE_2_INTRO, S::STATE_SATURN_STAGE_2, LI, 3, 2, Mv::Slide21, BEAM),
        level(S::STATE_SATURN_STAGE_2, 3, 2, l2),
        intro(S::STATE_SATURN_STAGE_3_INTRO, S::STATE_SATURN_STAGE_3, LI, 3, 3, Mv::Fade2, BEAM),
        level(S::STATE_SATURN_STAGE_3, 3, 3, none),
        intro(S::STATE_SATURN_STAGE_4_INTRO, S::STATE_SATURN_STAGE_4, LI, 3, 4, Mv::SlideIn1, BEAM),
        level(S::STATE_SATURN_STAGE_4, 3, 4, l1),
        intro(S::STATE_SATURN_STAGE_5_INTRO, S::STATE_SATURN_STAGE_5, LI, 3, 5, Mv::Fade2, BEAM),
        level(S::STATE_SATURN_STAGE_5, 3, 5, none),
        intro(S::STATE_SATURN_STAGE_6_INTRO, S::STATE_SATURN_STAGE_6, LI, 3, 6, Mv::Fade2,
              {"big_nasty_beast_groan_03"}),
        level(S::STATE_SATURN_STAGE_6, 3, 6, none),

        // Uranus
        intro(S::STATE_INTRO_URANUS, S::STATE_URANUS_STAGE_1, Kind::PlanetIntro, 4, 1, Mv::PlanetEntry,
              {"alien_me_01"}),
        level(S::STATE_URANUS_STAGE_1, 4, 1, l1, {true, false, -1.f, "inferno_full_loop", 1000}),
        intro(S::STATE_URANUS_STAGE_2_INTRO, S::STATE_URANUS_STAGE_2, LI, 4, 2, Mv::Slide21, BEAM),
        level(S::STATE_URANUS_STAGE_2, 4, 2, l2),
        intro(S::STATE_URANUS_STAGE_3_INTRO, S::STATE_URANUS_STAGE_3, LI, 4, 3, Mv::Fade2, BEAM),
        level(S::STATE_URANUS_STAGE_3, 4, 3, none),
        intro(S::STATE_URANUS_STAGE_4_INTRO, S::STATE_URANUS_STAGE_4, LI, 4, 4, Mv::Fade2, BEAM),
        level(S::STATE_URANUS_STAGE_4, 4, 4, none),
        intro(S::STATE_URANUS_STAGE_5_INTRO, S::STATE_URANUS_STAGE_5, LI, 4, 5, Mv::Fade2, BEAM),
        level(S::STATE_URANUS_STAGE_5, 4, 5, none),
        intro(S::STATE_URANUS_STAGE_6_INTRO, S::STATE_URANUS_STAGE_6, LI, 4, 6, Mv::Fade2, BEAM),
        level(S::STATE_URANUS_STAGE_6, 4, 6, none),

        // Neptune
        intro(S::STATE_INTRO_NEPTUNE, S::STATE_NEPTUNE_STAGE_1, Kind::PlanetIntro, 5, 1, Mv::PlanetEntry,
              {"control_01"}),
        level(S::STATE_NEPTUNE_STAGE_1, 5, 1, l1, {true, false, -1.f, "fsol", 1000}),
        intro(S::STATE_NEPTUNE_STAGE_2_INTRO, S::STATE_NEPTUNE_STAGE_2, LI, 5, 2, Mv::Slide21, BEAM),
        level(S::STATE_NEPTUNE_STAGE_2, 5, 2, l2),
        intro(S::STATE_NEPTUNE_STAGE_3_INTRO, S::STATE_NEPTUNE_STAGE_3, LI, 5, 3, Mv::Fade2, BEAM),
        level(S::STATE_NEPTUNE_STAGE_3, 5, 3, none),
        intro(S::STATE_NEPTUNE_STAGE_4_INTRO, S::STATE_NEPTUNE_STAGE_4, LI, 5, 4, Mv::SlideIn1, BEAM),
        level(S::STATE_NEPTUNE_STAGE_4, 5, 4, l1),
        intro(S::STATE_NEPTUNE_STAGE_5_INTRO, S::STATE_NEPTUNE_STAGE_5, LI, 5, 5, Mv::Fade1,
              {"daunting_48k_intro", 5}),
        level(S::STATE_NEPTUNE_STAGE_5, 5, 5, none),

        // endless
        intro(S::STATE_ENDLESS_STAGE_1_INTRO, S::STATE_ENDLESS_STAGE_1, Kind::EndlessIntro, 6, 1,
              Mv::LayerDrop, {}, {true, false, -1.f, "inferno_full_loop", 1000}),
        level(S::STATE_ENDLESS_STAGE_1, 6, 1, l1),
    };
    // Compares the text, not the address, so a name put together at run time finds its row as
    // well. The reference points into `t`, which is why the changes below land in the table before
    // it is returned. The scan is linear but runs only while the table is built.
    auto byState = [&t](const std::string& s) -> Row& {
        for (Row& r : t)
            if (*r.state == s)
                return r;
        // A state without a row stops the build here instead of leaving an exception unapplied.
        throw std::logic_error("scene table: no row " + s);
    };
    // The rows that differ from their kind's rule.
    with(byState(S::STATE_INTRO_URANUS), true, 0.5f);
    // The second Uranus intro takes the same half opacity as the planet's first.
    with(byState(S::STATE_URANUS_STAGE_2_INTRO), true, 0.5f);
    // This row and the next turn the planet off; their incomingAlpha is written as 1.
    with(byState(S::STATE_SATURN_STAGE_2_INTRO), false);
    with(byState(S::STATE_NEPTUNE_STAGE_4_INTRO), false);
    // Has a boss but no name, so `name` stays null; the two rows after it carry both.
    with(byState(S::STATE_JUPITER_STAGE_6_INTRO), true, 1.f, "behemoth");
    with(byState(S::STATE_SATURN_STAGE_6_INTRO), true, 1.f, "algol", "ALGOL");
    with(byState(S::STATE_NEPTUNE_STAGE_5_INTRO), true, 1.f, "mothership", "MOTHERSHIP");
    // Relies on the value of each constant being its own name: "STATE_INTRO_" + "MARS" must equal
    // S::STATE_INTRO_MARS, or byState throws. It must run after the with() calls: the one for
    // Uranus sets that row's name to null, and this loop then fills in "URANUS" while its 0.5
    // alpha stays.
    for (const char* n : {"EARTH", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"})
        byState(std::string("STATE_INTRO_") + n).name = n;
    byState(S::STATE_ENDLESS_STAGE_1_INTRO).name = "ENDLESS";
    return t;
}

} // namespace

// Built on the first call. If the build throws, nothing is kept and the next call tries again.
const std::array<SceneStates::Row, 86>& SceneStates::rows() {
    static const std::array<Row, 86> table = buildRows();
    return table;
}

const SceneStates::Row* SceneStates::find(const std::string& state) {
    // The keys are copies of the state strings, while the values point into the table of rows(),
    // which is never moved or changed after it is built.
    static const std::unordered_map<std::string, const Row*> index = [] {
        std::unordered_map<std::string, const Row*> m;
        // The loop must go by reference, since the address of a copied row would be dead after its
        // pass. A state listed twice throws here; byState would have quietly taken the first of
        // the two.
        for (const Row& r : rows())
            if (!m.emplace(*r.state, &r).second)
                throw std::logic_error("scene table: " + *r.state + " twice");
        return m;
    }();
    auto it = index.find(state);
    // An unknown state is an ordinary answer, null, not an error as in planet(); callers have to
    // check.
    return it == index.end() ? nullptr : it->second;
}

// Takes the number a Row has in `planet`, but only 0 to 5. The endless rows carry 6, which has no
// entry here and throws.
const SceneStates::Planet& SceneStates::planet(int index) {
    using X = Planet::X;
    // The position is the key: 0 is Earth and 5 is Neptune, as in the scene rows. Reordering these
    // entries would give levels the data of another planet.
    static const std::array<Planet, 6> planets{{
        {"earth", "EARTH", 250, 700, X::Random, 0, false, 0, ANIMATION_TIME_EARTH},
        {"mars", "MARS", 250, 500, X::Random, 4, false, 200, ANIMATION_TIME_MARS},
        {"jupiter", "JUPITER", 2800, 2800, X::Random, 6, true, -1400, ANIMATION_TIME_JUPITER},
        {"saturn", "SATURN", 1500, 1500, X::RightHalfOut, 4, false, 100, ANIMATION_TIME_SATURN},
        {"uranus", "URANUS", 1000, 1000, X::RightHalfOutLess200, 4, false, 100, ANIMATION_TIME_URANUS},
        {"neptune", "NEPTUNE", 1000, 1000, X::LeftHalfOut, 4, false, 100, ANIMATION_TIME_NEPTUNE},
    }};
    // Checked while the index is still signed: cast first, -1 would turn into a huge position. The
    // 6 has to follow the size of the array above.
    if (index < 0 || index >= 6)
        throw std::out_of_range("scene table: no planet " + std::to_string(index));
    return planets[static_cast<std::size_t>(index)];
}
