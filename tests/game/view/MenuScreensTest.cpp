// The menu screens in a small world: the space map's touches and travels, the reveal, the
// rankings lists, the control choice and the bomb tip. With OSTREVANE_SCREENSHOTS set
// each screen is also drawn to a PNG there.
#include "game/view/ChooseControl.h"
#include "game/view/Game.h"
#include "game/view/GameOver.h"
#include "game/view/IngameNotifications.h"
#include "game/view/Rankings.h"
#include "game/view/Reveal.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/HowToUseBombTip.h"
#include "game/view/game/Widget_NextRecord.h"
#include "support/Units.h"

#include "support/GameWorld.h"
#include "support/Pictures.h"
#include "support/Settings.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using World = support::GameWorld;

// Converts design units to stage coordinates with the model's own scale, so a swipe of 201 units
// stays just past a 200-unit limit whatever scale the world runs at.
float units(double u) {
    return static_cast<float>(ML::scaleValue(u));
}

/// A new screen of kind S on the world's root.
template <class S> std::shared_ptr<S> openIn(World& world) {
    // The caller's shared pointer keeps the screen alive after garbage() has taken it off its
    // parent, which is what lets the release tests below go on querying it.
    auto screen = std::make_shared<S>();
    world.root->addChild(screen);
    return screen;
}

// Game::state is static and outlives a test, so every test here starts by clearing it. The world
// member is built before the constructor body runs, so the state is empty even if setting up the
// world wrote to it.
class Screens : public ::testing::Test {
protected:
    Screens() { Game::state = ""; }
    template <class S> std::shared_ptr<S> open() { return openIn<S>(world); }
    World world{World::Options::menus()};
};

// ---- Space map

TEST_F(Screens, SpaceMapOpensOnEarthWithTheHintOnAFirstLaunch) {
    auto map = open<SpaceMap>();
    EXPECT_EQ(map->shownIndex(), 0);
    EXPECT_FALSE(map->isLocked());
    EXPECT_TRUE(map->isFingerHintShown());
    // value_or("") turns a missing key into an empty text, so the check fails with a message
    // instead of reading an empty optional.
    EXPECT_EQ(SOM::store().getText("CURRENT_PLANET").value_or(""), ML::APP_STATE_EARTH)
        << "an absent planet is stored";
    world.step(1.0);
    world.shot("spacemap-earth");
}

TEST_F(Screens, SpaceMapHasNoHintAfterTheSecondLaunch) {
    // The counter already stands at 1 in a new world, so three calls bring it to 4. They come
    // before the screen is opened, because the hint is decided for the count found then.
    SOM::setRunCount(); // 2
    SOM::setRunCount(); // 3
    SOM::setRunCount(); // 4: the third launch
    auto map = open<SpaceMap>();
    EXPECT_FALSE(map->isFingerHintShown());
}

TEST_F(Screens, ATapOnAnOpenPlanetLaunchesItAndWritesNothing) {
    auto map = open<SpaceMap>();
    // Read after the screen has opened, because opening stores Earth when no planet is saved. Read
    // earlier, the value would be absent and differ from the one after the tap for that reason
    // alone.
    const auto before = SOM::store().getText("CURRENT_PLANET");
    world.tap(270, 400);
    EXPECT_TRUE(map->isLaunched());
    EXPECT_EQ(Game::state, ML::APP_STATE_CONTROL_HINT);
    EXPECT_EQ(Game::selectedPlanet, ML::APP_STATE_EARTH);
    EXPECT_TRUE(ML::fromSpaceMap);
    EXPECT_FALSE(map->isFingerHintShown()) << "the first touch removes the hint";
    EXPECT_EQ(SOM::store().getText("CURRENT_PLANET"), before);
    world.tap(270, 400);
    EXPECT_EQ(Game::state, ML::APP_STATE_CONTROL_HINT) << "later touches are ignored";
}

struct SwipeCase {
    double units;  ///< + down, - up
    bool launches; ///< else travels
    // Read only for rows that travel; the launching rows carry 0 without its being compared.
    int reached;   ///< planet shown after the travel
};

// Each table row runs on a fresh fixture and so on a fresh world, which means that a planet saved
// by one travel cannot become the starting point of the next row.
class SpaceMapSwipes : public Screens, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SpaceMapSwipes, AtMost200UnitsLaunchesLongerTravels) {
    const SwipeCase& c = GetParam();
    auto map = open<SpaceMap>();
    // The swipe starts at y = 500 and only its length is scaled. Stage y grows downwards, so a
    // positive length ends lower on the screen.
    world.swipe(270, 500, 500 + units(c.units));
    EXPECT_EQ(map->isLaunched(), c.launches);
    if (!c.launches) {
        EXPECT_TRUE(map->isTravelling());
        // The planet index and the saved planet are read after the travel has had time to finish;
        // the test of leaving early shows that nothing is saved midway.
        world.step(4.05);
        EXPECT_EQ(map->shownIndex(), c.reached);
        EXPECT_EQ(SOM::getCurrentPlanet(), *SpaceMap::planets()[static_cast<std::size_t>(c.reached)].state);
    }
}

// 200 and 201 sit on either side of the limit, in both directions. From index 0 an upward travel
// wraps round to index 5, and 600 units still move by one planet, so the length decides whether to
// travel and not how far.
INSTANTIATE_TEST_SUITE_P(Table, SpaceMapSwipes,
                         ::testing::Values(SwipeCase{200, true, 0}, SwipeCase{-200, true, 0},
                                           SwipeCase{201, false, 1},  // down: forwards, Earth to Mars
                                           SwipeCase{-201, false, 5}, // up: backwards, Earth to Neptune
                                           SwipeCase{600, false, 1}));

TEST_F(Screens, ALockedPlanetStaysLockedToTapsAndAnySwipeTravels) {
    // The planet is saved before the screen opens because the screen picks its starting planet
    // from the store. Nothing has opened Mars in this world, so it comes up locked.
    SOM::setCurrentPlanet(ML::APP_STATE_MARS);
    auto map = open<SpaceMap>();
    EXPECT_TRUE(map->isLocked());
    // The "tooFar" child stays in the display list and only its visibility changes, so the same
    // lookup works both before and during the travel.
    EXPECT_TRUE(map->getChildByName("tooFar")->visible());
    world.step(0.5);
    world.shot("spacemap-locked");
    world.tap(270, 400);
    EXPECT_FALSE(map->isLaunched());
    EXPECT_FALSE(map->isTravelling()) << "a pure tap on a locked planet does nothing";
    // 50 units would count as a launch on an open planet, being under the 200-unit limit. On a
    // locked planet there is nothing to launch, so the same gesture travels.
    world.swipe(270, 500, 500 + units(50));
    EXPECT_TRUE(map->isTravelling()) << "even a short swipe travels";
    EXPECT_FALSE(map->getChildByName("tooFar")->visible()) << "\"TOO FAR\" goes during the travel";
    world.step(4.05);
    EXPECT_EQ(map->shownIndex(), 2) << "Mars to Jupiter, locked too";
    EXPECT_TRUE(map->isLocked());
    EXPECT_EQ(SOM::getCurrentPlanet(), ML::APP_STATE_JUPITER) << "a locked planet is saved as current";
}

TEST_F(Screens, AnOpenedPlanetLaunches) {
    // This flag is what makes Mars open; without it the tap below would do nothing, as in the
    // locked-planet test. It has to be set before the screen is built and looks at it.
    SOM::set_Mars_reveal();
    SOM::setCurrentPlanet(ML::APP_STATE_MARS);
    auto map = open<SpaceMap>();
    EXPECT_FALSE(map->isLocked());
    world.tap(270, 400);
    EXPECT_EQ(Game::selectedPlanet, ML::APP_STATE_MARS);
}

TEST_F(Screens, NeptuneDownTravelsToEarth) {
    SOM::setCurrentPlanet(ML::APP_STATE_NEPTUNE);
    auto map = open<SpaceMap>();
    // Neptune is the last index, so a downward swipe, which moves forwards, has to wrap round to
    // Earth at index 0.
    world.swipe(270, 300, 700);
    world.step(4.05);
    EXPECT_EQ(map->shownIndex(), 0);
    EXPECT_FALSE(map->isLocked());
}

TEST_F(Screens, LeavingDuringATravelSavesNothing) {
    auto map = open<SpaceMap>();
    // Earth is open, so this swipe has to be longer than 200 units to start a travel and not a
    // launch.
    world.swipe(270, 300, 700);
    world.step(1.0);
    // Released one second into the travel. The four seconds that follow run past the moment the
    // travel would have ended, so a leftover completion would have saved Mars in place of Earth.
    map->garbage();
    world.step(4.0);
    EXPECT_EQ(SOM::getCurrentPlanet(), ML::APP_STATE_EARTH);
    EXPECT_EQ(map->parent(), nullptr);
}

TEST_F(Screens, AnUnknownSavedPlanetIsTakenAsEarth) {
    // Written straight to the store, so that the screen meets a text that matches none of its
    // planets, as damaged or foreign save data might hold.
    SOM::store().set("CURRENT_PLANET", platform::StoreValue(std::string("APP_STATE_PLUTO")));
    auto map = open<SpaceMap>();
    EXPECT_EQ(map->shownIndex(), 0);
}

// ---- Reveal

struct RevealCase {
    // Points at one of Reveal's constants and is dereferenced only inside the test body.
    const std::string* kind;
    const char* caption;
    const char* image;
    const std::string* next; ///< nullptr: the run's current planet
};

// Runs each kind of reveal in a world of its own, so the state and the flags checked at the end
// come from that reveal alone.
class RevealKinds : public Screens, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealKinds, ShowsItsCaptionForSixSecondsThenLeadsOn) {
    const RevealCase& c = GetParam();
    // The run's data is static and must be in place before the reveal ends, because an artifact
    // leads back to this planet. Two lives are set so that a return which resets or spends lives
    // shows up in the last check.
    ML::currentPlanet = ML::APP_STATE_SATURN;
    ML::currentLevel = "SATURN_STAGE_1";
    ML::lives = 2;
    auto reveal = open<Reveal>();
    reveal->reveal(*c.kind);
    EXPECT_EQ(reveal->caption(), c.caption);
    ASSERT_TRUE(reveal->getChildByName(c.image));
    // The two steps add up to 6.05 s, just over the six seconds of the screen. The check between
    // them, at 3 s, proves that it does not lead on early.
    world.step(3.0);
    world.shot("reveal-" + *c.kind);
    EXPECT_EQ(Game::state, "");
    world.step(3.05);
    EXPECT_EQ(Game::state, c.next ? *c.next : ML::APP_STATE_SATURN);
    // The flag is looked at only for the artifact kinds, which go back into the planet; the ship
    // leads to the main menu.
    if (!c.next) {
        EXPECT_TRUE(ML::fromShop) << "a planet return";
    }
    EXPECT_EQ(ML::lives, 2);
}

// The three artifacts have no state of their own to go to and fall back to the current planet. The
// ship is the one row with a fixed target.
INSTANTIATE_TEST_SUITE_P(
    Table, RevealKinds,
    ::testing::Values(RevealCase{&Reveal::ARTIFACT_BEHEMOTH_WING, "You've discovered Behemoth's wing",
                                 "behemoth-wing", nullptr},
                      RevealCase{&Reveal::ARTIFACT_ALGOL_ARM, "You've discovered Algol's mechanical arm",
                                 "algol-arm", nullptr},
                      RevealCase{&Reveal::ARTIFACT_MOTHER_HEAD,
                                 "You've discovered the head of an alien leader", "alien-head", nullptr},
                      RevealCase{&Reveal::SPECIAL_SHIP, "You've discovered the ancient alien spaceship",
                                 "ship-3", &ML::APP_STATE_MAIN_MENU}));

TEST_F(Screens, TheShipRevealUnlocksItsAchievementWhenSignedIn) {
    // The sign-in gets a step to complete before the reveal starts, since the unlock is expected
    // only for a signed-in player. The unlock gets a step of its own before it is checked.
    world.games.signIn();
    world.step(0.05);
    auto reveal = open<Reveal>();
    reveal->reveal(Reveal::SPECIAL_SHIP);
    world.step(0.05);
    EXPECT_TRUE(
        world.games.isAchievementUnlocked(support::shippedSettings().get("ACHIEVEMENT_ANCIENT_SHIP")));
}

TEST_F(Screens, AReleasedRevealLeadsNowhere) {
    ML::currentPlanet = ML::APP_STATE_EARTH;
    auto reveal = open<Reveal>();
    reveal->reveal(Reveal::ARTIFACT_MOTHER_HEAD);
    world.step(2.0);
    // Released at 2 s and then run on to 7 s, past the six-second end. With Earth set as the
    // current planet, a timer that survived would write a state that is not empty.
    reveal->garbage();
    world.step(5.0);
    EXPECT_EQ(Game::state, "");
}

// ---- Rankings

TEST_F(Screens, RankingsShowTenRowsOfEachBoardCampaignFirst) {
    world.games.signIn();
    world.step(0.05);
    // This score becomes the "YOU" entry in the sixth row. It is submitted and stepped through
    // before the screen opens, so the first answer already contains it.
    world.games.submitScore(support::shippedSettings().get("LEADERBOARD_CAMPAIGN"), 9000);
    world.step(0.05);
    auto rankings = open<Rankings>();
    // One frame is too short for both lists to arrive, which makes the order of the two requests
    // visible. The 0.2 s below then lets both come in.
    world.frame();
    EXPECT_TRUE(rankings->endlessRows().empty()) << "the endless list is asked for after the campaign list";
    world.step(0.2);
    const auto campaign = rankings->campaignRows();
    // An ASSERT, because rows 0 and 5 are indexed next and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(campaign.size(), Rankings::ROWS) << "eleven entries, ten rows";
    EXPECT_EQ(campaign[0].rank, "1");
    EXPECT_EQ(campaign[0].name, "NOVA");
    EXPECT_EQ(campaign[0].score, "42000");
    EXPECT_EQ(campaign[5].name, "YOU");
    EXPECT_EQ(campaign[5].score, "9000");
    EXPECT_EQ(rankings->endlessRows().size(), Rankings::ROWS);
    // The positions are checked on every row, since names and scores differ in length. The score
    // is measured at its right end, so "42000" and "9000" must line up there despite their widths.
    for (const auto& row : campaign) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(row.rankX, 0.f) << "the rank at the left edge";
        EXPECT_NEAR(row.nameX, support::u(100), 0.01) << "the name 100 units in";
        EXPECT_NEAR(row.scoreRight, static_cast<float>(ML::landscapeWidth), 0.01)
            << "the score ends at the right edge";
    }
    world.shot("rankings");
    // The same board is loaded again after the release, so its answer arrives with the screen
    // gone. There is nothing to compare: the test passes if the step runs through without touching
    // the released screen.
    rankings->garbage();
    world.games.loadScores(support::shippedSettings().get("LEADERBOARD_CAMPAIGN"));
    world.step(0.1); // no handler of the released screen runs
}

// Without the signIn() call of the test above, both lists must stay empty even after the time in
// which they would have arrived.
TEST_F(Screens, RankingsSignedOutRequestNothing) {
    auto rankings = open<Rankings>();
    world.step(0.2);
    EXPECT_TRUE(rankings->campaignRows().empty());
    EXPECT_TRUE(rankings->endlessRows().empty());
}

// ---- Control choice

class ControlBands : public Screens, public ::testing::WithParamInterface<int> {};

TEST_P(ControlBands, ATouchAnywhereOnABandChoosesItsScheme) {
    const int band = GetParam();
    auto choose = open<ChooseControl>();
    world.step(0.5);
    // The screen looks alike for each band before the touch, so one picture is enough.
    if (band == 1)
        world.shot("choose-controls");
    auto area = choose->bandArea(band);
    // Bounds relative to nullptr are in stage coordinates, which is what a tap takes. Local bounds
    // would miss the band as soon as one of its parents is offset.
    const engine::Rect b = area->getBounds(nullptr);
    // Near the band's top edge: on its caption and line, not on the demo.
    world.tap(b.x + 10, b.y + 5);
    // The expected scheme is asked of ChooseControl itself, so the test holds for whatever order
    // the bands have on the screen.
    EXPECT_EQ(SOM::getOptionControl(), ChooseControl::schemeOfBand(band));
    EXPECT_EQ(Game::state, ML::APP_STATE_CONTROL_HINT);
}

INSTANTIATE_TEST_SUITE_P(Table, ControlBands, ::testing::Values(0, 1, 2));

TEST_F(Screens, NoAnimationOfAReleasedControlChoiceRuns) {
    auto choose = open<ChooseControl>();
    world.step(0.5);
    // Counted while the screen is running and compared as a difference, so animations that belong
    // to the world itself do not disturb the result.
    const std::size_t withScreen = world.engine.juggler().size();
    choose->garbage();
    world.frame();
    EXPECT_EQ(world.engine.juggler().size(), withScreen - 3) << "the phone clip and both slides are gone";
}

// ---- Bomb tip

TEST_F(Screens, BombTipLoopsRunUntilGotItLeadsBackIntoThePlanet) {
    // Both values are set before the tip opens, because the button leads back to this planet and
    // must leave the lives alone.
    ML::currentPlanet = ML::APP_STATE_EARTH;
    ML::lives = 2;
    auto tip = open<HowToUseBombTip>();
    world.step(0.7);
    world.shot("bomb-tip-launch");
    world.step(1.7);
    world.shot("bomb-tip-explosion");
    world.step(0.7);
    // The counters count passes begun. At 0.7 + 1.7 + 0.7 = 3.1 s, launches have begun at 0, 1.5
    // and 3.0 s, which makes three, while the second activation is due only at 3.5 s.
    EXPECT_EQ(tip->launchPasses(), 3) << "1.5 s a pass";
    EXPECT_EQ(tip->activationPasses(), 1) << "3.5 s a pass";
    // Brings the clock to 3.7 s, just past the start of the second activation at 3.5 s.
    world.step(0.6);
    EXPECT_EQ(tip->activationPasses(), 2);
    // Looping alone must not mark the tip as seen; the tap on the button does that. A key that was
    // never written counts as false here.
    EXPECT_FALSE(SOM::store().getBool("IS_HOW_TO_USE_BOMB_SHOWED").value_or(false));
    world.tapOn(*tip->getChildByName("gotit-button"));
    EXPECT_TRUE(SOM::store().getBool("IS_HOW_TO_USE_BOMB_SHOWED").value_or(false));
    EXPECT_TRUE(ML::fromShop);
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH);
    EXPECT_EQ(ML::lives, 2);
}

TEST_F(Screens, NoLoopOfAReleasedBombTipRuns) {
    auto tip = open<HowToUseBombTip>();
    world.step(2.6); // the explosion and its pending restart are running
    tip->garbage();
    // Taken after the release as the baseline. The eight seconds that follow would hold five more
    // launch passes and two more activation passes if either loop still ran.
    const int launches = tip->launchPasses(), activations = tip->activationPasses();
    world.step(8.0);
    EXPECT_EQ(tip->launchPasses(), launches);
    EXPECT_EQ(tip->activationPasses(), activations);
}

// ---- Pictures of the dialogs, notices and the game-over screen

/// The screens' world, drawn: what a screen shows is checked on its picture.
class ScreenPictures : public ::testing::Test {
protected:
    ScreenPictures() { Game::state = ""; }
    template <class S> std::shared_ptr<S> open() { return openIn<S>(world); }
    /// Draws the frame (kept as `<name>.png` under OSTREVANE_SCREENSHOTS) and checks that every
    /// piece of `shown` on the screen is drawn at its bounds.
    void expectDrawn(const std::string& name, const engine::DisplayObject& shown) {
        // The path is empty if no picture was written, and loading needs a file. The ASSERT leaves
        // only this helper, so the calling test goes on with its next picture.
        const auto file = world.shot(name);
        ASSERT_FALSE(file.empty()) << name;
        const engine::PixelImage picture = engine::PixelImage::load(file);
        EXPECT_TRUE(support::leavesDrawn(picture, shown, world.engine.stage().color())) << name;
    }
    // Unlike the Screens fixture, this world really draws, so its pictures exist even when no
    // screenshot folder is set.
    World world{World::Options::menus().withDrawing()};
};

// One overlay serves all dialogs and notices in turn, so each has to be gone before the next is
// shown, or its pieces would be part of the next picture.
TEST_F(ScreenPictures, DialogsNoticesAndGameOver) {
    auto overlay = open<IngameNotifications>();
    overlay->show_rate_us_on_gp();
    world.frame();
    expectDrawn("dialog-rate-us", *overlay);
    // Dialogs wait for a button, so each is closed by a tap; the notices further down are only
    // given time to pass.
    world.tapOn(*overlay->getChildByName("notnow-button"));
    overlay->show_set_gg_profile();
    world.frame();
    expectDrawn("dialog-set-profile", *overlay);
    world.tapOn(*overlay->getChildByName("notnow-button"));
    overlay->show_pvp_not_available();
    world.frame();
    expectDrawn("dialog-pvp", *overlay);
    world.tapOn(*overlay->getChildByName("save-world-button"));
    // The notice shows two texts one after the other: the title is pictured at 1.05 s and the
    // value at 1.65 s. The last full second lets it finish before the rampage notice.
    overlay->show_silver_chest_ready_to_open();
    world.step(1.05);
    expectDrawn("notice-chest-title", *overlay);
    world.step(0.6);
    expectDrawn("notice-chest-value", *overlay);
    world.step(1.0);
    overlay->show_rampage(2500);
    world.step(1.5);
    expectDrawn("notice-rampage", *overlay);
    world.step(1.0);
    overlay->show_planet(ML::APP_STATE_JUPITER);
    world.step(0.8);
    expectDrawn("notice-planet", *overlay);
    world.step(1.0);

    // The sign-in and a submitted score come before the widget is reset, each with a step to
    // complete, so that the board can answer when the widget needs it.
    world.games.signIn();
    world.step(0.05);
    world.games.submitScore(support::shippedSettings().get("LEADERBOARD_CAMPAIGN"), 2000);
    world.step(0.05);
    Game::state = ML::APP_STATE_EARTH;
    auto widget = std::make_shared<Widget_NextRecord>();
    widget->setX(static_cast<float>(ML::scaleValue(70)));
    widget->setY(static_cast<float>(ML::scaleValue(700)));
    world.root->addChild(widget);
    widget->reset();
    world.step(0.1);
    widget->updatePercentage(64);
    expectDrawn("next-record", *widget);
    // Taken off the root so that it does not cover the game-over screens pictured next.
    widget->removeFromParent();

    // The coins are set both in the running model and in the store, which keep separate copies of
    // the amount.
    ML::score = 12345;
    ML::coins = 120;
    SOM::update_coins(120);
    // The rewarded ad is loaded and given time to arrive before the screen is built, so that it is
    // available when the offers are put together.
    world.ads.load(support::shippedSettings().get("AD_REWARDED_CONTINUE_UNIT"));
    world.step(0.1);
    auto over = open<GameOver>();
    world.frame();
    expectDrawn("game-over-offers", *over);
    over->garbage();
    // The first screen is released before this flag is set and a second one built, so each picture
    // holds one game-over screen: the first before a continue, the second after it.
    ML::isContinued = true;
    auto continued = open<GameOver>();
    world.frame();
    expectDrawn("game-over-continued", *continued);
}

} // namespace
