// The squadron-level engine's row features on a small formation of the harness's test enemies:
// line-path entries by entry group, the zigzag patrol, each kind of patrol border and of rebuild
// after a lost ship, the points of each kill-score kind, borders taken at the entry with the
// rounded leg rule, curve offsets with a lower bound, the enemy's own hit count, bonuses through
// the level's popup, entry calls that a lost ship cancels, and each separation guard and call
// kind.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/BezierEntry.h"
#include "game/view/game/stage/LineEntry.h"
#include "game/view/game/stage/SquadronLevel.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

/// A test enemy that counts the hits it judges itself.
class CountingEnemy : public playfield::TestEnemy {
public:
    int hits = 0;
    void onHit() override { ++hits; }
};

class RowLevel : public SquadronLevel {
public:
    explicit RowLevel(const SquadronLevelSettings& s) : SquadronLevel(s) {}
};

/// A row level that records whom its separations send, on which path, and flies nobody. With
/// `sendBack` the attacker is put straight back into formation, so every call finds the
/// formation as the one before did.
class SendsRecorded : public SquadronLevel {
public:
    explicit SendsRecorded(const SquadronLevelSettings& s) : SquadronLevel(s) {}
    struct Send {
        const AEnemy* enemy;
        int attack;
    };
    std::vector<Send> sent;
    bool sendBack = false;

protected:
    void sendOut(AEnemy& enemy, int attack) override {
        sent.push_back({&enemy, attack});
        if (!sendBack)
            return;
        squadron_1_container->addChild(enemy.shared_from_this());
        enemy.inSquadron = true;
    }
};

class SquadronRows : public ::testing::Test {
protected:
    playfield::Harness& h() { return playfield::Harness::get(); }

    void SetUp() override {
        h().endLevel();
        h().freshRun(77, true);
        for (int i = 0; i < 12; ++i)
            _pool.push_back(std::make_shared<CountingEnemy>());
        for (auto& e : _pool)
            e->freeze();
    }
    void TearDown() override {
        h().endLevel();
        for (auto& e : _pool)
            e->freeze();
    }

    /// One squadron of the pool on `map`, standing at (0, 400 units), no opening of its own.
    SquadronSpec squad(const std::vector<std::vector<int>>& map, int index = 1) {
        SquadronSpec s;
        s.index = index;
        s.kind = "CountingEnemy";
        s.next = [this] {
            auto e = _pool[_next++ % _pool.size()];
            return std::static_pointer_cast<AEnemy>(e);
        };
        s.map = map;
        s.firstLook = "normal";
        s.startX = s.respawnX = PosRule::units(0.f);
        s.startY = s.respawnY = PosRule::units(400.f);
        s.patrol.firstLook = s.patrol.rightLook = s.patrol.leftLook = "";
        return s;
    }

    SquadronLevelSettings row(std::vector<SquadronSpec> squads) {
        SquadronLevelSettings s;
        s.levelId = "Row";
        s.enemiesNumber = 0;
        for (const auto& q : squads)
            for (const auto& r : q.map)
                for (int c : r)
                    s.enemiesNumber += c != 0;
        s.squadrons = std::move(squads);
        s.separation = SeparationRule::none();
        s.loneMemberFires = false;
        return s;
    }

    template <class L = RowLevel> std::shared_ptr<L> makeLevel(const SquadronLevelSettings& s) {
        _settings = s; // the level keeps a reference to its row
        _next = 0;
        h().endLevel();
        auto level = AStage::create<L>(_settings);
        if (!level)
            return nullptr;
        PlayFieldLinks::setStage(level);
        auto root = std::static_pointer_cast<engine::Sprite>(h().engine().root());
        root->addChildAt(level, 0);
        level->start();
        shipAside(*level);
        return level;
    }

    void shipAside(AStage& level) {
        level.ship->setX(-units(3000));
        level.isShieldActive = true;
    }

    /// The ship is lost now; returns once its explosion has ended (the restart pending).
    void loseShip(AStage& level) { ASSERT_TRUE(h().loseShip(level)) << "no restart after the explosion"; }

    std::vector<std::shared_ptr<CountingEnemy>> _pool;
    std::size_t _next = 0;
    SquadronLevelSettings _settings;
};

LineEntryRow twoGroups() {
    LineEntryRow r;
    // group 1 from the right edge at 100 units height, group 2 from the left edge at 200
    r.groups = {{1, {{1.f, 0.f, 0.f, 0.f, 0.f, 100.f}}}, {2, {{0.f, -1.f, 0.f, 0.f, 0.f, 200.f}}}};
    r.patrolDelay = 5.0;
    return r;
}

} // namespace

TEST_F(SquadronRows, LineEntryFliesEachGroupFromTheEndOfTheCollection) {
    SquadronSpec s = squad({{1, 2, 1, 2, 1}});
    s.lines = twoGroups();
    s.lines->look = "spawn";
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 5u);
    const char* groups[] = {"1", "2", "1", "2", "1"};
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->id, groups[i]) << "the cell's value is the member's entry group";
    h().seconds(0.2); // the entry runs 0.1 s after the build
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    // Group 1: k = 0 is the last member (index 4), k = 1 index 2, k = 2 index 0.
    // Group 2: k = 0 index 3, k = 1 index 1. The k-th waits 0.8 k s on its first point.
    EXPECT_NEAR(list[2]->x(), W, 1.f) << "k = 1 of group 1 still waits at the right edge";
    EXPECT_NEAR(list[2]->y(), units(100), 1.f);
    EXPECT_NEAR(list[0]->x(), W, 1.f);
    EXPECT_NEAR(list[1]->x(), -list[1]->objectWidth, 1.f) << "group 2 waits at the left edge";
    EXPECT_NEAR(list[1]->y(), units(200), 1.f);
    for (const auto& m : list)
        EXPECT_EQ(m->state, "spawn");
    // k = 2 of group 1 sets off at 1.6 s and flies 2.8 s: on its slot by 4.5 s after the entry.
    h().seconds(4.5);
    for (const auto& m : list) {
        EXPECT_NEAR(m->x(), m->startPos.x, 1.f);
        EXPECT_NEAR(m->y(), m->startPos.y, 1.f);
    }
}

TEST_F(SquadronRows, WithoutEntryOnRespawnTheRebuiltFormationStaysOnItsSlots) {
    SquadronSpec s = squad({{1, 2, 1, 2}});
    s.lines = twoGroups();
    s.lines->onRespawn = false;
    s.lines->patrolDelay = 4.0;
    s.respawnOpeningDelay = 0.5;
    s.patrol.firstLook = "normal";
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    h().seconds(1.0);
    loseShip(*level);
    h().seconds(2.2); // the rebuild comes 2 s after the explosion
    const auto& list = level->enemiesCollection_squadron_1;
    ASSERT_EQ(list.size(), 4u);
    for (const auto& m : list) {
        EXPECT_NEAR(m->x(), m->startPos.x, 1.f) << "no line path after a lost ship";
        EXPECT_NEAR(m->y(), m->startPos.y, 1.f);
    }
    const float x = level->squadron_1_container->x();
    h().seconds(0.5);
    EXPECT_GT(std::fabs(level->squadron_1_container->x() - x), 1.f)
        << "the first leg 0.5 s after the rebuild";
}

TEST_F(SquadronRows, ZigzagDropsAfterRightwardLegsAndClimbsAfterLeftwardOnes) {
    SquadronSpec s = squad({{1, 1}});
    s.openingDelay = 0.1;
    s.patrol.course = PatrolCourse::Zigzag;
    s.patrol.legTime = LegTime::Fixed;
    s.patrol.fixedLegTime = 2.0;
    s.controlShiftUnits = -100.f;
    SharedObjectModel::setOptionControl(ModelLocator::CONTROL_FINGER);
    auto level = makeLevel(row({s}));
    SharedObjectModel::setOptionControl(ModelLocator::CONTROL_TILT);
    ASSERT_TRUE(level);
    auto& f = level->squadron_1_container;
    const float y0 = units(300); // 400 less the steering's lift
    EXPECT_NEAR(f->y(), y0, 0.5f);
    // Sampled in the middle of each horizontal leg: its way and the height it flies at.
    // Opening leftward 0.1 - 2.1 s, rightward - 4.1, drop - 4.6, leftward - 6.6, climb - 7.1, rightward.
    auto way = [&] {
        const float x = f->x();
        h().seconds(0.1);
        return f->x() - x;
    };
    double t = 0.0;
    auto to = [&](double at) {
        h().seconds(at - t);
        t = at + 0.1;
    };
    to(1.0);
    EXPECT_LT(way(), 0.f) << "the patrol opens leftward";
    EXPECT_NEAR(f->y(), y0, 0.5f);
    to(3.0);
    EXPECT_GT(way(), 0.f) << "then straight into a rightward leg";
    EXPECT_NEAR(f->y(), y0, 0.5f) << "no climb after the opening leg";
    to(5.5);
    EXPECT_LT(way(), 0.f) << "leftward after the drop";
    const float dropped = f->y() - y0;
    EXPECT_GE(dropped, units(400) - 0.5f);
    EXPECT_LE(dropped, units(800) + 0.5f);
    to(8.0);
    EXPECT_GT(way(), 0.f) << "rightward after the climb";
    EXPECT_NEAR(f->y(), units(400), 0.5f) << "the climb goes to 400 units whatever the steering";
    for (const auto& m : level->enemiesCollection_squadron_1)
        EXPECT_EQ(m->state, "normal") << "the legs show no look";
}

TEST_F(SquadronRows, AnOpeningStepJumpsOnlyOnTheAxesItsJumpSets) {
    SquadronSpec s = squad({{1, 1}});
    s.openingDelay = 0.1;
    OpeningStep glide; // no jump: from where the formation was placed
    glide.toX = PosRule::units(100.f);
    glide.duration = 1.0;
    OpeningStep leap;
    leap.jumpX = PosRule::units(500.f); // x only: y stays
    leap.toX = PosRule::units(600.f);
    leap.duration = 1.0;
    s.opening = {glide, leap};
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    auto& f = level->squadron_1_container;
    h().seconds(0.2);
    EXPECT_GE(f->x(), 0.f);
    EXPECT_LT(f->x(), units(50)) << "the first step glides from the start, no jump";
    h().seconds(1.0);
    EXPECT_GE(f->x(), units(500) - 0.5f) << "the second step jumps to 500 units first";
    EXPECT_LE(f->x(), units(600) + 0.5f);
    EXPECT_NEAR(f->y(), units(400), 0.5f) << "no jump on y";
}

TEST_F(SquadronRows, EntryBordersAndTheRoundedLegRule) {
    SquadronSpec s = squad({{1, 0, 1}}, 2);
    s.colSpacing = 0.5f;
    s.startX = PosRule::units(300.f);
    s.openingDelay = 100.0; // the test runs the entry's border step itself
    s.patrol.borders = PatrolBorders::Entry;
    s.patrol.legTime = LegTime::Rounded;
    s.patrol.legBase = 0.7;
    s.patrol.borderRightUnits = 200.f;
    s.patrol.borderLeftUnits = -200.f;
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    auto& f = level->squadron_2_container;
    level->takeEntryBorders(2);
    EXPECT_NEAR(level->border_right_squadron_2, units(500), 0.5f) << "the entry's x + 200 units";
    EXPECT_NEAR(level->border_left_squadron_2, units(-200), 0.5f);
    EXPECT_NEAR(level->legTarget(2, true), units(500), 0.5f) << "the container's x goes onto the border";
    EXPECT_NEAR(level->legTarget(2, false), units(-200), 0.5f);
    struct Case {
        float x;
        double right, left;
    };
    // Two members 180 units apart, 180 wide: the container is 360 units wide.
    for (const Case c : {Case{300.f, 1.7, 1.7}, Case{-200.f, 2.7, 0.7}, Case{500.f, 0.7, 2.7}}) {
        f->setX(units(c.x));
        EXPECT_NEAR(level->legDuration(2, true), c.right, 1e-6) << c.x;
        EXPECT_NEAR(level->legDuration(2, false), c.left, 1e-6) << c.x;
    }
    f->setX(units(340)); // 540 / 360 = 1.5
    EXPECT_NEAR(level->legDuration(2, false), 2.7, 1e-6) << "a half rounds up";
    // Squadron 2 alone: the tick, a lost ship and the rebuild run without squadron 1.
    h().seconds(2.0);
    loseShip(*level);
    h().seconds(2.2);
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 2u);
    EXPECT_FALSE(level->squadron_1_container);
}

TEST_F(SquadronRows, EachBorderKindSetsItsOwnBordersAndLegTargets) {
    struct Case {
        PatrolBorders borders;
        bool setAtStart, setOnRespawn; ///< the placing of the formation writes the borders
        bool ontoBorder;               ///< a rightward leg brings the container's x onto the border
        const char* name;
    };
    for (const Case c : {Case{PatrolBorders::Screen, false, false, false, "screen"},
                         Case{PatrolBorders::Formation, true, true, false, "formation"},
                         Case{PatrolBorders::FormationAtStart, true, false, false, "formation at start"},
                         Case{PatrolBorders::Stage, false, false, false, "stage"},
                         Case{PatrolBorders::Entry, false, false, true, "entry"}}) {
        SCOPED_TRACE(c.name);
        h().endLevel();
        h().freshRun(77, true); // a ship to lose in every case
        SquadronSpec s = squad({{1, 0, 1}});
        s.startX = PosRule::units(300.f);
        s.respawnX = PosRule::units(100.f);
        s.openingDelay = s.respawnOpeningDelay = 100.0; // the formation stays where it is placed
        s.patrol.borders = c.borders;
        s.patrol.borderRightUnits = 200.f;
        s.patrol.borderLeftUnits = -150.f;
        auto level = makeLevel(row({s}));
        ASSERT_TRUE(level);
        auto& f = level->squadron_1_container;
        const float width = f->width();
        const float startRight = units(300) + width + units(200);
        if (c.setAtStart) {
            EXPECT_NEAR(level->border_right_squadron_1, startRight, 0.5f) << "its x + its width + 200";
            EXPECT_NEAR(level->border_left_squadron_1, units(-150), 0.5f);
        } else {
            EXPECT_GT(std::fabs(level->border_right_squadron_1 - startRight), 1.f);
        }
        loseShip(*level);
        h().seconds(2.2); // the rebuild comes 2 s after the explosion
        ASSERT_NEAR(f->x(), units(100), 0.5f);
        if (c.setOnRespawn) {
            EXPECT_NEAR(level->border_right_squadron_1, units(100) + width + units(200), 0.5f);
        } else if (c.setAtStart) {
            EXPECT_NEAR(level->border_right_squadron_1, startRight, 0.5f) << "the borders of the start";
        }
        // The legs against borders written by hand.
        level->border_right_squadron_1 = units(900);
        level->border_left_squadron_1 = units(-50);
        const engine::Rect b = f->getBounds(f.get());
        const float right =
            c.borders == PatrolBorders::Screen
                ? static_cast<float>(ModelLocator::landscapeWidth) + units(200) - (b.width + b.x)
            : c.ontoBorder ? units(900)
                           : units(900) - f->width();
        const float left = c.borders == PatrolBorders::Screen ? units(-150) - b.x : units(-50);
        EXPECT_NEAR(level->legTarget(1, true), right, 0.5f);
        EXPECT_NEAR(level->legTarget(1, false), left, 0.5f);
    }
}

TEST_F(SquadronRows, EachRebuildKindLeavesOutTheKillsInItsOwnWay) {
    struct Case {
        Rebuild rebuild;
        std::size_t members;   ///< after the rebuild, one of four killed before
        bool placedAsTheWhole; ///< the container stands where the whole formation would
    };
    float wholeX = 0.f;
    for (const Case c : {Case{Rebuild::Whole, 4u, true}, Case{Rebuild::PlacedFirst, 3u, true},
                         Case{Rebuild::KillsLeftOutFirst, 3u, false}}) {
        SCOPED_TRACE(static_cast<int>(c.rebuild));
        h().endLevel();
        h().freshRun(77, true);
        // The first cell in map order is the rightmost: the placing by the bounds' right edge
        // tells the survivors from the whole formation.
        SquadronSpec s = squad({{0, 0, 0, 1}, {1, 1, 1, 0}});
        s.respawnX = PosRule::centredByBounds();
        s.openingDelay = s.respawnOpeningDelay = 100.0;
        s.rebuild = c.rebuild;
        auto level = makeLevel(row({s}));
        ASSERT_TRUE(level);
        level->killedEnemiesCount_squadron_1 = 1;
        loseShip(*level);
        h().seconds(2.2); // the rebuild comes 2 s after the explosion
        const auto& list = level->enemiesCollection_squadron_1;
        ASSERT_EQ(list.size(), c.members);
        if (c.members < 4u) {
            for (const auto& m : list)
                EXPECT_GT(m->startPos.y, 0.f) << "the first cell in map order stays empty";
        }
        const float x = level->squadron_1_container->x();
        if (c.rebuild == Rebuild::Whole) {
            wholeX = x;
        } else if (c.placedAsTheWhole) {
            EXPECT_NEAR(x, wholeX, 0.5f) << "the survivors keep their places";
        } else {
            EXPECT_GT(std::fabs(x - wholeX), 1.f) << "placed by the survivors";
        }
    }
}

TEST_F(SquadronRows, AKillAddsThePointsOfItsKillScoreKind) {
    struct Case {
        KillScore kind;
        int points;
    };
    for (const Case c : {Case{KillScore::Level, 40}, Case{KillScore::Own, 70}, Case{KillScore::None, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SquadronSpec s = squad({{1, 0, 1}}, 2);
        s.openingDelay = 100.0;
        s.killScore = c.kind;
        s.score.otherPoints = 70;
        SquadronLevelSettings r = row({s});
        r.stateScore.otherPoints = 40;
        auto level = makeLevel(r);
        ASSERT_TRUE(level);
        auto enemy = level->enemiesCollection_squadron_2.back();
        const engine::Point p = enemy->localToGlobal({enemy->objectWidth / 2.f, enemy->objectHeight / 2.f});
        level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        auto bullet = level->bulletSpawner->collection.back();
        bullet->setX(p.x);
        bullet->setY(p.y);
        const int before = ModelLocator::score;
        h().frames(1);
        EXPECT_EQ(level->killedEnemiesCount_squadron_2, 1);
        EXPECT_EQ(ModelLocator::score - before, c.points);
    }
}

TEST_F(SquadronRows, CurveOffsetsKeepTheirLowerBound) {
    BezierEntryRow r;
    r.control1 = {500, 1200, -1, 1, 0, 500};
    r.control2 = {900, 800, 1, -1, 0, 300};
    platform::Random::game().seed(5);
    const engine::Point slot{0.f, 0.f};
    for (int i = 0; i < 200; ++i) {
        const auto [c1, c2] = BezierEntry::drawControls(r, slot);
        ASSERT_LE(c1.x, 0.f);
        ASSERT_GT(c1.x, -units(500));
        ASSERT_GE(c1.y, units(500) - 0.01f) << "b is at least 500 units";
        ASSERT_LT(c1.y, units(1200));
        ASSERT_GE(c2.x, 0.f);
        ASSERT_LT(c2.x, units(900));
        ASSERT_LE(c2.y, -units(300) + 0.01f) << "d is at least 300 units";
        ASSERT_GT(c2.y, -units(800));
    }
}

TEST_F(SquadronRows, AnEnemyWithoutItsOwnJudgeCountsTheHitItself) {
    SquadronSpec s = squad({{1}});
    s.killScore = KillScore::SelfJudged;
    s.openingDelay = 100.0;
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    auto enemy = std::static_pointer_cast<CountingEnemy>(level->enemiesCollection_squadron_1.front());
    const engine::Point p = enemy->localToGlobal({enemy->objectWidth / 2.f, enemy->objectHeight / 2.f});
    level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
    auto bullet = level->bulletSpawner->collection.back();
    bullet->setX(p.x);
    bullet->setY(p.y);
    level->checkCollisions();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_TRUE(bullet->isFreeze) << "the bullet is parked after the hit";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0) << "only the enemy's report kills it";
}

TEST_F(SquadronRows, ABonusThroughTheLevelCountsTowardsTheJackpotAndShowsItsPopup) {
    struct Case {
        bool centre;
        float popupDx; ///< the popup's x from the enemy's left edge, in units
    };
    for (const Case c : {Case{false, 180.f}, Case{true, 90.f}}) {
        SCOPED_TRACE(c.centre);
        SquadronSpec s = squad({{1, 1}});
        s.killScore = KillScore::SelfJudged;
        s.openingDelay = 100.0;
        s.selfScore.bonusPoints = 170;
        s.selfScore.bonus = SelfBonus::ThroughLevel;
        s.squadronState = "patrol-normal";
        SquadronLevelSettings r = row({s});
        r.bonusPopupShell = "SHELL_2";
        r.bonusPopupAt = c.centre ? PopupPlace::TopCentre : PopupPlace::TopRight;
        auto level = makeLevel(r);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->current_squadron_1_state, "patrol-normal") << "the row's squadron state";
        ModelLocator::bonusScoreCount = 0;
        const int score = ModelLocator::score;
        auto enemy = level->enemiesCollection_squadron_1.back();
        const engine::Point top = enemy->localToGlobal({0.f, 0.f});
        level->enemyKilled(enemy, true);
        EXPECT_EQ(ModelLocator::score, score + 170);
        EXPECT_EQ(ModelLocator::bonusScoreCount, 1) << "the base's bonus count";
        EXPECT_TRUE(enemy->isFreeze) << "parked: no explosion, no drop";
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
        std::shared_ptr<engine::DisplayObject> popup;
        for (int i = 0; i < level->wrapperTop->numChildren(); ++i)
            popup = level->wrapperTop->getChildAt(i);
        ASSERT_TRUE(popup);
        const engine::Point at = popup->localToGlobal({0.f, 0.f});
        EXPECT_NEAR(at.x - top.x, units(c.popupDx), 1.f);
        EXPECT_NEAR(at.y, top.y, 1.f);
    }
}

TEST_F(SquadronRows, AnOwnPopupBonusShowsItsShellBesideTheEnemyAndCountsTowardNoJackpot) {
    SquadronSpec s = squad({{1, 1}});
    s.killScore = KillScore::SelfJudged;
    s.openingDelay = 100.0;
    s.selfScore.bonusPoints = 300;
    SquadronLevelSettings r = row({s});
    r.bonusPopupShell = "SHELL_2"; // the level's popup, which this bonus does not show
    auto level = makeLevel(r);
    ASSERT_TRUE(level);
    ModelLocator::bonusScoreCount = 0;
    const int score = ModelLocator::score;
    const int before = level->wrapperTop->numChildren();
    auto enemy = level->enemiesCollection_squadron_1.back();
    const engine::Point side = enemy->localToGlobal({enemy->objectWidth, enemy->objectHeight / 2.f});
    level->enemyKilled(enemy, true);
    EXPECT_EQ(ModelLocator::score, score + 300);
    EXPECT_EQ(ModelLocator::bonusScoreCount, 0) << "no bonus count, no jackpot";
    EXPECT_TRUE(enemy->isFreeze);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
    ASSERT_EQ(level->wrapperTop->numChildren(), before + 1) << "one popup";
    const engine::Point at = level->wrapperTop->getChildAt(before)->localToGlobal({0.f, 0.f});
    EXPECT_NEAR(at.x, side.x, 1.f) << "at the enemy's right edge";
    EXPECT_NEAR(at.y, side.y, 1.f) << "half its height down";
}

TEST_F(SquadronRows, ALostShipCancelsTheEntryStillPending) {
    SquadronSpec s = squad({{1, 0, 1}}, 2);
    BezierEntryRow in;
    in.startOffsetY = -2000.f;
    in.buildLook = "normal";
    in.returnShiftY = 2000.f;
    in.patrolDelay = 5.0;
    s.bezier = in;
    s.openingDelay = 10.0;
    s.patrol.course = PatrolCourse::LeftFirst;
    auto level = makeLevel(row({s}));
    ASSERT_TRUE(level);
    h().seconds(3.0);
    loseShip(*level);        // before the entry at 10 s
    h().seconds(2.0 + 10.5); // the rebuild, then its own entry 10 s later
    const auto& list = level->enemiesCollection_squadron_2;
    ASSERT_EQ(list.size(), 2u);
    for (const auto& m : list)
        EXPECT_NEAR(m->unfreezePoint.y, m->startPos.y, 1.f)
            << "one entry per build: a second one would move the return point 2000 units too far";
}

TEST_F(SquadronRows, EachCallGuardLooksAtTheFormationBeforeItsOwnCalls) {
    // One tick of the wave script with a first call and two extra ones whose coins always win;
    // every attacker is put back at once. Extra call 1 needs more than two in the container.
    struct Case {
        CallGuard guard;
        std::size_t callsWithOne, callsWithTwo; ///< members in the container
    };
    ModelLocator::repeatCount = 0; // one attacker a call
    for (const Case c : {Case{CallGuard::EveryCall, 0u, 2u}, Case{CallGuard::FirstCall, 0u, 3u},
                         Case{CallGuard::ExtraCalls, 1u, 2u}, Case{CallGuard::None, 3u, 3u}}) {
        SCOPED_TRACE(static_cast<int>(c.guard));
        for (const bool two : {false, true}) {
            SquadronSpec s =
                squad(two ? std::vector<std::vector<int>>{{1, 1}} : std::vector<std::vector<int>>{{1}});
            s.openingDelay = 100.0;
            SquadronLevelSettings r = row({s});
            r.separation.period = 5;
            r.separation.extraCalls = 2;
            r.separation.extraChance = 1.0;
            r.separation.extraGuardStep = 1;
            r.separation.guard = c.guard;
            auto level = makeLevel<SendsRecorded>(r);
            ASSERT_TRUE(level);
            level->sendBack = true;
            level->seconds = 4;
            level->onGameTimerTick(nullptr); // second 5
            EXPECT_EQ(level->sent.size(), two ? c.callsWithTwo : c.callsWithOne) << (two ? "two" : "one");
        }
    }
}

TEST_F(SquadronRows, EachSeparationCallKindPicksPathsAndSendsInItsOwnWay) {
    ModelLocator::repeatCount = 2; // a call may draw up to four attackers
    struct Case {
        SeparationCall call;
        bool pathPerCall;     ///< every attacker of a call flies the same path
        bool resendsRedrawn;  ///< a member drawn twice is sent twice
        bool sparesOffscreen; ///< a lone member beyond the right edge stays
    };
    for (const Case c : {Case{SeparationCall::PathPerAttacker, false, true, false},
                         Case{SeparationCall::PathPerCallSparingLoneOffscreen, true, true, true},
                         Case{SeparationCall::PathPerCallSendingEachOnce, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.call));
        SquadronSpec s = squad({{1, 1, 1, 1}});
        s.openingDelay = 100.0;
        SquadronLevelSettings r = row({s});
        r.separation.call = c.call;
        r.separation.attack = 1;
        r.separation.attackMax = 7;   // the range of a call's own path
        r.separation.otherAttack = 2; // an attacker's own: 1 or 2 on a coin
        r.separation.attackChance = 0.5;
        auto level = makeLevel<SendsRecorded>(r);
        ASSERT_TRUE(level);
        auto& list = level->enemiesCollection_squadron_1;
        // All four in formation: the paths of each call.
        bool mixedCall = false;
        std::vector<int> paths;
        for (int call = 0; call < 200; ++call) {
            for (const auto& m : list)
                m->inSquadron = true;
            level->sent.clear();
            level->separateFromSquadron(1);
            for (const auto& sent : level->sent) {
                paths.push_back(sent.attack);
                mixedCall = mixedCall || sent.attack != level->sent.front().attack;
            }
        }
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        EXPECT_EQ(mixedCall, !c.pathPerCall);
        const std::vector<int> want =
            c.pathPerCall ? std::vector<int>{1, 2, 3, 4, 5, 6, 7} : std::vector<int>{1, 2};
        EXPECT_EQ(paths, want);
        // One in formation, the others out: every draw takes that one.
        std::size_t most = 0;
        for (int call = 0; call < 100; ++call) {
            for (const auto& m : list)
                m->inSquadron = false;
            list.front()->inSquadron = true;
            level->sent.clear();
            level->separateFromSquadron(1);
            ASSERT_FALSE(level->sent.empty());
            most = std::max(most, level->sent.size());
        }
        EXPECT_EQ(most > 1u, c.resendsRedrawn) << "the most sends of the one member in a call";
        // The container holding one member, its origin beyond the right edge.
        auto& f = level->squadron_1_container;
        f->removeChildren();
        f->addChild(list.front());
        list.front()->setX(0.f);
        list.front()->setY(0.f);
        list.front()->inSquadron = true;
        f->setX(static_cast<float>(ModelLocator::landscapeWidth) + units(10));
        level->sent.clear();
        platform::Random::game().seed(9);
        level->separateFromSquadron(1);
        EXPECT_EQ(level->sent.empty(), c.sparesOffscreen);
        if (c.sparesOffscreen) {
            platform::Random fresh(9);
            EXPECT_EQ(platform::Random::game().fraction(), fresh.fraction()) << "no sound, no draw";
        }
    }
}
