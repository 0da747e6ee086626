// Each planet's campaign through the whole program in-process, headless, one row a planet: a
// save that has reached the planet (the planets before it revealed, their artifacts shown), the
// main menu, the space map opened on the planet, a tap into it; then every level played in order
// by the test pilot in simulated time, through the real galaxy shop (a purchase when the crystals
// allow, then its exit) and the planet's bonus game as a player would, to the planet's end: the
// next planet revealed, the planet's chest awarded, its artifact shown the first time. Then the
// last level again by a planet return: the end once more, but no second chest and no second
// artifact.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/Reveal.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/neptune/Level5.h"

#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using SOM = SharedObjectModel;
using campaign_test::Player;

namespace {

/// Where a run has gone: the state it is in, or (`asked`) the state it has asked the game for
/// through the play field's links (the next planet may not be playable yet).
struct Reach {
    std::string state;
    bool asked = false;
};

/// One planet's campaign and what it must come to.
struct PlanetCampaign {
    std::string name; ///< the test's name
    std::string state;
    std::vector<std::string> revealedBefore; ///< the planets the save has reached before
    int artifactsBefore = 0;                 ///< the artifacts the save has shown before
    std::uint64_t seed = 3;
    campaign_test::Campaign campaign;
    int bonusLevel = 4; ///< the level the bonus game stands behind
    int minBonusScore = 0;
    std::vector<std::string> levels; ///< LEVEL_ID of every level, in order
    int budgetMinutes = 30, againMinutes = 30;
    Reach end, endAgain;
    std::string artifact;            ///< the artifact shown at the end the first time ("": none)
    std::string afterArtifactPlanet; ///< the planet the reveal leads to ("": not checked)
    bool (*nextRevealed)() = nullptr;
    bool (*chestAwarded)() = nullptr;
    bool (*artifactRevealed)() = nullptr;
    /// The last level again: the chests each rampage of it awards (-1: not counted), and one
    /// more a rampage while the super-weapon card is not installed.
    int chestsPerRampage = 0;
    bool superWeaponChest = false;
    bool buys = false;         ///< the seed's crystals buy something in the shop
    bool returnsCount = false; ///< `repeatCount` counts every return to the planet
    bool lapsToEarth = false;  ///< the end leads on to Earth's first level, one repeat more
};

void PrintTo(const PlanetCampaign& row, std::ostream* out) {
    *out << row.name;
}

std::vector<std::string> levelIds(const std::string& name, int count) {
    std::vector<std::string> ids;
    for (int n = 1; n <= count; ++n)
        ids.push_back(name + " Level " + std::to_string(n));
    return ids;
}

campaign_test::Campaign campaign(const std::string& name, const std::string& endState,
                                 const std::string& bonusState, std::function<int(Player&)> bonus,
                                 const std::string& alsoEndsAt = {}, bool endsOnAsk = false) {
    campaign_test::Campaign c;
    c.levelName = name;
    c.endState = endState;
    c.bonusState = bonusState;
    c.playBonus = std::move(bonus);
    c.alsoEndsAt = alsoEndsAt;
    c.endsOnAsk = endsOnAsk;
    return c;
}

/// One player bullet standing still with its lower end in the middle of `target`, then a frame
/// (the player's aimed shot).
void shootAt(engine::Engine& engine, const PoolObject& target) {
    auto stage = PlayFieldLinks::stage();
    const engine::Point at = target.localToGlobal({target.objectWidth / 4.f, target.objectHeight / 2.f});
    stage->bulletSpawner->spawnBullet(ML::SHIP_BULLET, at);
    auto bullet = stage->bulletSpawner->collection.back();
    bullet->cancelOwnTweens();
    bullet->setX(at.x);
    bullet->setY(at.y - bullet->height() + static_cast<float>(ML::scaleValue(5)));
    engine.advanceFrame();
}

/// In the fortress battle, 4 s in: two shots on a band segment open the fortress, one on the
/// body brings it down (the pilot does not aim at the fortress).
void breakTheFortress(engine::Engine& engine) {
    auto level = std::dynamic_pointer_cast<neptune::Level5>(Game::STAGE);
    if (!level || !level->isStarted() || level->fortressDown() || level->seconds < 4 || !level->body())
        return;
    auto segment = std::dynamic_pointer_cast<PoolObject>(level->bandCopy(1)->getChildByName("10"));
    ASSERT_TRUE(segment);
    shootAt(engine, *segment);
    shootAt(engine, *segment);
    ASSERT_TRUE(level->checkFortressVulnerability());
    shootAt(engine, *level->body());
    EXPECT_TRUE(level->fortressDown());
}

int shooter(Player& p, int kills) {
    return campaign_test::playShooter(p, kills);
}

std::vector<PlanetCampaign> rows() {
    std::vector<PlanetCampaign> all;
    {
        PlanetCampaign r;
        r.name = "Earth";
        r.state = ML::APP_STATE_EARTH;
        r.seed = 1; // a run whose crystals afford the shop behind levels 2 and 5
        r.campaign = campaign("Earth", ML::APP_STATE_MARS, ML::APP_STATE_SHOOTER,
                              [](Player& p) { return shooter(p, 10); });
        r.minBonusScore = 10; // the pilot of the bonus game shoots ten aliens
        r.levels = levelIds("Earth", 6);
        r.budgetMinutes = 25;
        r.againMinutes = 2;
        r.end = r.endAgain = {ML::APP_STATE_MARS};
        r.nextRevealed = &SOM::is_Mars_reveal;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_earth;
        r.buys = true;
        r.returnsCount = true;
        all.push_back(r);
    }
    {
        PlanetCampaign r;
        r.name = "Mars";
        r.state = ML::APP_STATE_MARS;
        r.revealedBefore = {ML::APP_STATE_MARS};
        r.campaign = campaign("Mars", ML::APP_STATE_JUPITER, ML::APP_STATE_MEMORY, campaign_test::playMemory);
        r.minBonusScore = 3; // the pilot of the memory game wins its three boards
        r.levels = levelIds("Mars", 6);
        r.againMinutes = 5;
        r.end = r.endAgain = {ML::APP_STATE_JUPITER};
        r.nextRevealed = &SOM::is_Jupiter_reveal;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_mars;
        all.push_back(r);
    }
    {
        PlanetCampaign r;
        r.name = "Jupiter";
        r.state = ML::APP_STATE_JUPITER;
        r.revealedBefore = {ML::APP_STATE_MARS, ML::APP_STATE_JUPITER};
        r.campaign = campaign(
            "Jupiter", ML::APP_STATE_SATURN, ML::APP_STATE_ASTEROIDS,
            [](Player& p) { return campaign_test::playAsteroids(p, 20); }, ML::APP_STATE_REVEAL, true);
        r.levels = levelIds("Jupiter", 6);
        r.end = {ML::APP_STATE_REVEAL};
        r.endAgain = {ML::APP_STATE_SATURN, true}; // the wing is shown once
        r.artifact = Reveal::ARTIFACT_BEHEMOTH_WING;
        r.afterArtifactPlanet = ML::APP_STATE_SATURN;
        r.nextRevealed = &SOM::is_Saturn_reveal;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_jupiter;
        r.artifactRevealed = &SOM::isArtifact_1_reveal;
        r.chestsPerRampage = 1; // every rampage of the boss level awards a chest of its own
        all.push_back(r);
    }
    {
        PlanetCampaign r;
        r.name = "Saturn";
        r.state = ML::APP_STATE_SATURN;
        r.revealedBefore = {ML::APP_STATE_MARS, ML::APP_STATE_JUPITER, ML::APP_STATE_SATURN};
        r.artifactsBefore = 1;
        r.campaign = campaign("Saturn", ML::APP_STATE_URANUS, ML::APP_STATE_MEMORY, campaign_test::playMemory,
                              ML::APP_STATE_REVEAL, true);
        r.levels = levelIds("Saturn", 6);
        r.end = {ML::APP_STATE_REVEAL};
        r.endAgain = {ML::APP_STATE_URANUS, true}; // the arm is shown once
        r.artifact = Reveal::ARTIFACT_ALGOL_ARM;
        r.afterArtifactPlanet = ML::APP_STATE_URANUS;
        r.nextRevealed = &SOM::is_Uranus_reveal;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_saturn;
        r.artifactRevealed = &SOM::isArtifact_2_reveal;
        r.chestsPerRampage = 1;
        r.superWeaponChest = true;
        all.push_back(r);
    }
    {
        PlanetCampaign r;
        r.name = "Uranus";
        r.state = ML::APP_STATE_URANUS;
        r.revealedBefore = {ML::APP_STATE_MARS, ML::APP_STATE_JUPITER, ML::APP_STATE_SATURN,
                            ML::APP_STATE_URANUS};
        r.artifactsBefore = 2;
        r.seed = 5;
        // Its end leads to Neptune, which counts once the run asks for it.
        r.campaign = campaign(
            "Uranus", ML::APP_STATE_NEPTUNE, ML::APP_STATE_SHOOTER, [](Player& p) { return shooter(p, 4); },
            "", true);
        r.levels = levelIds("Uranus", 6);
        r.end = r.endAgain = {ML::APP_STATE_NEPTUNE, true};
        r.nextRevealed = &SOM::is_Neptune_reveal;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_uranus;
        r.chestsPerRampage = 1;
        r.superWeaponChest = true;
        all.push_back(r);
    }
    {
        PlanetCampaign r;
        r.name = "Neptune";
        r.state = ML::APP_STATE_NEPTUNE;
        r.revealedBefore = {ML::APP_STATE_MARS, ML::APP_STATE_JUPITER, ML::APP_STATE_SATURN,
                            ML::APP_STATE_URANUS, ML::APP_STATE_NEPTUNE};
        r.artifactsBefore = 2;
        r.seed = 5;
        r.campaign = campaign(
            "Neptune", ML::APP_STATE_EARTH, ML::APP_STATE_SHOOTER, [](Player& p) { return shooter(p, 12); },
            ML::APP_STATE_REVEAL);
        r.campaign.shopLevels = {1, 4};
        r.campaign.eachFrame = breakTheFortress;
        r.bonusLevel = 3;
        r.levels = levelIds("Neptune", 4);
        r.levels.push_back("Neptune level 5");
        r.budgetMinutes = 40;
        r.againMinutes = 10;
        r.end = {ML::APP_STATE_REVEAL};
        r.endAgain = {ML::APP_STATE_EARTH}; // the artifact is shown once
        r.artifact = Reveal::ARTIFACT_MOTHER_HEAD;
        r.chestAwarded = &SOM::is_chest_awarded_from_complete_neptune;
        r.artifactRevealed = &SOM::isArtifact_3_reveal;
        r.chestsPerRampage = -1;
        r.lapsToEarth = true;
        all.push_back(r);
    }
    return all;
}

/// The save of a player who has seen the story intro and reached `row`'s planet.
void saveReached(const fs::path& save, const PlanetCampaign& row) {
    SOM::open(save);
    SOM::setIntroPlayed(true);
    const std::vector<void (*)()> reveal = {&SOM::set_Mars_reveal, &SOM::set_Jupiter_reveal,
                                            &SOM::set_Saturn_reveal, &SOM::set_Uranus_reveal,
                                            &SOM::set_Neptune_reveal};
    const auto& order = ML::PLANET_STATES;
    for (const std::string& planet : row.revealedBefore) {
        const auto at = std::find(order.begin(), order.end(), planet) - order.begin();
        ASSERT_GE(at, 1) << planet;
        ASSERT_LE(at, 5) << planet;
        reveal[static_cast<std::size_t>(at - 1)]();
    }
    if (row.artifactsBefore >= 1)
        SOM::setArtifact_1_reveal(true);
    if (row.artifactsBefore >= 2)
        SOM::setArtifact_2_reveal(true);
    if (!row.revealedBefore.empty())
        SOM::setCurrentPlanet(row.state);
    SOM::close();
}

bool reached(const Reach& r) {
    return r.asked ? PlayFieldLinks::calls().lastState == r.state : Game::state == r.state;
}

std::string where() {
    return "in " + Game::state + ", the run asked for " + PlayFieldLinks::calls().lastState;
}

class PlanetCampaignFlow : public ::testing::TestWithParam<PlanetCampaign> {};

} // namespace

TEST(PlanetCampaignFlowRows, EveryCampaignPlanetHasARow) {
    const auto all = rows();
    for (const std::string& state : ML::PLANET_STATES) {
        EXPECT_TRUE(Planets::of(state)) << state;
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.state == state; }))
            << state << " has no campaign row";
    }
}

TEST_P(PlanetCampaignFlow, PlaysEveryLevelInOrderThroughShopAndBonusGameToThePlanetsEnd) {
    const PlanetCampaign& row = GetParam();
    const PlanetDescriptor* planet = Planets::of(row.state);
    ASSERT_TRUE(planet) << row.state;
    const support::TempDir saveFolder("ostrevane-planet-campaign");
    const fs::path save = saveFolder.path();
    ASSERT_NO_FATAL_FAILURE(saveReached(save, row));
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    struct Stop {
        ~Stop() { MainSession::stop(); } // also when an assertion ends the test early
    } stop;
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, row.seed));
    Player p(engine);
    for (auto flag : {row.nextRevealed, row.chestAwarded, row.artifactRevealed})
        if (flag) {
            ASSERT_FALSE(flag()) << "a fresh save has not come so far";
        }
    const auto chestsAtStart = SOM::get_chests_collection().size();

    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, row.state));
    p.frames(2);
    auto controller = std::dynamic_pointer_cast<PlanetStagesController>(Game::STAGES_CONTROLLER);
    ASSERT_TRUE(controller) << "the state built no planet controller";
    EXPECT_EQ(controller->planet().state, row.state);
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const int repeats = ML::repeatCount;
    const campaign_test::PlanetRun run =
        campaign_test::playToPlanetEnd(engine, pilot, 60 * 60 * row.budgetMinutes, row.campaign);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == row.campaign.bonusState ? (" score " + std::to_string(v.score)).c_str() : "");
    std::printf("[ %s ] %d frames (%.0f s of play), score %d\n", row.name.c_str(), run.frames,
                run.frames / 60.0, ML::score);

    EXPECT_EQ(run.levels, row.levels);
    ASSERT_TRUE(reached(row.end)) << "not at " << row.end.state << " after " << run.frames << " frames, "
                                  << where();
    if (row.nextRevealed) {
        EXPECT_TRUE(row.nextRevealed()) << "the next planet is revealed";
    }
    EXPECT_TRUE(row.chestAwarded()) << "the planet's chest is awarded";
    EXPECT_GE(SOM::get_chests_collection().size(), chestsAtStart + 1);
    if (!row.artifact.empty()) {
        EXPECT_EQ(ML::artifactToReveal, row.artifact);
        EXPECT_TRUE(row.artifactRevealed());
    }
    if (!row.afterArtifactPlanet.empty()) {
        EXPECT_EQ(ML::currentPlanet, row.afterArtifactPlanet) << "the reveal returns to the next planet";
        EXPECT_EQ(ML::currentLevel, "STAGE_1");
    }

    // Between levels: the bonus game once, behind its level; the shop behind the shop levels when
    // the run could buy something, and behind the bonus game when its crystals make the shop ready.
    const std::string bonusAfter = row.campaign.levelName + " Level " + std::to_string(row.bonusLevel);
    int bonusGames = 0, returns = 0, purchases = 0;
    for (std::size_t i = 0; i < run.visits.size(); ++i) {
        const campaign_test::Visit& v = run.visits[i];
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == row.campaign.bonusState) {
            ++bonusGames;
            EXPECT_EQ(v.afterLevel, bonusAfter);
            EXPECT_GE(v.score, row.minBonusScore);
            const bool toShop = i + 1 < run.visits.size() && run.visits[i + 1].state == ML::APP_STATE_SHOP &&
                                run.visits[i + 1].afterLevel == v.afterLevel;
            returns += toShop ? 0 : 1;
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            std::vector<std::string> shops{bonusAfter};
            for (int n : row.campaign.shopLevels)
                shops.push_back(row.campaign.levelName + " Level " + std::to_string(n));
            EXPECT_NE(std::find(shops.begin(), shops.end(), v.afterLevel), shops.end());
            ++returns;
            purchases += v.bought.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(bonusGames, 1) << row.campaign.bonusState << " stands behind " << bonusAfter;
    for (const auto& [level, ready] : run.shopSkipped) {
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";
    }
    if (row.buys) {
        EXPECT_GE(purchases, 1) << "the pilot's crystals bought nothing in the shop";
    }
    if (row.returnsCount) {
        EXPECT_EQ(ML::repeatCount, returns) << "every planet return counts, and only those";
    }

    // The lap's end: Earth's first level, the lives kept, one repeat more.
    auto toEarth = [&](int lives, int repeatsBefore) {
        ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_EARTH; }, 60 * 10)) << where();
        EXPECT_EQ(ML::lives, lives) << "the lap keeps the lives";
        ASSERT_TRUE(p.until([] { return Game::STAGE != nullptr; }, 600))
            << "Earth made no level for " << ML::currentLevel;
        EXPECT_EQ(AStage::LEVEL_ID, "Earth Level 1") << "the next lap starts at Earth's first level";
        EXPECT_EQ(ML::repeatCount, repeatsBefore + 1) << "one more repeat";
    };
    if (row.lapsToEarth) {
        ASSERT_NO_FATAL_FAILURE(toEarth(ML::lives, repeats));
    }

    // The last level again by a planet return: the end again, no second chest of the planet (a
    // rampage's own, the third rampage's and every hundredth kill's still come), no second
    // artifact.
    const auto chestsBefore = SOM::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    const int killsBefore = ML::killedEnemiesCount;
    const int repeatsAgain = ML::repeatCount;
    PlayFieldLinks::calls().lastState.clear();
    ML::currentLevel = planet->stages.back().id;
    ML::currentPlanet = row.state;
    ML::fromShop = true;
    Game::setState(row.state);
    const campaign_test::PlanetRun again =
        campaign_test::playToPlanetEnd(engine, pilot, 60 * 60 * row.againMinutes, row.campaign);
    std::printf("[ %s, the last level again ] %d frames (%.0f s of play)\n", row.name.c_str(), again.frames,
                again.frames / 60.0);
    EXPECT_EQ(again.levels, std::vector<std::string>{row.levels.back()});
    ASSERT_TRUE(reached(row.endAgain)) << "not at " << row.endAgain.state << ", " << where();
    if (row.nextRevealed) {
        EXPECT_TRUE(row.nextRevealed());
    }
    if (!row.artifact.empty()) {
        EXPECT_TRUE(ML::artifactToReveal.empty() || ML::artifactToReveal == row.artifact);
    }
    if (row.chestsPerRampage >= 0) {
        const int rampages = ML::rampageCount - rampagesBefore;
        const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
        const int perRampage =
            row.chestsPerRampage + (row.superWeaponChest && !SOM::is_super_weapon_after_update() ? 1 : 0);
        const int killChests = ML::killedEnemiesCount / 100 - killsBefore / 100;
        EXPECT_EQ(SOM::get_chests_collection().size(),
                  chestsBefore +
                      static_cast<unsigned>(perRampage * rampages + (thirdRampage ? 1 : 0) + killChests))
            << "no second completion chest";
    }
    if (row.lapsToEarth)
        toEarth(ML::lives, repeatsAgain);
}

INSTANTIATE_TEST_SUITE_P(EveryPlanet, PlanetCampaignFlow, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<PlanetCampaign>& info) {
                             return info.param.name;
                         });
