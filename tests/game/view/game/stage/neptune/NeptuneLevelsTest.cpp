// Neptune's squadron levels on the Neptune art: level 1's two entry groups and its zigzag, the
// cells left empty after a lost ship; level 2's "spawn" bonus; level 3's birds that enter once
// per build (a lost ship before second 10 cancels the pending entry) and sway in 0.7 s legs;
// level 4's diamond that needs three hits after its entry and comes back unseen without one;
// a member killed just before a lost ship, whatever the gap, comes back killable; a member drawn
// twice by one separation call is sent once.
// A picture of each level checks that every enemy on the screen is drawn at its bounds.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/LineEntry.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/neptune/Level5Row.h"
#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

#include <algorithm>
#include <cmath>

using namespace neptune_test;

namespace {

/// A Neptune row on the squadron engine that records whom its separations send, and flies nobody.
template <const SquadronLevelSettings& (*Row)()> class SendsRecorded : public SquadronLevel {
public:
    SendsRecorded() : SquadronLevel(Row()) {}
    std::vector<const AEnemy*> sent;

protected:
    void sendOut(AEnemy& enemy, int /*attack*/) override { sent.push_back(&enemy); }
};

class NeptuneLevels : public NeptuneTest {
protected:
    template <class L> std::shared_ptr<L> play() {
        _frame = 0;
        auto level = makeLevel<L>();
        if (level)
            aside();
        return level;
    }

    /// The ship far below every dive, under its shield: the tests are about the enemies.
    void aside() {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        stage->isShieldActive = true;
    }

    /// Plays to `t` seconds after the start.
    void playTo(double t) {
        for (; _frame < static_cast<int>(std::lround(t * 60)) && PlayFieldLinks::calls().lastState.empty();
             ++_frame) {
            h().frames(1);
            if (_frame % 20 == 0)
                aside();
        }
    }

    /// The ship is lost now; returns once its explosion has ended (the restart 2 s later).
    void loseShip(AStage& level) { _frame += NeptuneTest::loseShip(level); }

    /// A player bullet on the middle of `target`'s hit box.
    std::shared_ptr<PoolObject> hit(AStage& level, const AEnemy& target) {
        const engine::Rect box = LevelHits::hitBox(target);
        const engine::Point p{box.x + box.width / 2.f, box.y + box.height / 2.f};
        level.bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        auto bullet = level.bulletSpawner->collection.back();
        bullet->setX(p.x);
        bullet->setY(p.y);
        level.checkCollisions();
        return bullet;
    }

    int _frame = 0;
};

} // namespace

TEST_F(NeptuneLevels, LevelOneBirdsEnterInTwoGroupsThenZigzag) {
    auto level = play<neptune::Level1>();
    ASSERT_TRUE(level);
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 16u);
    auto& f = level->squadron_1_container;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    EXPECT_NEAR(f->x(), (W - f->width()) / 2.f, 0.5f);
    EXPECT_NEAR(f->y(), units(400), 0.5f);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-normal");
    playTo(0.5);
    // Reading order: index 14 is (6, 8), k = 1 of group 1; index 10 is (5, 3), k = 1 of group 2.
    // Both still wait on their first points (container frame) 0.4 s into the entries.
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float w = list.front()->objectWidth, hh = list.front()->objectHeight;
    EXPECT_EQ(list[14]->id, "1");
    EXPECT_NEAR(list[14]->x(), W + w, 1.f);
    EXPECT_NEAR(list[14]->y(), H / 2.f - hh, 1.f);
    EXPECT_EQ(list[10]->id, "2");
    EXPECT_NEAR(list[10]->x(), -w, 1.f);
    EXPECT_NEAR(list[10]->y(), H / 2.f - hh, 1.f);
    EXPECT_EQ(list[15]->state, "spawn") << "the egg look from the start of the entry";
    playTo(10.6);
    for (const auto& b : list) {
        EXPECT_NEAR(b->x(), b->startPos.x, 1.f) << "every bird on its slot by 10.4 s";
        EXPECT_NEAR(b->y(), b->startPos.y, 1.f);
    }
    // The opening leftward leg, a rightward one, then the drop of 400 to 800 units.
    float lowest = f->y();
    for (double t = 10.6; t < 20.0 && lowest < units(800); t += 0.1) {
        playTo(t);
        lowest = std::max(lowest, f->y());
    }
    EXPECT_GE(lowest, units(800) - 1.f) << "the zigzag drops after its rightward legs";
}

TEST_F(NeptuneLevels, LevelOneComesBackWithoutTheFirstCellsAfterALostShip) {
    auto level = play<neptune::Level1>();
    ASSERT_TRUE(level);
    playTo(1.0);
    level->killedEnemiesCount_squadron_1 = 3; // three kills, whoever they were
    loseShip(*level);
    playTo(_frame / 60.0 + 2.3);
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 13u);
    const float w = list.front()->objectWidth, hh = list.front()->objectHeight;
    // (0, 0), (0, 8) and (1, 1) stay empty: the first cell left is (1, 3).
    EXPECT_NEAR(list.front()->startPos.x, 3 * w / 2.f, 0.5f);
    EXPECT_NEAR(list.front()->startPos.y, hh / 2.f, 0.5f);
    for (const auto& b : list)
        EXPECT_NE(b->x(), b->startPos.x) << "the entries play again";
}

// Every bird out on an attack while legs end: the formation they come back to still patrols.
// Were the legs to stop on an empty formation, a lone bird back in it would stand still for
// good, perhaps beyond the screen's edge, and the level would never end.
TEST_F(NeptuneLevels, TheFormationPatrolsOnWhileEveryBirdIsOut) {
    using Level = SendsRecorded<&neptune::NeptuneLevelRows::level1>;
    auto level = play<Level>();
    ASSERT_TRUE(level);
    playTo(10.6);
    auto& formation = level->squadron_1_container;
    auto& out = level->squadron_1_separate_container;
    for (const auto& bird : level->enemiesCollection_squadron_1) {
        const engine::Point screen = bird->localToGlobal({0.f, 0.f});
        const engine::Point local = out->globalToLocal(screen);
        out->addChild(bird);
        bird->setX(local.x);
        bird->setY(local.y);
        bird->inSquadron = false;
    }
    ASSERT_EQ(formation->numChildren(), 0);
    playTo(10.6 + 12.0); // several legs, each of 3 s on an empty formation
    const auto back = level->enemiesCollection_squadron_1.front();
    level->returnToSquadron(back);
    ASSERT_EQ(back->parent(), formation.get());
    float left = formation->x(), right = formation->x();
    float top = formation->y(), bottom = formation->y();
    for (double t = 22.6; t < 40.0; t += 0.25) {
        playTo(t);
        left = std::min(left, formation->x()), right = std::max(right, formation->x());
        top = std::min(top, formation->y()), bottom = std::max(bottom, formation->y());
    }
    EXPECT_GT(right - left, units(600)) << "the lone bird's formation sweeps on across the screen";
    EXPECT_GT(bottom - top, units(300)) << "and drops and climbs";
}

TEST_F(NeptuneLevels, LevelTwoWarriorsInSpawnAreBonusKills) {
    auto level = play<neptune::Level2>();
    ASSERT_TRUE(level);
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 30u);
    auto target = list.back();
    EXPECT_EQ(target->state, "spawn");
    const int score = ModelLocator::score;
    ModelLocator::bonusScoreCount = 0;
    hit(*level, *target);
    EXPECT_EQ(ModelLocator::score - score, 200);
    EXPECT_EQ(ModelLocator::bonusScoreCount, 1);
    EXPECT_EQ(list.size(), 29u);
    playTo(0.5);
    EXPECT_EQ(list.back()->state, "patrol-right") << "the opening leg shows its look";
    const int before = ModelLocator::score;
    hit(*level, *list.back());
    EXPECT_EQ(ModelLocator::score - before, 20) << "in formation: 20";
}

TEST_F(NeptuneLevels, LevelThreeBirdsEnterOncePerBuildAndSwayInShortLegs) {
    auto level = play<neptune::Level3>();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 30u);
    const auto& birds = level->enemiesCollection_squadron_2;
    ASSERT_EQ(birds.size(), 9u);
    for (const auto& b : birds)
        EXPECT_NEAR(b->y(), b->startPos.y - units(2000), 1.f) << "waiting above the screen";
    playTo(3.0);
    loseShip(*level); // before the entry at second 10
    const double rebuilt = _frame / 60.0 + 2.0;
    playTo(rebuilt + 10.2);
    for (const auto& b : birds)
        EXPECT_NEAR(b->unfreezePoint.y, b->startPos.y, 1.f) << "one entry: the return point back on the slot";
    auto& f = level->squadron_2_container;
    playTo(rebuilt + 10.1 + 5.1);
    EXPECT_NEAR(level->border_left_squadron_2, units(-200), 0.5f);
    EXPECT_NEAR(level->legDuration(2, true),
                0.7 + std::floor(std::fabs(f->x() - level->border_right_squadron_2) / f->width() + 0.5),
                1e-6);
    // The first leg runs leftward in 0.7 s: its far end is the left border.
    float least = f->x();
    for (double t = rebuilt + 15.2; t < rebuilt + 16.0; t += 1.0 / 60.0) {
        playTo(t);
        least = std::min(least, f->x());
    }
    EXPECT_NEAR(least, level->border_left_squadron_2, 1.f) << "the first leg runs leftward";
}

TEST_F(NeptuneLevels, LevelFourNeedsThreeHitsAfterItsEntryAndComesBackUnseen) {
    auto level = play<neptune::Level4>();
    ASSERT_TRUE(level);
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 18u);
    playTo(0.2);
    // The members of a group wait stacked on their first point: one bullet takes every one it meets.
    auto first = list.back();
    EXPECT_EQ(first->state, "spawn");
    const int score = ModelLocator::score;
    hit(*level, *first);
    const int kills = level->killedEnemiesCount_squadron_1;
    EXPECT_GE(kills, 1) << "one hit in \"spawn\" kills";
    EXPECT_EQ(ModelLocator::score - score, 50 * kills);
    playTo(7.5); // every warrior on its slot, before the first separation
    auto target = list.front();
    EXPECT_EQ(target->state.rfind("patrol-", 0), 0u);
    for (int i = 0; i < 2; ++i) {
        hit(*level, *target);
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, kills) << "hit " << i + 1 << " is survived";
    }
    hit(*level, *target);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, kills + 1) << "the third kills";
    loseShip(*level);
    playTo(_frame / 60.0 + 2.1);
    ASSERT_EQ(list.size(), 18u - static_cast<std::size_t>(kills + 1));
    for (const auto& w : list) {
        EXPECT_EQ(w->view->numChildren(), 0) << "unseen on its slot";
        EXPECT_NEAR(w->x(), w->startPos.x, 0.5f);
    }
    playTo(_frame / 60.0 + 0.6);
    EXPECT_EQ(list.front()->state, "patrol-right") << "the opening leg 0.5 s after the rebuild";
}

TEST_F(NeptuneLevels, AMemberKilledJustBeforeALostShipComesBackKillableAndCounted) {
    // The kill's own explosion lasts 1 s, the ship's a little less: a kill up to 12 frames
    // before the loss was still exploding when the ship's explosion ended.
    struct Case {
        int gap; // frames from the kill to the lost ship
        bool onAttack;
    };
    std::vector<Case> cases;
    for (int gap : {0, 6, 12, 13, 30})
        for (bool onAttack : {false, true})
            cases.push_back({gap, onAttack});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.gap << " frames, " << (c.onAttack ? "on an attack path" : "in formation"));
        ModelLocator::lives = 3; // each case loses one
        auto level = play<neptune::Level2>();
        ASSERT_TRUE(level);
        playTo(1.0); // the opening leg, before the first separation
        const auto& list = level->enemiesCollection_squadron_1;
        auto victim = list[10];
        if (c.onAttack) {
            const engine::Point screen = victim->localToGlobal({0.f, 0.f});
            const engine::Point local = level->squadron_1_separate_container->globalToLocal(screen);
            level->squadron_1_separate_container->addChild(victim);
            victim->setX(local.x);
            victim->setY(local.y);
            victim->inSquadron = false;
            victim->attack1_start();
        }
        hit(*level, *victim);
        ASSERT_EQ(level->killedEnemiesCount_squadron_1, 1);
        for (int i = 0; i < c.gap; ++i, ++_frame)
            h().frames(1);
        loseShip(*level);
        playTo(_frame / 60.0 + 2.1);
        aside();
        ASSERT_EQ(list.size(), 29u) << "rebuilt less the one kill";
        // Every member of the new formation falls to a bullet and counts.
        const std::vector<std::shared_ptr<AEnemy>> members = list;
        for (const auto& m : members) {
            if (std::find(list.begin(), list.end(), m) == list.end())
                continue; // taken by an earlier bullet that met it too
            EXPECT_FALSE(m->isCollision) << "no member joins marked hit";
            hit(*level, *m);
            EXPECT_EQ(std::find(list.begin(), list.end(), m), list.end()) << "a member no bullet kills";
        }
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, 30);
        EXPECT_TRUE(level->checkForStageComplete());
    }
}

TEST_F(NeptuneLevels, AFormationBuildParksAPoolMemberStillMarkedHitFirst) {
    auto level = makeLevel<neptune::Level2>(false);
    ASSERT_TRUE(level);
    // A warrior of an earlier life whose explosion never ended: still marked, two hits counted,
    // attached to its old place.
    auto stale = A::Warrior_2_Pool.objects[7];
    auto old = std::make_shared<engine::Sprite>();
    old->addChild(stale);
    stale->isCollision = true;
    stale->hitCount = 2;
    level->start();
    aside();
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_NE(std::find(list.begin(), list.end(), stale), list.end()) << "the pool hands it out again";
    EXPECT_FALSE(stale->isCollision);
    EXPECT_EQ(stale->hitCount, 0);
    EXPECT_EQ(stale->parent(), level->squadron_1_container.get());
    hit(*level, *stale);
    EXPECT_EQ(std::find(list.begin(), list.end(), stale), list.end()) << "and it falls to a bullet";
}

TEST_F(NeptuneLevels, ASeparationSendsAMemberDrawnTwiceInOneCallOnce) {
    ModelLocator::repeatCount = 2; // a call may draw up to four attackers
    // One member in formation, the others out: every draw of a call takes that one, and each
    // call must send it exactly once, whatever number it drew.
    auto check = [&](auto level, int squadron, const char* row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(level);
        auto& list = level->squadronList(squadron);
        ASSERT_GE(list.size(), 4u);
        for (const auto& m : list)
            m->inSquadron = false;
        const auto lone = list.front();
        for (int call = 0; call < 100; ++call) {
            lone->inSquadron = true;
            level->sent.clear();
            level->separateFromSquadron(squadron);
            ASSERT_EQ(level->sent.size(), 1u) << "call " << call;
            EXPECT_EQ(level->sent.front(), lone.get());
        }
    };
    check(makeLevel<SendsRecorded<&neptune::NeptuneLevelRows::level1>>(), 1, "level 1");
    check(makeLevel<SendsRecorded<&neptune::NeptuneLevelRows::level2>>(), 1, "level 2");
    check(makeLevel<SendsRecorded<&neptune::NeptuneLevelRows::level3>>(), 1, "level 3");
    check(makeLevel<SendsRecorded<&neptune::NeptuneLevelRows::level4>>(), 1, "level 4");
    check(makeLevel<SendsRecorded<&neptune::Level5Row::settings>>(), 2, "level 5, the escorts");
}

// Each Neptune squadron level in play: every enemy and bullet on the screen is drawn at its
// bounds.
TEST_F(NeptuneLevels, Screenshots) {
    auto shoot = [&](const std::string& name, double t) {
        playTo(t);
        auto stage = PlayFieldLinks::stage();
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) - units(300));
        h().frames(1);
        expectDrawn(name);
    };
    play<neptune::Level1>();
    shoot("neptune-1-entry", 3.0);
    shoot("neptune-1-formation", 12.0);
    play<neptune::Level2>();
    shoot("neptune-2-formation", 1.0);
    shoot("neptune-2-attacks", 7.0);
    play<neptune::Level3>();
    shoot("neptune-3-formation", 2.0);
    shoot("neptune-3-birds", 16.0);
    play<neptune::Level4>();
    shoot("neptune-4-entry", 2.5);
    shoot("neptune-4-diamond", 10.0);
}
