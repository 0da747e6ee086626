// Every planet, level and endless intro, played in campaign order as a table: its sound, its
// length, the level scene its end sets (the level-start signal), the name it leaves and the
// layer that scrolls while the level is played.
#include "game/view/game/SceneryFixture.h"

#include "game/view/game/Control.h"

#include "engine/audio/SoundChannel.h"
#include "engine/text/TextField.h"

using namespace scenery_test;

namespace {

// Drives the background through its intros on simulated time and checks what holds at the start,
// just before the end and just after it. campaign() is the table, and its rows run one after
// another on the same background, so the layers and names that one row leaves behind are the
// starting point of the next. A new stage is made before an intro is set, because the level scene
// at the intro's end signals the stage that is current then. The other tests look closer at the
// gear countdowns, the path of the ship and the planet image.
constexpr double STEP1 = -3.0 / 1718, STEP2 = -4.0 / 1718; // level scrolls per frame

struct IntroCase {
    // The state the test sets, and the state the background must reach by itself when the movement
    // ends.
    std::string intro, scene;
    double seconds;    ///< length of the intro's movement
    std::string sound; ///< "" for none
    // Compared with the play count of the recorded sound; like volume, it is not read when sound
    // is empty.
    int plays;
    float volume;
    std::string name; ///< the name text during the level
    int scrollLayer;  ///< 0: no scroll in the level
};

// The order of the rows is part of the test: Saturn 5 and 6 leave layer 1 in view only because
// Saturn 4 ran before them. A new row belongs at its place in the campaign, not at the end.
std::vector<IntroCase> campaign() {
    const std::string B = "beam me up";
    std::vector<IntroCase> cases = {
        {"STATE_INTRO_EARTH", "STATE_EARTH_STAGE_1", 4, "intro", 1, 0.3f, "EARTH", 1},
        {"STATE_EARTH_STAGE_2_INTRO", "STATE_EARTH_STAGE_2", 4, B, 1, 0.5f, "EARTH", 2},
        {"STATE_EARTH_STAGE_3_INTRO", "STATE_EARTH_STAGE_3", 4, B, 1, 0.5f, "EARTH", 1},
        {"STATE_EARTH_STAGE_4_INTRO", "STATE_EARTH_STAGE_4", 4, B, 1, 0.5f, "EARTH", 2},
        {"STATE_EARTH_STAGE_5_INTRO", "STATE_EARTH_STAGE_5", 4, B, 1, 0.5f, "EARTH", 1},
        {"STATE_EARTH_STAGE_6_INTRO", "STATE_EARTH_STAGE_6", 4, B, 1, 0.5f, "EARTH", 1},
        {"STATE_INTRO_MARS", "STATE_MARS_STAGE_1", 4, "boiling_pot", 1, 1.f, "MARS", 1},
        {"STATE_MARS_STAGE_2_INTRO", "STATE_MARS_STAGE_2", 4, "boiling_pot", 1, 1.f, "MARS", 2},
        {"STATE_MARS_STAGE_3_INTRO", "STATE_MARS_STAGE_3", 4, "boiling_pot", 1, 1.f, "MARS", 2},
        {"STATE_MARS_STAGE_4_INTRO", "STATE_MARS_STAGE_4", 4, "boiling_pot", 1, 1.f, "MARS", 1},
        {"STATE_MARS_STAGE_5_INTRO", "STATE_MARS_STAGE_5", 4, "boiling_pot", 1, 1.f, "MARS", 2},
        {"STATE_MARS_STAGE_6_INTRO", "STATE_MARS_STAGE_6", 4, "boiling_pot", 1, 1.f, "MARS", 2},
        {"STATE_INTRO_JUPITER", "STATE_JUPITER_STAGE_1", 6, "cricket_pulse", 1, 1.f, "JUPITER", 1},
        {"STATE_JUPITER_STAGE_2_INTRO", "STATE_JUPITER_STAGE_2", 4, "cricket_pulse", 2, 1.f, "JUPITER", 2},
        {"STATE_JUPITER_STAGE_3_INTRO", "STATE_JUPITER_STAGE_3", 2, "darkside", 2, 1.f, "JUPITER", 0},
        {"STATE_JUPITER_STAGE_4_INTRO", "STATE_JUPITER_STAGE_4", 2, "cricket_pulse", 1, 1.f, "JUPITER", 0},
        {"STATE_JUPITER_STAGE_5_INTRO", "STATE_JUPITER_STAGE_5", 2, "cricket_pulse", 1, 1.f, "JUPITER", 0},
        {"STATE_JUPITER_STAGE_6_INTRO", "STATE_JUPITER_STAGE_6", 2, "dinosaur_grunt_01", 1, 1.f, "JUPITER",
         0},
        {"STATE_INTRO_SATURN", "STATE_SATURN_STAGE_1", 4, "alien_gurgle", 1, 1.f, "SATURN", 1},
        {"STATE_SATURN_STAGE_2_INTRO", "STATE_SATURN_STAGE_2", 4, B, 1, 0.5f, "SATURN", 2},
        {"STATE_SATURN_STAGE_3_INTRO", "STATE_SATURN_STAGE_3", 2, B, 1, 0.5f, "SATURN", 0},
        {"STATE_SATURN_STAGE_4_INTRO", "STATE_SATURN_STAGE_4", 4, B, 1, 0.5f, "SATURN", 1},
        {"STATE_SATURN_STAGE_5_INTRO", "STATE_SATURN_STAGE_5", 2, B, 1, 0.5f, "SATURN", 0},
        {"STATE_SATURN_STAGE_6_INTRO", "STATE_SATURN_STAGE_6", 2, "big_nasty_beast_groan_03", 1, 1.f, "ALGOL",
         0},
        {"STATE_INTRO_URANUS", "STATE_URANUS_STAGE_1", 4, "alien_me_01", 1, 1.f, "URANUS", 1},
        {"STATE_URANUS_STAGE_2_INTRO", "STATE_URANUS_STAGE_2", 4, B, 1, 0.5f, "URANUS", 2},
        {"STATE_URANUS_STAGE_3_INTRO", "STATE_URANUS_STAGE_3", 2, B, 1, 0.5f, "URANUS", 0},
        {"STATE_URANUS_STAGE_4_INTRO", "STATE_URANUS_STAGE_4", 2, B, 1, 0.5f, "URANUS", 0},
        {"STATE_URANUS_STAGE_5_INTRO", "STATE_URANUS_STAGE_5", 2, B, 1, 0.5f, "URANUS", 0},
        {"STATE_URANUS_STAGE_6_INTRO", "STATE_URANUS_STAGE_6", 2, B, 1, 0.5f, "URANUS", 0},
        {"STATE_INTRO_NEPTUNE", "STATE_NEPTUNE_STAGE_1", 4, "control_01", 1, 1.f, "NEPTUNE", 1},
        {"STATE_NEPTUNE_STAGE_2_INTRO", "STATE_NEPTUNE_STAGE_2", 4, B, 1, 0.5f, "NEPTUNE", 2},
        {"STATE_NEPTUNE_STAGE_3_INTRO", "STATE_NEPTUNE_STAGE_3", 2, B, 1, 0.5f, "NEPTUNE", 0},
        {"STATE_NEPTUNE_STAGE_4_INTRO", "STATE_NEPTUNE_STAGE_4", 4, B, 1, 0.5f, "NEPTUNE", 1},
        {"STATE_NEPTUNE_STAGE_5_INTRO", "STATE_NEPTUNE_STAGE_5", 2, "daunting_48k_intro", 5, 1.f,
         "MOTHERSHIP", 0},
        {"STATE_ENDLESS_STAGE_1_INTRO", "STATE_ENDLESS_STAGE_1", 4, "", 0, 0.f, "ENDLESS", 1},
    };
    return cases;
}

} // namespace

class Intros : public Scenery {};

TEST_F(Intros, EveryIntroPlaysItsSoundAndEndsByStartingItsLevel) {
    // Gives the first row a defined scene to start from; later rows start from the level scene of
    // the row before.
    bg->setState(Background::STATE_LOADING);
    for (const IntroCase& c : campaign()) {
        SCOPED_TRACE(c.intro);
        // The local pointer is kept so that isStarted() can be asked of exactly this row's level.
        auto stage = newStage();
        ASSERT_TRUE(stage);
        mark();
        bg->setState(c.intro);
        EXPECT_EQ(bg->state(), c.intro);
        EXPECT_FALSE(ML::isPlaying);
        EXPECT_TRUE(bg->ship()->visible()) << "the ship flies in";
        EXPECT_TRUE(playedSound("rocket space shuttle rocket loop"));
        // The endless row names no sound, so its 0 plays and 0 volume are placeholders that are
        // not compared.
        if (!c.sound.empty()) {
            bool found = false;
            for (const Played& p : played())
                if (p.name == c.sound) {
                    // Each play of that name has to match, while the flag catches the case of no
                    // play at all, in which the loop would check nothing.
                    found = true;
                    EXPECT_EQ(p.plays, c.plays);
                    EXPECT_NEAR(p.volume, c.volume, 1e-6);
                }
            EXPECT_TRUE(found) << c.sound;
        }

        // The two waits close in on the end of the movement: for a 4 s intro the state is read at
        // 3.9 s, still the intro, and at 4.1 s, already the level.
        seconds(c.seconds - 0.1);
        EXPECT_EQ(bg->state(), c.intro) << "the movement is still running";
        EXPECT_FALSE(stage->isStarted());
        seconds(0.2);
        EXPECT_EQ(bg->state(), c.scene);
        EXPECT_TRUE(stage->isStarted()) << "the level-start signal";
        EXPECT_TRUE(ML::isPlaying);
        EXPECT_TRUE(registered());
        EXPECT_EQ(bg->planetName()->text(), c.name);
        EXPECT_TRUE(bg->planetName()->visible());

        // Gives the ship time to leave after the level start, and leaves the level's own scroll as
        // the movement to measure.
        seconds(0.6);
        EXPECT_FALSE(bg->ship()->visible()) << "the ship has flown off";
        // A row with scrollLayer 0 also lands on layer 1 here, but its check uses v1 and v2
        // instead of v.
        auto& layer = c.scrollLayer == 2 ? *bg->layer2() : *bg->layer1();
        const double v = layer.texCoords(engine::Image::TopLeft).y;
        const double v1 = bg->layer1()->texCoords(engine::Image::TopLeft).y;
        const double v2 = bg->layer2()->texCoords(engine::Image::TopLeft).y;
        // One frame at 60 per second, so the difference of the texture coordinates is the scroll
        // of a single frame.
        seconds(1.0 / 60);
        if (c.scrollLayer == 0) {
            EXPECT_DOUBLE_EQ(stepOf(v1, bg->layer1()->texCoords(engine::Image::TopLeft).y), 0);
            EXPECT_DOUBLE_EQ(stepOf(v2, bg->layer2()->texCoords(engine::Image::TopLeft).y), 0);
        } else {
            // STEP1 is about -0.00175 and STEP2 about -0.00233. They differ by about 0.0006, far
            // more than the tolerance, so a layer moving at the other layer's speed fails.
            EXPECT_NEAR(stepOf(v, layer.texCoords(engine::Image::TopLeft).y),
                        c.scrollLayer == 1 ? STEP1 : STEP2, 1e-6);
        }
        // A layer can be gone in three ways: switched off, faded to alpha 0, or moved down to the
        // lower edge of the screen at 960 or beyond.
        auto outOfView = [](const engine::Image& l) {
            return !l.visible() || l.alpha() == 0.f || l.y() >= 960.f;
        };
        if (c.scrollLayer == 0) {
            // Saturn 5 and 6 fade layer 2, which Saturn 4's slide-in had hidden: their levels keep
            // layer 1 standing still in view. Every other fade leaves the planet image alone.
            const bool layer1Stays =
                c.intro == "STATE_SATURN_STAGE_5_INTRO" || c.intro == "STATE_SATURN_STAGE_6_INTRO";
            EXPECT_EQ(outOfView(*bg->layer1()), !layer1Stays);
            EXPECT_TRUE(outOfView(*bg->layer2()));
        }
    }
}

TEST_F(Intros, IntroMovementsPauseTheGearAndNoScrollRunsDuringThem) {
    auto stage = newStage();
    Game::CONTROL->addGear("AUTOFIRE");
    // The gear's juggler has to be running beforehand, or its absence during the intro would prove
    // nothing.
    ASSERT_TRUE(h.engine().juggler().contains(Control::GEAR_JUGGLER.get()));
    bg->setState(Background::STATE_INTRO_EARTH);
    EXPECT_FALSE(h.engine().juggler().contains(Control::GEAR_JUGGLER.get())) << "gear countdowns held";
    // All four scroll offsets are noted after the intro is set, so a jump made by the state change
    // itself does not count as scrolling.
    const double offsets[4] = {bg->scrollOffset(1), bg->scrollOffset(2), bg->scrollOffset(3),
                               bg->scrollOffset(4)};
    seconds(2);
    for (int s = 1; s <= 4; ++s)
        EXPECT_DOUBLE_EQ(bg->scrollOffset(s), offsets[s - 1]) << "scroll " << s;
    // Brings the total to 4.1 s, just past the 4 s of this intro.
    seconds(2.1);
    EXPECT_TRUE(stage->isStarted());
    EXPECT_TRUE(h.engine().juggler().contains(Control::GEAR_JUGGLER.get())) << "the start lets them run";
    // Game::CONTROL is shared, so the gear added here is taken off again.
    Game::CONTROL->resetGear();
}

TEST_F(Intros, FlyingShipEntersFromBelowAndBobs) {
    auto stage = newStage();
    bg->setState(Background::STATE_EARTH_STAGE_2_INTRO);
    // Resting height of the ship: its lower edge stands 200 design units above the bottom of the
    // screen.
    const float rest = 960.f - bg->ship()->height() - units(200);
    EXPECT_FLOAT_EQ(bg->ship()->y(), 960.f);
    seconds(0.7);
    EXPECT_NEAR(bg->ship()->y(), rest, 1.0);
    seconds(2.0);
    EXPECT_NEAR(bg->ship()->y(), rest - units(200), 1.0) << "up 200 units in 2 s";
    // 3.7 s into the intro: the way down has lasted 1 s and covered 100 units, the same speed as
    // the 200 units up in 2 s.
    seconds(1.0);
    EXPECT_NEAR(bg->ship()->y(), rest - units(100), 1.0) << "and back down";
    // 0.3 s completes the 4 s of the intro, and the other 0.5 s lets the ship leave the screen.
    seconds(0.3 + 0.5);
    EXPECT_FLOAT_EQ(bg->ship()->y(), 960.f) << "the level start sends it below the screen";
    EXPECT_FALSE(bg->ship()->visible());
}

TEST_F(Intros, LevelIntrosShowThePlanetExceptSaturn2AndNeptune4) {
    for (const auto& [planetIntro, levelIntro, shows] :
         std::vector<std::tuple<std::string, std::string, bool>>{
             {"STATE_INTRO_SATURN", "STATE_SATURN_STAGE_2_INTRO", false},
             {"STATE_INTRO_SATURN", "STATE_SATURN_STAGE_3_INTRO", true},
             {"STATE_INTRO_NEPTUNE", "STATE_NEPTUNE_STAGE_4_INTRO", false},
             {"STATE_INTRO_MARS", "STATE_MARS_STAGE_2_INTRO", true}}) {
        SCOPED_TRACE(levelIntro);
        newStage();
        bg->setState(planetIntro);
        // Longer than the 4 s of the planet intros used here, so the level scene has been reached
        // before the shop opens.
        seconds(6.5);
        bg->setState(Background::STATE_SHOP); // a planet return passes the shop, which hides it
        // The image must be hidden at this point, so that its visibility afterwards is the work of
        // the level intro alone.
        ASSERT_FALSE(bg->mainPlanet()->visible());
        newStage();
        bg->setState(levelIntro);
        // Read with no time passed: the intro shows the planet as it begins, not when its level
        // starts.
        EXPECT_EQ(bg->mainPlanet()->visible(), shows);
    }
}
