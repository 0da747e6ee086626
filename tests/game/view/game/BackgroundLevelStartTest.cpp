// The planet images, their fall, the music of the intros and the level-start signal's guards:
// a game over or a quit during an intro, and a quick continue.
#include "game/view/game/SceneryFixture.h"

#include "engine/audio/SoundChannel.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

using namespace scenery_test;

namespace {

// Plays intros up to their level scenes and measures what the level start sets going: the planet's
// fall, the music and the stage. LevelStart::play() makes a fresh stage, sets the intro and waits
// long enough for the longest one, and most tests build on it. Speeds are measured as a distance
// over some seconds, so a fall that was started twice shows up as double the distance. The
// interrupted cases set another scene in the middle of an intro and then wait past its planned
// end, to show whether that end still arrives.
struct PlanetCase {
    std::string intro, scene, texture;
    // Equal limits mean a fixed height: Jupiter's 2800 units are about 880 pixels. Different
    // limits leave room for a drawn size.
    double minHeight, maxHeight; ///< design units
    double entryY;               ///< pixels after the entry; NaN: Earth, which has no entry
    // Seconds in which the planet falls one screen height of 960 pixels. Mars with 130 moves about
    // 7.4 pixels a second, Earth with 100 moves 9.6.
    double fallTime;
};

} // namespace

class LevelStart : public Scenery {
protected:
    double H = 960;
    /// Runs an intro with a fresh stage until its level scene, plus `extra` seconds.
    std::shared_ptr<AStage> play(const std::string& intro, double extra = 0.1) {
        auto stage = newStage();
        bg->setState(intro);
        // 6.15 s by default, enough for Jupiter's 6 s. After a 4 s intro the level has therefore
        // been running for about 2.15 s when play() returns.
        seconds(6.05 + extra);
        return stage;
    }
    std::string musicTrack() {
        // The newest play of the kept music channel.
        const auto& plays = audio().plays();
        // Goes from the newest play to the oldest and takes the first on the music channel, so
        // sound effects on other channels are passed over. Folder and extension are cut from the
        // file name. Without a music channel or a matching play the result is empty.
        for (auto it = plays.rbegin(); it != plays.rend(); ++it)
            if (AssetModel::musicChannel && it->channel == AssetModel::musicChannel->id())
                return audio().fileOf(it->sound).stem().string();
        return {};
    }
};

TEST_F(LevelStart, EachPlanetImageEntersToItsPlaceAndFallsOneScreenOverItsFallTime) {
    const double u = 540.0 / 1718;
    const std::vector<PlanetCase> cases = {
        {"STATE_INTRO_EARTH", "STATE_EARTH_STAGE_1", "earth", 250, 700, std::nan(""), 100},
        {"STATE_INTRO_MARS", "STATE_MARS_STAGE_1", "mars", 250, 500, 200 * u, 130},
        {"STATE_INTRO_JUPITER", "STATE_JUPITER_STAGE_1", "jupiter", 2800, 2800, 960 - 1400 * u, 160},
        {"STATE_INTRO_SATURN", "STATE_SATURN_STAGE_1", "saturn", 1500, 1500, 100 * u, 180},
        {"STATE_INTRO_URANUS", "STATE_URANUS_STAGE_1", "uranus", 1000, 1000, 100 * u, 160},
        {"STATE_INTRO_NEPTUNE", "STATE_NEPTUNE_STAGE_1", "neptune", 1000, 1000, 100 * u, 160},
    };
    for (const PlanetCase& c : cases) {
        SCOPED_TRACE(c.intro);
        auto stage = newStage();
        bg->setState(c.intro);
        // NaN does not compare equal even to itself, so the Earth row is recognised with isnan().
        const bool earth = std::isnan(c.entryY);
        EXPECT_EQ(static_cast<bool>(bg->mainPlanet()), !earth) << "Earth's image is made by its level scene";
        // Stops 0.05 s after the end of the intro. Earth has fallen only about 0.5 pixels by then,
        // which the tolerance of 1 pixel on the start position covers.
        seconds(earth ? 4.05 : (c.intro == "STATE_INTRO_JUPITER" ? 6.05 : 4.05));
        ASSERT_EQ(bg->state(), c.scene);
        const auto planet = bg->mainPlanet();
        ASSERT_TRUE(planet);
        EXPECT_EQ(planet->texture()->name(), c.texture);
        EXPECT_EQ(bg->getChildIndex(planet.get()), 2) << "above both layers, below the name";
        EXPECT_GE(planet->height(), c.minHeight * u - 0.01);
        EXPECT_LE(planet->height(), c.maxHeight * u + 0.01);
        const float w = planet->width();
        if (c.texture == "saturn")
            EXPECT_NEAR(planet->x(), 540 - w / 2, 0.01);
        else if (c.texture == "uranus")
            EXPECT_NEAR(planet->x(), 540 - w / 2 - 200 * u, 0.01);
        else if (c.texture == "neptune")
            EXPECT_NEAR(planet->x(), -w / 2 + 150 * u, 0.01);
        else {
            // The planet keeps 100 units from either side. If it is wider than the room between
            // them, b drops below a: 880 pixels give about -371 against 31. That is why the limits
            // are sorted with min and max.
            const double a = 100 * u, b = 540 - w - 100 * u;
            EXPECT_GE(planet->x(), std::min(a, b) - 0.01);
            EXPECT_LE(planet->x(), std::max(a, b) + 0.01);
        }
        // Earth comes in from above, starting a full image height over the top edge; the others
        // start at the place where their entry left them.
        const double startY = earth ? -planet->height() : c.entryY;
        EXPECT_NEAR(planet->y(), startY, 1.0);
        const double y0 = planet->y();
        seconds(10);
        // For Mars 960 * 10 / 130 is about 73.8 pixels.
        EXPECT_NEAR(planet->y() - y0, H * 10 / c.fallTime, 1.5) << "H / fall time per second";
        EXPECT_TRUE(stage->isStarted());
    }
}

TEST_F(LevelStart, ThePlanetStandsStillBetweenLevelsAndFallsAtOneSpeedInEveryLevel) {
    play("STATE_INTRO_MARS");
    const auto planet = bg->mainPlanet();
    seconds(10);
    const double y1 = planet->y();
    h.endLevel(); // the level completes: the stage scheduler is emptied
    seconds(3);
    EXPECT_FLOAT_EQ(planet->y(), y1);
    auto stage = play("STATE_MARS_STAGE_2_INTRO");
    const double y2 = planet->y();
    seconds(10);
    // The same 73.8 pixels in 10 s as in level one; a leftover fall running beside the new one
    // would give about 148.
    EXPECT_NEAR(planet->y() - y2, 960.0 * 10 / 130, 1.5);
}

TEST_F(LevelStart, APlanetBelowTheScreenIsNotMovedAgain) {
    play("STATE_INTRO_MARS");
    // One pixel past the lower edge at 960. A fall during the roughly 7 s of level that follow
    // would move it by about 50 pixels, so the exact comparison is a clear test.
    bg->mainPlanet()->setY(961.f);
    play("STATE_MARS_STAGE_2_INTRO");
    seconds(5);
    EXPECT_FLOAT_EQ(bg->mainPlanet()->y(), 961.f);
}

TEST_F(LevelStart, GameOverDuringAnIntroStartsNothingLater) {
    auto stage = newStage();
    bg->setState(Background::STATE_INTRO_MARS);
    seconds(1);
    bg->setState(Background::STATE_GAMEOVER);
    // The local pointer still holds the level, so it can be asked below whether it was started.
    Game::STAGE.reset(); // the game over releases the controller and its level
    seconds(8);
    EXPECT_EQ(bg->state(), "STATE_GAMEOVER");
    EXPECT_FALSE(ML::isPlaying);
    EXPECT_FALSE(stage->isStarted());
    EXPECT_FALSE(bg->ship()->visible()) << "no ship bobbing over the game-over screen";
    // The ship is hidden, but a bob could go on moving it unseen; the juggler shows that no tween
    // is left.
    EXPECT_FALSE(h.engine().juggler().containsTweens(bg->ship().get()));
}

TEST_F(LevelStart, OnlyTheMenuAndTheGameOverTouchAnIntroThatIsRunning) {
    struct Case {
        // Points at the scene constants of Background, so the table holds no copies of the names.
        const std::string* screen;
        bool shipShown;   ///< the flying ship is still up right after the scene
        bool introGoesOn; ///< the intro still reaches its level scene
    };
    const Case cases[] = {
        {&Background::STATE_SPACEMAP, true, true},   {&Background::STATE_REVEAL, true, true},
        {&Background::STATE_SHOP, true, true},       {&Background::STATE_MEMORY, true, true},
        {&Background::STATE_LOADING, true, true},    {&Background::STATE_MENU, false, true},
        {&Background::STATE_GAMEOVER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.screen);
        // Each row first reaches a Mars level, so the interrupted intro begins from the same
        // situation whichever scene the previous row ended in.
        play("STATE_INTRO_MARS");
        auto stage = newStage();
        bg->setState(Background::STATE_MARS_STAGE_2_INTRO);
        seconds(1);
        ASSERT_TRUE(bg->ship()->visible());
        bg->setState(*c.screen);
        EXPECT_EQ(bg->ship()->visible(), c.shipShown);
        // 6 s after the intro began, past its 4 s and the flight of the ship off the screen.
        // Game::STAGE is not released here, so in the game-over row it is the scene alone that
        // stops the start.
        seconds(5);
        EXPECT_EQ(bg->state() == "STATE_MARS_STAGE_2", c.introGoesOn);
        EXPECT_EQ(stage->isStarted(), c.introGoesOn);
        EXPECT_FALSE(bg->ship()->visible()) << "the ship has flown off or was hidden";
    }
}

TEST_F(LevelStart, AQuickContinueStartsTheNewLevelOnceAndThePlanetFallsAtOneSpeed) {
    play("STATE_INTRO_MARS");
    auto first = newStage();
    bg->setState(Background::STATE_MARS_STAGE_2_INTRO);
    seconds(1);
    bg->setState(Background::STATE_GAMEOVER);
    // A continue at once: a planet return passes the loading scene and replays the intro.
    bg->setState(Background::STATE_LOADING);
    auto second = newStage();
    bg->setState(Background::STATE_MARS_STAGE_2_INTRO);
    // The first intro began 1 s earlier and would have ended 3 s after the second one began, the
    // second ends at 4 s. At 3.5 s a started level could only come from the first.
    seconds(3.5);
    EXPECT_FALSE(second->isStarted()) << "the first intro's slide was dropped with the game over";
    seconds(0.6);
    EXPECT_TRUE(second->isStarted());
    const double y = bg->mainPlanet()->y();
    seconds(13);
    // One fall covers 96 pixels in 13 s, two together would cover 192.
    EXPECT_NEAR(bg->mainPlanet()->y() - y, 960.0 * 13 / 130, 1.5) << "one fall, not two";
}

TEST_F(LevelStart, TheSignalStartsOnlyANewLevel) {
    auto stage = play("STATE_INTRO_MARS");
    ASSERT_TRUE(stage->isStarted());
    // A second level scene for the same level (a stray end) starts nothing again.
    const auto stageMembers = AStage::STAGE_JUGGLER->size();
    bg->setState(Background::STATE_MARS_STAGE_1);
    EXPECT_EQ(AStage::STAGE_JUGGLER->size(), stageMembers) << "no second fall, no second clock";
    Game::STAGE.reset();
    bg->setState(Background::STATE_MARS_STAGE_2); // no stage at all: no crash, nothing started
    SUCCEED();
}

TEST_F(LevelStart, QuitDuringAnIntroCancelsItAndLeavesNoBob) {
    auto stage = newStage();
    bg->setState(Background::STATE_INTRO_NEPTUNE);
    seconds(1.5);
    // This call is what cancels the intro: the menu scene alone hides the ship but lets the intro
    // reach its level.
    bg->garbagePlanets();
    bg->setState(Background::STATE_MENU);
    EXPECT_FALSE(bg->mainPlanet());
    EXPECT_FALSE(h.engine().juggler().containsTweens(bg->ship().get()));
    // 6.5 s after the start, well past the 4 s at which Neptune's intro would have started the
    // level.
    seconds(5);
    EXPECT_FALSE(stage->isStarted());
    EXPECT_EQ(bg->state(), "STATE_MENU");
}

TEST_F(LevelStart, NamesStayUntilAnotherIntroSetsOne) {
    play("STATE_INTRO_JUPITER");
    play("STATE_JUPITER_STAGE_6_INTRO");
    EXPECT_EQ(bg->planetName()->text(), "JUPITER");
    play("STATE_INTRO_SATURN");
    play("STATE_SATURN_STAGE_6_INTRO");
    EXPECT_EQ(bg->planetName()->text(), "ALGOL");
    // The shop hides the name; the intro after it has to show it again as well as set its text.
    bg->setState(Background::STATE_SHOP);
    EXPECT_FALSE(bg->planetName()->visible());
    play("STATE_SATURN_STAGE_6_INTRO");
    EXPECT_EQ(bg->planetName()->text(), "ALGOL");
    EXPECT_TRUE(bg->planetName()->visible());
}

TEST_F(LevelStart, MusicOfTheIntrosAndLevelScenes) {
    // First lap: Earth leaves whatever plays alone.
    AssetModel::musicChannel = AssetModel::aManager->playSound("fsol", 0, 100000);
    // A handle to the playing music, kept to tell the same channel from a new one after the intro.
    auto menu = AssetModel::musicChannel;
    play("STATE_INTRO_EARTH");
    EXPECT_EQ(AssetModel::musicChannel, menu);
    EXPECT_TRUE(menu->isPlaying());
    // A later lap: the intro stops it, the level scene starts "fsol" for 1000 loops.
    ML::isRepeat = true;
    auto stage = newStage();
    // Set again after newStage(), so that the flag holds at the moment the intro is set.
    ML::isRepeat = true;
    bg->setState(Background::STATE_INTRO_EARTH);
    EXPECT_FALSE(menu->isPlaying());
    seconds(4.1);
    EXPECT_NE(AssetModel::musicChannel, menu);
    EXPECT_EQ(musicTrack(), "fsol");
    EXPECT_EQ(audio().plays().back().plays >= 1, true);

    const std::vector<std::pair<std::string, std::string>> tracks = {
        {"STATE_INTRO_MARS", "inferno_full_loop"},
        {"STATE_INTRO_JUPITER", "afraid_of_the_dark_full_loop"},
        {"STATE_INTRO_SATURN", "abandoned_spaceship_30_loop"},
        {"STATE_INTRO_URANUS", "inferno_full_loop"},
        {"STATE_INTRO_NEPTUNE", "fsol"},
        {"STATE_ENDLESS_STAGE_1_INTRO", "inferno_full_loop"},
    };
    for (const auto& [intro, track] : tracks) {
        SCOPED_TRACE(intro);
        // The music left by the previous row, so the order of the list decides which track is
        // playing under an intro.
        auto before = AssetModel::musicChannel;
        newStage();
        bg->setState(intro);
        // These two let the old music run until the level scene replaces it; the others stop it as
        // the intro begins. In both cases it has ended once the level plays.
        const bool keepsDuringIntro = intro == "STATE_INTRO_URANUS" || intro == "STATE_INTRO_NEPTUNE";
        EXPECT_EQ(before->isPlaying(), keepsDuringIntro) << "the old music under the intro sound";
        seconds(6.1);
        EXPECT_EQ(musicTrack(), track);
        EXPECT_FALSE(before->isPlaying());
    }
    // Jupiter 3 turns the music down for its intro and up again for the level.
    play("STATE_INTRO_JUPITER");
    newStage();
    bg->setState(Background::STATE_JUPITER_STAGE_3_INTRO);
    EXPECT_NEAR(AssetModel::musicChannel->volume(), 0.3f, 1e-6);
    // Just past the 2 s of this intro, when the level scene has set the volume.
    seconds(2.1);
    EXPECT_NEAR(AssetModel::musicChannel->volume(), 1.f, 1e-6);
}

TEST_F(LevelStart, UranusPlaysOverItsFirstLayerAtHalfAlphaAndKeepsItThroughTheShop) {
    play("STATE_INTRO_URANUS");
    EXPECT_NEAR(bg->layer1()->alpha(), 0.5f, 1e-6);
    bg->setState(Background::STATE_SHOP);
    EXPECT_NEAR(bg->layer1()->alpha(), 0.5f, 1e-6);
    bg->setState(Background::STATE_SHOOTER);
    EXPECT_NEAR(bg->layer1()->alpha(), 0.5f, 1e-6);
    // The second level scrolls the other layer, which must be at half alpha too.
    play("STATE_URANUS_STAGE_2_INTRO");
    EXPECT_NEAR(bg->layer2()->alpha(), 0.5f, 1e-6);
}

TEST_F(LevelStart, AReturnToLevelOneDrawsANewEarth) {
    play("STATE_INTRO_EARTH");
    // Holding the old image keeps the object alive, so its missing parent can be checked after the
    // replacement.
    const auto first = bg->mainPlanet();
    const double h1 = first->height(), x1 = first->x();
    newStage();
    // Moves the shared generator on by one draw, so the second Earth is drawn from another point
    // of its sequence.
    platform::Random::game().fraction(); // the run has drawn meanwhile
    bg->setState(Background::STATE_INTRO_EARTH);
    seconds(4.1);
    ASSERT_NE(bg->mainPlanet(), first);
    EXPECT_FALSE(first->parent()) << "the old image is gone";
    // A change in either value is enough, since one of the two draws may come out the same.
    EXPECT_TRUE(bg->mainPlanet()->height() != h1 || bg->mainPlanet()->x() != x1);
}
