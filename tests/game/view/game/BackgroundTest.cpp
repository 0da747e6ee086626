// The backdrop's screen scenes as a table: what each does to the two layers, the name, the
// planet and the flying ship, which scroll runs and how fast, and whether it registers.
#include "game/view/game/SceneryFixture.h"

#include "engine/text/TextField.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace scenery_test;
using Corner = engine::Image::Corner;

namespace {

// Scroll steps are pixels per frame divided by this width, for vertical scrolls as well as
// horizontal ones.
constexpr double W = 540.0;
// About 0.314, so a design length of 500 units is about 157 px.
constexpr double U = 540.0 / 1718.0; // pixels per design unit on a 540 px wide screen
// NaN compares unequal even to itself, so a row holding it must be detected with std::isnan, never
// with ==. It cannot be mistaken for a real alpha.
const double KEEP = std::numeric_limits<double>::quiet_NaN();

/// Which coordinate of which layer moves each frame, and by how much.
struct Motion {
    int layer = 0; ///< 0: nothing moves
    bool horizontal = false;
    double perFrame = 0; ///< change of the top-left corner's coordinate
};

// Rows fill this by position, and neighbouring bools swap without a compile error, so a new or
// moved field means going through every row.
struct ScreenCase {
    std::string state;
    bool l1Visible;
    double l1Alpha; ///< KEEP: left as it was (0.3 before the scene)
    bool l1AtTop;   ///< y set to 0 (it was 55 before)
    bool l2Visible;
    double l2Alpha;
    bool l2AtTop;
    // Checked by a separate test, because the planet must first be built by an intro scene.
    bool planetHidden;
    // Whether the backdrop is in the juggler after the scene; dirty() takes it out beforehand, so
    // a true here is the scene's own doing.
    bool registers;
    Motion motion;
};

const Motion NONE{};
// About -0.00037 of the picture per frame.
const Motion DRIFT{1, false, -0.2 / W};
// About 0.0185 per frame, so the picture comes round after 54 frames.
const Motion WARP{1, false, 10 / W};

std::vector<ScreenCase> screenCases() {
    return {
        {"STATE_LOADING", false, 1, false, false, 1, false, false, false, NONE},
        {"STATE_MENU", true, 0.5, true, false, KEEP, false, false, true, DRIFT},
        {"STATE_SHOP", true, KEEP, true, false, KEEP, false, true, false, NONE},
        {"STATE_SPACEMAP", true, 1, true, false, 1, false, false, true, DRIFT},
        {"STATE_REVEAL", true, 1, true, false, 1, false, false, true, DRIFT},
        {"STATE_GAMEOVER", true, 1, true, false, 1, false, true, true, DRIFT},
        {"STATE_MEMORY", true, 1, true, false, KEEP, false, true, true, DRIFT},
        {"STATE_SHOOTER", true, KEEP, true, false, KEEP, true, true, true, {1, true, 10 / W}},
        {"STATE_INTRO_SCENE_1", true, 1, true, false, 1, false, false, true, DRIFT},
        {"STATE_INTRO_SCENE_2", true, KEEP, true, false, KEEP, false, false, true, WARP},
        {"STATE_INTRO_SCENE_3", false, KEEP, true, false, KEEP, false, false, true, NONE},
        {"STATE_CHANGE_PLANET_UP", true, KEEP, true, false, KEEP, false, false, true, {1, false, -10 / W}},
        {"STATE_CHANGE_PLANET_DOWN", true, KEEP, true, false, KEEP, false, false, true, WARP},
        {"STATE_CONTROL_HINT", false, KEEP, false, false, KEEP, false, false, false, NONE},
    };
}

double coordinate(const engine::Image& layer, bool horizontal) {
    const engine::Point p = layer.texCoords(engine::Image::TopLeft);
    return horizontal ? p.x : p.y;
}

} // namespace

class ScreenScenes : public Scenery {
protected:
    /// Puts every item in a state that no scene sets, so "left as it was" shows.
    void dirty() {
        for (auto* layer : {bg->layer1().get(), bg->layer2().get()}) {
            // The values 0.3 and 55 are repeated in the table test's expectations for properties a
            // scene leaves alone; change them together.
            layer->setAlpha(0.3f);
            layer->setY(55.f);
            layer->setVisible(true);
        }
        bg->planetName()->setVisible(true);
        // Without this, a registration left by the previous row would make a scene that doesn't
        // register look as if it did.
        h.engine().juggler().remove(bg.get());
    }
};

TEST_F(ScreenScenes, EachSceneSetsItsLayersScrollAndRegistration) {
    SharedObjectModel::setOptionControl(ML::CONTROL_TILT);
    // This has to precede dirty(), which dereferences the layers and the name.
    bg->setState(Background::STATE_LOADING); // builds the node
    // All rows run on one backdrop, so scroll offsets carry over from row to row; the checks below
    // therefore compare steps, not absolute positions.
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.state);
        dirty();
        // Set to true so that the check after setState proves the scene cleared it.
        ML::isPlaying = true;
        bg->setState(c.state);
        EXPECT_EQ(bg->state(), c.state);
        EXPECT_FALSE(ML::isPlaying);
        const auto& l1 = *bg->layer1();
        const auto& l2 = *bg->layer2();
        EXPECT_EQ(l1.visible(), c.l1Visible);
        // The tolerance is needed because 0.3f widened to double is not exactly 0.3.
        EXPECT_NEAR(l1.alpha(), std::isnan(c.l1Alpha) ? 0.3 : c.l1Alpha, 1e-6);
        EXPECT_FLOAT_EQ(l1.y(), c.l1AtTop ? 0.f : 55.f);
        EXPECT_EQ(l2.visible(), c.l2Visible);
        EXPECT_NEAR(l2.alpha(), std::isnan(c.l2Alpha) ? 0.3 : c.l2Alpha, 1e-6);
        EXPECT_FLOAT_EQ(l2.y(), c.l2AtTop ? 0.f : 55.f);
        EXPECT_FALSE(bg->planetName()->visible());
        EXPECT_FALSE(bg->ship()->visible());
        EXPECT_EQ(registered(), c.registers);

        // From the second frame on (the first may jump to the scroll's own offset), only the
        // scene's scroll moves, by its fixed step.
        seconds(1.0 / 60);
        const double v1 = coordinate(l1, false), u1 = coordinate(l1, true), v2 = coordinate(l2, false);
        seconds(1.0 / 60);
        // Plain subtraction would fail when a coordinate wraps: going from 0.99 to 0.0085 is a
        // warp step of 0.0185, not -0.98.
        const double dv1 = stepOf(v1, coordinate(l1, false)), du1 = stepOf(u1, coordinate(l1, true));
        const double dv2 = stepOf(v2, coordinate(l2, false));
        // A still layer must match exactly, since its coordinates should not be recomputed to a
        // slightly different value.
        if (c.motion.layer == 0) {
            EXPECT_DOUBLE_EQ(dv1, 0);
            EXPECT_DOUBLE_EQ(du1, 0);
        } else if (c.motion.horizontal) {
            EXPECT_NEAR(du1, c.motion.perFrame, 1e-6);
            EXPECT_DOUBLE_EQ(dv1, 0);
        } else {
            EXPECT_NEAR(dv1, c.motion.perFrame, 1e-6);
        }
        EXPECT_DOUBLE_EQ(dv2, 0) << "no screen scene scrolls layer 2";
        bg->garbageHints();
    }
}

TEST_F(ScreenScenes, PlanetImageIsHiddenByTheShopBonusAndGameOverScenesOnly) {
    auto stage = newStage();
    bg->setState(Background::STATE_INTRO_MARS);
    // The loop dereferences the planet, so the test stops here if the intro scene built none.
    ASSERT_TRUE(bg->mainPlanet());
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.state);
        // Shown again for each row, so a planet hidden by an earlier scene cannot pass as hidden
        // by this one.
        bg->mainPlanet()->setVisible(true);
        bg->setState(c.state);
        EXPECT_EQ(bg->mainPlanet()->visible(), !c.planetHidden);
        bg->garbageHints();
    }
}

TEST_F(ScreenScenes, ScrollIsAFixedStepPerFrameWhateverTheTime) {
    bg->setState(Background::STATE_SPACEMAP);
    const double before = bg->scrollOffset(3);
    bg->advanceTime(1.0 / 60);
    const double oneFrame = stepOf(before, bg->scrollOffset(3));
    bg->advanceTime(0.5); // a slow device: the same step, so the picture moves slower on screen
    // Measured from before the first frame, so it spans both calls: two equal steps although the
    // second call passes thirty times the time.
    EXPECT_NEAR(stepOf(before, bg->scrollOffset(3)), 2 * oneFrame, 1e-12);
    EXPECT_NEAR(oneFrame, -0.2 / W, 1e-12);
}

// The first two speeds scale with the screen, about -0.94 and -1.26 px here; the other two are
// plain pixel counts.
TEST_F(ScreenScenes, SpeedsOfTheFourScrolls) {
    EXPECT_NEAR(bg->scrollSpeed(1), -3 * U, 1e-9);
    EXPECT_NEAR(bg->scrollSpeed(2), -4 * U, 1e-9);
    EXPECT_DOUBLE_EQ(bg->scrollSpeed(3), -0.2);
    EXPECT_DOUBLE_EQ(bg->scrollSpeed(4), 10);
}

TEST_F(ScreenScenes, OffsetsWrapSoAnHourOfWarpStaysExact) {
    bg->setState(Background::STATE_CHANGE_PLANET_DOWN);
    // An hour at 60 frames a second is 216000 frames, exactly 4000 turns of the picture. The one
    // extra frame moves the expected offset from 0 to about 0.0185, away from the wrap, where a
    // tiny rounding error could read as 0.999.
    for (int i = 0; i < 216001; ++i)
        bg->advanceTime(1.0 / 60);
    const double offset = bg->scrollOffset(4);
    EXPECT_GE(offset, 0.0);
    EXPECT_LT(offset, 1.0);
    const double exact = std::fmod(216001.0 * 10.0 / W, 1.0);
    EXPECT_NEAR(offset, exact, 1e-6);
    const auto tl = bg->layer1()->texCoords(engine::Image::TopLeft);
    const auto br = bg->layer1()->texCoords(engine::Image::BottomRight);
    EXPECT_GE(tl.y, 0.f);
    EXPECT_LE(br.y, 2.f);
}

TEST_F(ScreenScenes, TurningTheSpaceMapAroundMakesThePictureJumpOnce) {
    bg->setState(Background::STATE_CHANGE_PLANET_DOWN);
    // The wait matters: a negated offset shows a clear jump only away from 0 and 0.5. At 0.5 the
    // reversed picture would start almost where it was, and the threshold of three steps below
    // would fail.
    seconds(0.5);
    const double down = coordinate(*bg->layer1(), false);
    bg->setState(Background::STATE_CHANGE_PLANET_UP);
    seconds(1.0 / 60);
    const double up = coordinate(*bg->layer1(), false);
    // The reversed warp shows the negated offset: a jump, then a steady move down.
    EXPECT_NEAR(up, 1.0 - bg->scrollOffset(4), 1e-6);
    EXPECT_GT(std::abs(stepOf(down, up)), 3 * 10 / W);
    seconds(1.0 / 60);
    EXPECT_NEAR(stepOf(up, coordinate(*bg->layer1(), false)), -10 / W, 1e-6);
}

TEST_F(ScreenScenes, UnknownStringChangesNothingAndStopsTheScroll) {
    bg->setState(Background::STATE_MENU);
    // Differs from the menu's own 0.5, so reapplying the menu scene would show.
    bg->layer1()->setAlpha(0.7f);
    bg->setState("STATE_NOT_A_SCENE");
    EXPECT_EQ(bg->state(), "STATE_NOT_A_SCENE");
    EXPECT_FLOAT_EQ(bg->layer1()->alpha(), 0.7f);
    EXPECT_TRUE(bg->layer1()->visible());
    const double before = bg->scrollOffset(3);
    seconds(0.5);
    EXPECT_DOUBLE_EQ(bg->scrollOffset(3), before);
}

TEST_F(ScreenScenes, TheSameSceneTwiceRegistersOnce) {
    bg->setState(Background::STATE_MENU);
    const auto members = h.engine().juggler().size();
    bg->setState(Background::STATE_MENU);
    EXPECT_EQ(h.engine().juggler().size(), members);
    const double before = bg->scrollOffset(3);
    seconds(1.0 / 60);
    // A second registration would advance the scroll twice, giving -0.4 / W.
    EXPECT_NEAR(stepOf(before, bg->scrollOffset(3)), -0.2 / W, 1e-9) << "advanced once per frame";
}

TEST_F(ScreenScenes, MenuRebuildsTheHiddenShipFromTheSavedShip) {
    for (const auto& [saved, texture] : std::vector<std::pair<std::string, std::string>>{
             {"SHIP_1", "ship-1"}, {"SHIP_2", "ship-2"}, {"SHIP_3", "ship-3"}}) {
        SharedObjectModel::set_current_ship(saved);
        // From the second pass on, the menu is entered from the menu, so the ship must be rebuilt
        // even when the state string stays the same.
        bg->setState(Background::STATE_MENU);
        EXPECT_EQ(bg->ship()->texture()->name(), texture);
        EXPECT_FALSE(bg->ship()->visible());
        EXPECT_EQ(bg->getChildIndex(bg->ship().get()), bg->numChildren() - 1)
            << "the rebuilt ship lies on top";
        EXPECT_NEAR(bg->ship()->width(), 500 * U, 0.01);
        EXPECT_NEAR(bg->ship()->x(), (W - bg->ship()->width()) / 2, 0.01);
        // The ship's bottom edge sits 200 design units, about 63 px, above the bottom of the 960
        // px screen.
        EXPECT_NEAR(bg->ship()->y(), 960 - bg->ship()->height() - 200 * U, 0.01);
    }
}

TEST_F(ScreenScenes, GarbagePlanetsWithoutAPlanetOnlyStopsTheLayers) {
    bg->setState(Background::STATE_MENU);
    // A running tween gives the call something to stop, with no planet present.
    h.engine().juggler().tween(bg->layer1(), 1.0)->animate(engine::TweenProperty::Y, 100.f);
    bg->garbagePlanets();
    EXPECT_FALSE(bg->mainPlanet());
    EXPECT_FALSE(h.engine().juggler().containsTweens(bg->layer1().get()));
}

TEST_F(ScreenScenes, LayersFillTheScreenAndRepeatTheirPictures) {
    bg->setState(Background::STATE_MENU);
    for (const auto* layer : {bg->layer1().get(), bg->layer2().get()}) {
        EXPECT_FLOAT_EQ(layer->height(), 960.f);
        EXPECT_GE(layer->width(), 540.f);
        // Scrolling shifts texture coordinates past 1, which shows the picture again only if the
        // texture repeats.
        EXPECT_TRUE(layer->texture()->repeat());
        EXPECT_FLOAT_EQ(layer->x(), 0.f);
    }
    // Child order is drawing order, so the name lies over both layers.
    EXPECT_EQ(bg->getChildIndex(bg->layer1().get()), 0);
    EXPECT_EQ(bg->getChildIndex(bg->layer2().get()), 1);
    EXPECT_EQ(bg->getChildIndex(bg->planetName().get()), 2);
    EXPECT_FALSE(bg->touchable()) << "made untouchable";
}
