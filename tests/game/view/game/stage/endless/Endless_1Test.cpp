// The endless stage on its row and on Uranus's art: what its phases send by the second (at the
// tick, in the delayed batch and as follow-ups), the state score of the warriors and the centre
// hit of the rocks, upgrade drops in place of crystals, a lost life in the middle of a phase, and
// the completion that only the stage base's own kills can bring (also with the last life).
// Pictures of a run past its third phase check that every enemy is drawn at its bounds.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/item/UpgradePickup.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/UpgradesSpawner.h"
#include "game/view/game/stage/endless/EndlessLevelRows.h"
#include "game/view/game/stage/endless/Endless_1.h"

#include <algorithm>
#include <set>
#include <string>

using namespace uranus_test;
using R = EndlessLevelRows;

namespace {

/// How many enemies of each kind the stage has taken from its pools.
struct Sent {
    int warriors = 0, rocks = 0, wide = 0, blue = 0;
};
Sent sent;

/// The endless row with every kind's pool counted as it hands an enemy out.
StreamSettings countedRow() {
    StreamSettings s = R::endless1();
    int* counters[] = {&sent.warriors, &sent.rocks, &sent.wide, &sent.blue};
    for (int k : {R::WARRIOR_4, R::METEORITE, R::WARRIOR_5, R::METEORITE_BLUE}) {
        auto next = s.kinds[k].next;
        int* counter = counters[k];
        s.kinds[k].next = [next, counter] {
            ++*counter;
            return next();
        };
    }
    return s;
}

class CountedEndless : public StreamLevel {
public:
    CountedEndless() : StreamLevel(countedRow()) {}
};

class EndlessStage : public UranusTest {
protected:
    void SetUp() override {
        UranusTest::SetUp();
        sent = {};
    }
    /// One frame with the ship far off the screen, out of every enemy's and bullet's way.
    void frameAside(AStage& level) {
        if (level.ship && level.doCollisions) {
            level.ship->setX(-units(3000));
            level.ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(8000));
        }
        h().frames(1);
    }
    void runTo(AStage& level, int second, double after = 0.0) {
        for (int i = 0; i < 60 * 400 && level.seconds < second; ++i)
            frameAside(level);
        ASSERT_EQ(level.seconds, second);
        for (int i = 0; i < static_cast<int>(after * 60.0 + 0.5); ++i)
            frameAside(level);
    }
    /// `secs` seconds in which every tick lands on second 41, which sends nothing.
    void restFor(AStage& level, double secs) {
        level.seconds = 40;
        for (int i = 0; i < static_cast<int>(secs * 60.0 + 0.5); ++i) {
            frameAside(level);
            if (level.seconds == 41)
                level.seconds = 40;
        }
    }
    /// An enemy of the stage put at (x, y) in `look`, as a spawn step leaves it (no path).
    template <class E>
    std::shared_ptr<E> place(AStage& level, std::shared_ptr<E> e, float x, float y, const std::string& look) {
        e->unfreezePoint = {x, y};
        e->unfreeze();
        e->showState(look);
        level.squadron_1_container->addChild(e);
        level.enemiesCollection_squadron_1.push_back(e);
        return e;
    }
    /// Popups of the global pool on show.
    static int popupsShown(AStage& level) {
        int n = 0;
        for (int i = 0; i < level.wrapperTop->numChildren(); ++i)
            if (auto* p = dynamic_cast<PoolObject*>(level.wrapperTop->getChildAt(i).get()); p && !p->isFreeze)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(EndlessStage, BuildsWithItsSettingsAndPools) {
    AssetModel_Uranus::purge();
    loadArt();
    auto level = makeLevel<Endless_1>(false);
    ASSERT_TRUE(level);
    EXPECT_EQ(AStage::LEVEL_ID, "Endless 1");
    EXPECT_TRUE(level->isEndless);
    EXPECT_DOUBLE_EQ(ModelLocator::currentBulletPropagation, 0.3);
    EXPECT_EQ(level->enemiesNumber, 100);
    struct Pool {
        const char* kind;
        unsigned int size;
    };
    for (const Pool& p :
         {Pool{"Warrior_4", 40}, Pool{"Warrior_5", 60}, Pool{"Bullet_Warrior", 40}, Pool{"Meteorite", 40},
          Pool{"MeteoriteBlue", 70}, Pool{"Warrior_1", 0}, Pool{"Bomb", 0}, Pool{"Bullet_Warrior_2", 0}})
        EXPECT_EQ(AssetModel_Uranus::sizeOf(p.kind), p.size) << p.kind;
    EXPECT_TRUE(AssetModel::IS_Upgrade_Doubleshot) << "the upgrade pickups are built";
    ASSERT_TRUE(level->squadron_1_container);
    EXPECT_EQ(level->getChildIndex(level->squadron_1_container.get()), level->numChildren() - 1)
        << "the enemies are drawn over the stage's layers";
}

// Every boundary of the phase table: what the tick sends at once (in order), and everything it
// sends in all once its delayed batch and the warriors' follow-ups (a rock or another warrior)
// have come, 1 to 2 s after each warrior.
TEST_F(EndlessStage, PhasesSendBySecond) {
    struct Case {
        int second;
        Sent atTick;
        int warriorsAndRocks, wide, blue; // in all
    };
    const Case cases[] = {
        {1, {1, 0, 0, 0}, 2, 0, 0},   {40, {1, 0, 0, 0}, 2, 0, 0},  {41, {0, 0, 0, 0}, 0, 0, 0},
        {42, {1, 0, 0, 0}, 4, 0, 0},  {100, {1, 0, 0, 0}, 4, 0, 0}, {101, {0, 0, 0, 0}, 0, 0, 0},
        {102, {0, 0, 0, 1}, 0, 0, 2}, {150, {0, 0, 0, 1}, 0, 0, 2}, {151, {0, 0, 0, 0}, 0, 0, 0},
        {152, {0, 0, 1, 0}, 0, 1, 0}, {200, {0, 0, 1, 0}, 0, 1, 0}, {201, {0, 0, 0, 0}, 0, 0, 0},
        {202, {0, 0, 1, 0}, 0, 2, 0}, {250, {0, 0, 1, 0}, 0, 2, 0}, {251, {0, 0, 0, 0}, 0, 0, 0},
        {252, {1, 0, 1, 0}, 2, 1, 0}, {350, {1, 0, 1, 0}, 2, 1, 0}, {351, {0, 0, 0, 0}, 0, 0, 0},
        {352, {1, 0, 1, 1}, 2, 1, 2}, {353, {1, 0, 1, 1}, 2, 1, 2}, {1000, {1, 0, 1, 1}, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "second " << c.second);
        auto level = makeLevel<CountedEndless>();
        ASSERT_TRUE(level);
        runTo(*level, 0, 0.5);
        level->seconds = c.second - 1;
        sent = {};
        runTo(*level, c.second, 0.02);
        EXPECT_EQ(sent.warriors, c.atTick.warriors);
        EXPECT_EQ(sent.rocks, 0) << "rocks come only as follow-ups";
        EXPECT_EQ(sent.wide, c.atTick.wide);
        EXPECT_EQ(sent.blue, c.atTick.blue);
        const auto& list = level->enemiesCollection_squadron_1;
        if (c.second >= 352) {
            ASSERT_EQ(list.size(), 3u);
            const auto& blue = AssetModel_Uranus::MeteoriteBlue_Pool.objects;
            EXPECT_NE(std::find(blue.begin(), blue.end(), list[0]), blue.end()) << "the blue rock first";
            EXPECT_TRUE(dynamic_cast<uranus::Warrior_4*>(list[1].get())) << "then the warrior";
            EXPECT_TRUE(dynamic_cast<Warrior_5*>(list[2].get())) << "the wide warrior last";
        }
        for (const auto& e : list) {
            EXPECT_EQ(e->parent(), level->squadron_1_container.get());
            EXPECT_FLOAT_EQ(e->unfreezePoint.y, -e->objectHeight) << "just above the top edge";
        }
        restFor(*level, 4.1);
        EXPECT_EQ(sent.warriors + sent.rocks, c.warriorsAndRocks);
        EXPECT_EQ(sent.wide, c.wide);
        EXPECT_EQ(sent.blue, c.blue);
    }
}

// The state score of the warriors (by the look they show when hit) and the centre hit of both
// rocks: the points, the popup, the explosion or none (a bonus kill is no run kill and drops
// nothing), and never a kill counted towards completion.
TEST_F(EndlessStage, ScoresByLookAndByCentre) {
    enum class K { Warrior, Wide, Rock, Blue };
    struct Case {
        K kind;
        const char* look;
        bool centre;
        int points;
        bool popup, explodes;
    };
    const Case cases[] = {
        {K::Warrior, "fly-left", false, 200, true, false},
        {K::Wide, "fly-right", false, 200, true, false},
        {K::Warrior, "rotation-swoop", false, 80, false, true},
        {K::Warrior, "boost-up", false, 40, false, true},
        {K::Wide, "boost-down", false, 40, false, true},
        {K::Warrior, "right-up", false, 20, false, true},
        {K::Rock, "patrol", true, 170, true, false},
        {K::Rock, "patrol", false, 50, false, true},
        {K::Blue, "patrol", true, 170, true, false},
        {K::Blue, "patrol", false, 50, false, true},
    };
    auto level = makeLevel<Endless_1>();
    ASSERT_TRUE(level);
    shipAside();
    const float x = units(700), y = units(900);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.kind) << " " << c.look << (c.centre ? " centre" : ""));
        restFor(*level, 0.1);
        shipAside();
        std::shared_ptr<AEnemy> e;
        switch (c.kind) {
        case K::Warrior:
            e = place(*level, AssetModel_Uranus::get_Warrior_4(), x, y, c.look);
            break;
        case K::Wide:
            e = place(*level, AssetModel_Uranus::get_Warrior_5(), x, y, c.look);
            break;
        case K::Rock:
            e = place(*level, AssetModel_Uranus::get_Meteorite(), x, y, c.look);
            break;
        case K::Blue:
            e = place(*level, AssetModel_Uranus::get_MeteoriteBlue(), x, y, c.look);
            break;
        }
        const int score = ModelLocator::score, popups = popupsShown(*level);
        const int runKills = ModelLocator::killedEnemiesCount;
        const std::size_t drops =
            level->upgradesSpawner->collection.size() + level->coinsSpawner->collection.size();
        // A rock's centre band is 20 units either side of its middle; 30 units off is a normal hit.
        shootAt(*e, e->objectWidth / 2.f +
                        (c.centre || c.kind == K::Warrior || c.kind == K::Wide ? 0.f : units(30)));
        h().frames(1);
        EXPECT_EQ(ModelLocator::score - score, c.points);
        EXPECT_EQ(popupsShown(*level) - popups, c.popup ? 1 : 0);
        EXPECT_EQ(e->state == "explosion", c.explodes);
        EXPECT_EQ(e->isFreeze, !c.explodes) << "a bonus kill is parked at once";
        EXPECT_EQ(std::count(level->enemiesCollection_squadron_1.begin(),
                             level->enemiesCollection_squadron_1.end(), e),
                  0);
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0) << "the stage's own kills are not counted";
        EXPECT_EQ(ModelLocator::killedEnemiesCount - runKills, c.explodes ? 1 : 0) << "the run's kill count";
        if (!c.explodes) {
            EXPECT_EQ(level->upgradesSpawner->collection.size() + level->coinsSpawner->collection.size(),
                      drops)
                << "a bonus kill drops nothing";
        }
    }
}

// Kills drop upgrade pickups of the four kinds, at most two at once, and never a crystal.
TEST_F(EndlessStage, KillsDropUpgradesNeverCrystals) {
    auto level = makeLevel<Endless_1>();
    ASSERT_TRUE(level);
    shipAside();
    std::size_t most = 0;
    int drops = 0;
    std::set<std::string> kinds;
    for (int i = 0; i < 120; ++i) {
        const std::size_t before = level->upgradesSpawner->collection.size();
        auto e = place(*level, AssetModel_Uranus::get_Warrior_4(), units(300 + (i % 8) * 150), units(600),
                       "right-up");
        e->destroy();
        level->removeEnemy(e.get());
        const std::size_t after = level->upgradesSpawner->collection.size();
        if (after > before)
            ++drops;
        for (const auto& p : level->upgradesSpawner->collection)
            kinds.insert(p->id);
        most = std::max(most, after);
        EXPECT_TRUE(level->crystalSpawner->collection.empty()) << "a crystal dropped in the endless stage";
        restFor(*level, 0.25);
        shipAside();
    }
    EXPECT_GT(drops, 5) << "a warrior drops with chance 0.2";
    EXPECT_EQ(most, 2u) << "at most two pickups in play";
    for (const auto& k : kinds)
        EXPECT_TRUE(k == ModelLocator::SHIP_BULLET_DOUBLE || k == ModelLocator::SHIP_BULLET_TRIPLE ||
                    k == ModelLocator::SHIP_BULLET_QUAD || k == ModelLocator::SHIP_AUTOFIRE)
            << k;
    EXPECT_GE(kinds.size(), 2u);
}

// A life lost at second 120, in the blue rocks' phase: the rocks keep coming while the ship
// explodes, the screen is empty when it returns, and the count goes on from where it was.
TEST_F(EndlessStage, LostLifeGoesOnFromItsSecond) {
    auto level = makeLevel<CountedEndless>();
    ASSERT_TRUE(level);
    runTo(*level, 120, 0.5);
    const int blueBefore = sent.blue;
    level->cancelStageComplete();
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    for (int i = 0; i < 600 && !level->repeat; ++i)
        h().frames(1);
    ASSERT_TRUE(level->repeat) << "no restart after the explosion";
    const int stopped = level->customSeconds();
    EXPECT_GT(stopped, 120);
    EXPECT_GT(sent.blue, blueBefore) << "the phases go on while the ship explodes";
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty()) << "the screen is cleared";
    for (int i = 0; i < 60 * 3 && !level->doCollisions; ++i)
        h().frames(1);
    ASSERT_TRUE(level->doCollisions);
    EXPECT_EQ(level->seconds, stopped) << "the 2 s wait adds no tick";
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty()) << "nothing waits for the ship";
    const int blue = sent.blue;
    runTo(*level, stopped + 1, 0.02);
    EXPECT_EQ(sent.blue, blue + 1) << "the next tick is in the same phase";
}

// However many enemies the stage kills itself, it never completes; the stage base's own count
// does at 100 (here a ram under the shield), which reveals Neptune and takes the run there.
TEST_F(EndlessStage, OnlyTheBasesKillsComplete) {
    auto level = makeLevel<Endless_1>();
    ASSERT_TRUE(level);
    shipAside();
    level->killedEnemiesCount_squadron_1 = 99;
    for (int i = 0; i < 5; ++i) {
        auto e = place(*level, AssetModel_Uranus::get_Warrior_4(), units(700), units(900), "right-up");
        shootAt(*e, e->objectWidth / 2.f);
        h().frames(1);
        EXPECT_EQ(e->state, "explosion");
    }
    restFor(*level, 5.0);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 99);
    EXPECT_FALSE(level->isStageComplete);
    EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty());

    level->isShieldActive = true;
    place(*level, AssetModel_Uranus::get_Warrior_4(), level->ship->x(), level->ship->y(), "right-up");
    h().frames(1);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 100) << "the ram is counted by the base";
    level->ship->setX(-units(3000));
    // The completion waits for the coins of the kills above to leave the screen.
    for (int i = 0; i < 60 * 15 && PlayFieldLinks::calls().lastState.empty(); ++i) {
        h().frames(1);
        if (level->seconds == 41)
            level->seconds = 40;
    }
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_NEPTUNE);
    EXPECT_TRUE(SharedObjectModel::is_Neptune_reveal());
}

// The endless stage at seconds of each phase: every enemy and bullet on the screen is drawn at
// its bounds.
TEST_F(EndlessStage, Screenshots) {
    auto level = makeLevel<Endless_1>();
    ASSERT_TRUE(level);
    // The ship stays in view and alive under its shield; its rams are not let add up to the
    // 100 counted kills that would end the stage.
    level->isShieldActive = true;
    auto playTo = [&](int second) {
        for (int i = 0; i < 60 * 400 && level->seconds < second; ++i) {
            level->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
            level->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) - units(300));
            level->killedEnemiesCount_squadron_1 = 0;
            h().frames(1);
        }
    };
    for (int second : {20, 70, 130, 170, 230, 300, 370}) {
        playTo(second);
        expectDrawn("endless-" + std::to_string(second));
        EXPECT_EQ(level->seconds, second);
    }
}

// The 100th counted kill is the ram that costs the last life: the completion comes before the
// game over, and the run goes on to Neptune with no life left (whose first stage ends it).
TEST_F(EndlessStage, TheLastLifesRamAsTheHundredthKillLeadsToNeptune) {
    ModelLocator::lives = 1;
    ModelLocator::isArmor = false;
    auto level = makeLevel<Endless_1>();
    ASSERT_TRUE(level);
    restFor(*level, 0.5);
    level->killedEnemiesCount_squadron_1 = 99;
    place(*level, AssetModel_Uranus::get_Warrior_4(), level->ship->x(), level->ship->y(), "right-up");
    h().frames(1);
    ASSERT_EQ(level->killedEnemiesCount_squadron_1, 100);
    EXPECT_EQ(ModelLocator::lives, 0);
    EXPECT_TRUE(level->isGameOver);
    for (int i = 0; i < 60 * 15 && PlayFieldLinks::calls().lastState.empty(); ++i) {
        h().frames(1);
        if (level->seconds == 41)
            level->seconds = 40;
    }
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_NEPTUNE);
    EXPECT_TRUE(SharedObjectModel::is_Neptune_reveal());
}
