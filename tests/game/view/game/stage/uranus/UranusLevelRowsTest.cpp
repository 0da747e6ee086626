// The rows of Uranus's six stream levels against their tables: the setup and pools, the stream
// (kind, look, path, primaries a tick, the primary's aim, what a follow-up may bring), the hit
// rule with the bonus points and popup, the rampage threshold and the completion second; and
// the phoenix-path warriors' state score.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/uranus/UranusLevelRows.h"

#include "game/model/ModelLocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using uranus::UranusLevelRows;
using ML = ModelLocator;
using Path = StreamKind::Path;
using PopupX = StreamSettings::PopupX;

// Each row holds what differs between the levels; the literals in the loop are the values all six
// share. The trace names the level, since one loop body checks them all.
TEST(UranusRows, SixStreamLevelsMatchTheirTables) {
    // OWN and ROCK double as indices into `kinds`, so their values must match the order in which
    // each level lists its kinds. NOTHING appears only among the follow-up choices.
    constexpr int OWN = UranusLevelRows::OWN, ROCK = UranusLevelRows::ROCK, NONE = UranusLevelRows::NOTHING;
    struct Row {
        const StreamSettings* s;
        const char* id;
        double fire;
        const char* kind;
        // Null when the level has no bullet pool, as with the bombs of level 4; `bullets` is then
        // unused.
        const char* bullet;
        unsigned int bullets;
        const char* look;
        Path path;
        // Primaries sent at one tick. Over ticks 1 to 25 that makes 25 on most levels and 2 x 25 =
        // 50 on level 6.
        std::size_t perTick;
        double primaryAim;
        // Kinds a follow-up may bring, compared as a whole vector, so order counts as well as
        // content.
        std::vector<int> followUp;
        StreamHit hit;
        int bonusPoints;
        const char* bonusSound;
        PopupX popup;
        int rampageKills;
        // Second of the normal end: 30 on level 1, 29 on the others.
        int completion;
    };
    const Row rows[] = {
        {&UranusLevelRows::level1(),
         "Uranus Level 1",
         0.5,
         "Warrior_2",
         "Bullet_Warrior_2",
         20,
         "straight",
         Path::Fixed,
         1,
         -1.0,
         {ROCK, OWN},
         StreamHit::Destroy,
         170,
         "",
         PopupX::ObjectWidth,
         28,
         30},
        {&UranusLevelRows::level2(),
         "Uranus Level 2",
         0.5,
         "Warrior_1",
         "Bullet_Warrior",
         20,
         "straight",
         Path::Fixed,
         1,
         -1.0,
         {ROCK, OWN},
         StreamHit::BonusLooks,
         400,
         "bonus-hit-bird",
         PopupX::ObjectWidth,
         28,
         29},
        {&UranusLevelRows::level3(),
         "Uranus Level 3",
         0.5,
         "Warrior_3",
         "Bullet_Warrior_2",
         20,
         "straight",
         Path::Fixed,
         1,
         0.5,
         {ROCK, OWN},
         StreamHit::OnHit,
         170,
         "",
         PopupX::HalfWidth,
         23,
         29},
        {&UranusLevelRows::level4(),
         "Uranus Level 4",
         0.5,
         "Bomb",
         nullptr,
         0,
         "",
         Path::Fixed,
         1,
         -1.0,
         {ROCK},
         StreamHit::None,
         170,
         "",
         PopupX::HalfWidth,
         17,
         29},
        {&UranusLevelRows::level5(),
         "Uranus Level 5",
         0.5,
         "Warrior_5",
         "Bullet_Warrior",
         40,
         "spawn",
         Path::Drawn,
         1,
         -1.0,
         {OWN, NONE},
         StreamHit::StateScore,
         170,
         "",
         PopupX::HalfWidth,
         17,
         29},
        {&UranusLevelRows::level6(),
         "Uranus Level 6",
         0.3,
         "Warrior_4",
         "Bullet_Warrior",
         40,
         "spawn",
         Path::Drawn,
         2,
         -1.0,
         {ROCK, OWN},
         StreamHit::StateScore,
         170,
         "",
         PopupX::HalfWidth,
         17,
         29},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const StreamSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, r.fire);
        EXPECT_EQ(s.enemiesNumber, 100) << "kills never complete a stream level";
        // The size checks are ASSERTs because the lines after them index the vectors.
        ASSERT_EQ(s.pools.size(), 2u);
        EXPECT_EQ(s.pools[0].guard, r.kind);
        // The level's own group holds its kind and, where there is one, its bullet; the rocks form
        // a second group with a guard of their own, so levels can share them.
        ASSERT_EQ(s.pools[0].pools.size(), r.bullet ? 2u : 1u);
        EXPECT_EQ(s.pools[0].pools[0], (std::pair<std::string, unsigned int>{r.kind, 40}));
        if (r.bullet) {
            EXPECT_EQ(s.pools[0].pools[1], (std::pair<std::string, unsigned int>{r.bullet, r.bullets}));
        }
        EXPECT_EQ(s.pools[1].guard, "Meteorite");
        EXPECT_EQ(s.pools[1].pools, (std::vector<std::pair<std::string, unsigned int>>{{"Meteorite", 40}}));
        EXPECT_TRUE(s.ownContainer);
        EXPECT_FALSE(s.spawnsWhileShipDown);
        EXPECT_FALSE(s.upgradeDrops);

        ASSERT_EQ(s.kinds.size(), 2u);
        EXPECT_EQ(s.kinds[OWN].name, r.kind);
        EXPECT_EQ(s.kinds[OWN].look, r.look);
        EXPECT_EQ(s.kinds[OWN].path, r.path);
        // The path number is checked only for fixed paths; the rows with drawn paths make no claim
        // about it.
        if (r.path == Path::Fixed) {
            EXPECT_EQ(s.kinds[OWN].fixedPath, 1);
        }
        EXPECT_EQ(s.kinds[ROCK].name, "Meteorite");
        EXPECT_EQ(s.kinds[ROCK].look, "patrol") << "the look that starts its fall";
        EXPECT_EQ(s.kinds[ROCK].path, Path::None);

        // A single phase covers the whole stream, so no primary is due after tick 25.
        ASSERT_EQ(s.phases.size(), 1u);
        EXPECT_EQ(s.phases[0].from, 1);
        EXPECT_EQ(s.phases[0].to, 25);
        ASSERT_EQ(s.phases[0].atTick.size(), r.perTick);
        for (const StreamEntry& e : s.phases[0].atTick) {
            EXPECT_EQ(e.kind, OWN);
            EXPECT_DOUBLE_EQ(e.aimedChance, r.primaryAim);
            EXPECT_TRUE(e.followUp) << "every primary brings a follow-up";
        }
        EXPECT_TRUE(s.phases[0].later.empty());
        EXPECT_EQ(s.followUp.choices, r.followUp);
        EXPECT_DOUBLE_EQ(s.followUp.aimedChance, 0.5);
        // With the last primaries at second 25 and a delay of at most 2, the last follow-up is due
        // by 25 + 2 = 27, before the rampage check at 28.
        EXPECT_DOUBLE_EQ(s.followUp.delayMin, 1.0);
        EXPECT_DOUBLE_EQ(s.followUp.delayMax, 2.0);

        EXPECT_EQ(s.hit, r.hit);
        // Looks matter to this hit rule alone, which only level 2 uses.
        if (r.hit == StreamHit::BonusLooks) {
            EXPECT_EQ(s.bonusLooks, (std::vector<std::string>{"left", "right"}));
        }
        // Levels 5 and 6 must carry the shared warrior table; its actual values are checked in the
        // next test.
        if (r.hit == StreamHit::StateScore) {
            EXPECT_EQ(s.stateScore.bonusStates, UranusLevelRows::warriorScore().bonusStates);
            EXPECT_EQ(s.stateScore.points, UranusLevelRows::warriorScore().points);
        }
        EXPECT_EQ(s.normalPoints, 50);
        // Checked for every hit rule, because the level's rocks use it too: a centre hit on a
        // level 2 rock pays that level's 400.
        EXPECT_EQ(s.bonusPoints, r.bonusPoints);
        EXPECT_EQ(s.bonusSound, r.bonusSound);
        EXPECT_EQ(s.bonusShell, "SHELL_2");
        EXPECT_EQ(s.popupX, r.popup);
        EXPECT_TRUE(s.countsKills);
        // The rampage second comes before every completion second, so the bonus can still be paid
        // before the level ends. The kills needed fall from 28 on levels 1 and 2 to 23 on level 3
        // and 17 after that.
        EXPECT_EQ(s.rampageSecond, 28);
        EXPECT_EQ(s.rampageKills, r.rampageKills);
        EXPECT_EQ(s.rampagePoints, 500);
        EXPECT_EQ(s.completionSecond, r.completion);
        // Applies when the completion second passes during the ship's explosion: the level then
        // ends with the first tick after 35, which is 36.
        EXPECT_EQ(s.fallbackAfter, 35);
    }
}

// Reads the table through its two lookups, points and bonus, which are separate answers: the look
// sets the score, and the bonus flag marks the two level flights alone.
TEST(UranusRows, WarriorsScoreByTheirLook) {
    const StateScore& s = UranusLevelRows::warriorScore();
    struct Look {
        const char* look;
        int points;
        bool bonus;
    };
    // The type is spelled out on each entry because a range-for cannot deduce a list from bare
    // braces. "spawn" is the look both warrior levels start with, so a warrior shot before it
    // changes look pays 20.
    for (const Look& l :
         {Look{"fly-right", 200, true}, Look{"fly-left", 200, true}, Look{"rotation-swoop", 80, false},
          Look{"boost-right", 40, false}, Look{"boost-down", 40, false}, Look{"boost-left", 40, false},
          Look{"boost-up", 40, false}, Look{"right-up", 20, false}, Look{"spawn", 20, false}}) {
        SCOPED_TRACE(l.look);
        EXPECT_EQ(s.pointsFor(l.look), l.points);
        EXPECT_EQ(s.isBonus(l.look), l.bonus);
    }
}
