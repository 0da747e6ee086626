// The space-fortress battle: the fortress's build, the band's mirrored hits, the body only
// breakable while a segment has taken exactly two hits, the fall with its bonus and the end of
// the lap, the saved damage across a lost ship, and the mends: only the fall completes the
// level, a bomb blast hits a part as a bullet does, pickups are collected after the fall, the
// descent lets the columns down onto the ship but stops the band above it, the body opens once
// the whole band is gone, a band copy that lost segments still goes round into view, one hit
// reports one kill, and the escorts' legs end on the borders by the container's own x and width.
// Pictures of the battle and of the fall check that every piece is drawn at its bounds.
#include "game/view/game/stage/neptune/FortressFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/enemy/neptune/FortressExplosion.h"
#include "game/view/game/stage/CoinsSpawner.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace fortress_test {

namespace {

class Level5Test : public FortressTest {
protected:
    /// Takes band position `index` away: three hits on one of its segments, each one as a
    /// bullet's (mirrored into the other copy), with no bullet that could fly on into the body.
    static void shootAway(neptune::Level5& level, int index);

    /// After the fall: the bonus scored, the pickups gone, the lap ends at the head's reveal.
    void expectTheLapEnds(neptune::Level5& level) {
        ASSERT_TRUE(level.fortressDown());
        play(1.05);
        level.freezeAllItems(); // no pickup keeps the completion waiting
        play(1.1);
        EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL) << "the lap ends";
    }
};

/// Every segment of both copies at band position `index`.
std::vector<std::shared_ptr<SpacefortressMagneticField>> twins(const neptune::Level5& level, int index) {
    std::vector<std::shared_ptr<SpacefortressMagneticField>> both;
    for (int copy : {1, 2})
        if (auto s = std::dynamic_pointer_cast<SpacefortressMagneticField>(
                level.bandCopy(copy)->getChildByName(std::to_string(index))))
            both.push_back(s);
    return both;
}

void Level5Test::shootAway(neptune::Level5& level, int index) {
    for (int n = 0; n < 3; ++n) {
        auto both = twins(level, index);
        ASSERT_FALSE(both.empty()) << "position " << index << " after " << n << " hits";
        level.takeBlastHit(both.front());
    }
    ASSERT_TRUE(twins(level, index).empty()) << "position " << index;
}

} // namespace

TEST_F(Level5Test, TheFortressIsBuiltOfEighteenNamedColumnsAndTwoBandCopiesAndSlidesIn) {
    auto level = battle();
    ASSERT_TRUE(level);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    EXPECT_EQ(AStage::LEVEL_ID, "Neptune level 5");
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 54u) << "18 columns and 36 segments";
    for (int p = 1; p <= 18; ++p) {
        auto c = column(*level, p);
        ASSERT_TRUE(c) << "column " << p;
        EXPECT_EQ(c->currentState(), FortressState::startLevel(p)) << p;
        EXPECT_EQ(level->savedState().column(p), std::to_string(FortressState::startLevel(p))) << p;
        EXPECT_EQ(level->enemiesCollection_squadron_1[static_cast<std::size_t>(p - 1)], c)
            << "columns test first";
    }
    EXPECT_EQ(level->enemiesCollection_squadron_1[18], segment(*level, 1, 0)) << "then copy 1";
    EXPECT_EQ(level->enemiesCollection_squadron_1[36], segment(*level, 2, 0)) << "then copy 2";
    EXPECT_EQ(segment(*level, 1, 0)->state, "full");
    EXPECT_EQ(segment(*level, 1, 1)->state, "half");
    const float band = units(65 * 18);
    EXPECT_NEAR(level->bandCopy(1)->width(), band, 1.f);
    EXPECT_NEAR(level->bandCopy(2)->x(), -band, 1.f) << "copy 2 directly left of copy 1";
    EXPECT_NEAR(level->magneticFieldHideX(), -band, 1.f);
    EXPECT_NEAR(level->armorContainer()->x(), (W - band) / 2.f, 1.f) << "the armour is centred";
    EXPECT_NEAR(segment(*level, 1, 0)->x(), level->armorContainer()->x(), 0.5f) << "the band over the armour";
    auto body = level->body();
    EXPECT_NEAR(body->x(), W / 2.f - body->objectWidth / 2.f, 0.5f);
    EXPECT_NEAR(level->armorContainer()->y(), body->y() + body->height() + units(65), 0.5f);
    EXPECT_LT(level->fortressContainer()->y(), 0.f) << "above the screen at the start";
    play(2.05);
    EXPECT_NEAR(level->fortressContainer()->y(), units(430), units(3)) << "the slide-in ends at 430";
    ASSERT_EQ(level->enemiesCollection_squadron_2.size(), 9u);
    for (const auto& escort : level->enemiesCollection_squadron_2)
        EXPECT_EQ(escort->hitCount, 1) << "escorts fall to their second hit";
}

TEST_F(Level5Test, ABandHitIsMirroredIntoTheOtherCopyAndTheThirdRemovesBoth) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    const std::string expected[] = {"1", "2", "remove"};
    for (int n = 1; n <= 3; ++n) {
        auto struck = segment(*level, 1, 4);
        ASSERT_TRUE(struck) << "hit " << n;
        hit(*struck);
        EXPECT_EQ(level->savedState().segment(4), expected[n - 1]) << "hit " << n;
        if (n < 3) {
            for (const auto& s : twins(*level, 4)) {
                EXPECT_EQ(s->hitCount, n) << "both copies carry the hit " << n;
                EXPECT_FALSE(s->isCollision);
            }
            EXPECT_EQ(twins(*level, 4).size(), 2u);
        }
        EXPECT_EQ(level->checkFortressVulnerability(), n == 2) << "open only at exactly two hits";
    }
    EXPECT_TRUE(twins(*level, 4).empty()) << "the third hit takes both copies";
    EXPECT_EQ(level->enemiesCollection_squadron_1.size(), 52u);
    // A hit on the hidden copy (left of the window) shows on the visible one too.
    auto hidden = segment(*level, 2, 6);
    ASSERT_TRUE(hidden);
    hit(*hidden);
    EXPECT_EQ(segment(*level, 1, 6)->hitCount, 1);
}

TEST_F(Level5Test, TheBodyAbsorbsShotsUntilASegmentHasTwoHitsThenFallsWithItsBonus) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    auto body = level->body();
    auto shot = hit(*body);
    EXPECT_TRUE(shot->isFreeze) << "the closed body takes the shot";
    EXPECT_FALSE(body->isFreeze);
    EXPECT_FALSE(level->fortressDown());
    auto s = segment(*level, 1, 10);
    hit(*s);
    hit(*s);
    ASSERT_TRUE(level->checkFortressVulnerability());
    const int before = ModelLocator::score;
    hit(*body);
    EXPECT_TRUE(level->fortressDown());
    EXPECT_TRUE(body->isFreeze) << "the body is gone";
    EXPECT_FALSE(level->doCollisions);
    EXPECT_EQ(ModelLocator::mothershipsCounter, 1);
    EXPECT_EQ(ModelLocator::score - before, neptune::Level5::RAMPAGE_POINTS)
        << "a fall within 18 s is a rampage";
    play(1.05);
    EXPECT_EQ(ModelLocator::score - before, neptune::Level5::RAMPAGE_POINTS + 2000)
        << "1000, and 1000 more at ten seconds or less";
    EXPECT_TRUE(level->enemiesCollection_squadron_1.empty());
    EXPECT_TRUE(level->enemiesCollection_squadron_2.empty());
    EXPECT_FALSE(level->armorContainer()->visible());
    level->freezeAllItems(); // no pickup keeps the completion waiting
    play(1.1);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL) << "the head the first time";
    EXPECT_EQ(ModelLocator::currentLevel, "EARTH_STAGE_1");
    EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_EARTH);
    EXPECT_TRUE(ModelLocator::isRepeat);
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
    EXPECT_TRUE(SharedObjectModel::isArtifact_3_reveal());
}

TEST_F(Level5Test, TheFallBonusGrowsWithTheLapAndTheQuickFallDoublesIt) {
    struct Case {
        int lap;
        double fallAt; // s after the start
        int bonus;
    };
    const Case cases[] = {{0, 2.1, 2000}, {1, 2.1, 2000}, {3, 2.1, 4000}, {1, 12.0, 1000}, {3, 12.0, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lap " << c.lap << ", fall at " << c.fallAt);
        ModelLocator::repeatCount = c.lap;
        auto level = battle();
        ASSERT_TRUE(level);
        level->repeat = true; // no rampage: the bonus alone
        play(c.fallAt);
        auto s = segment(*level, 1, 2);
        ASSERT_TRUE(s);
        hit(*s);
        hit(*s);
        const int before = ModelLocator::score;
        hit(*level->body());
        ASSERT_TRUE(level->fortressDown());
        play(1.05);
        EXPECT_EQ(ModelLocator::score - before, c.bonus);
    }
}

TEST_F(Level5Test, TheDamageSurvivesALostShipUnderEachPiecesOwnName) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    hit(*column(*level, 1));  // level 1: gone
    hit(*column(*level, 7));  // 7 -> 6
    hit(*column(*level, 7));  // 6 -> 5
    hit(*column(*level, 18)); // its own name: column 17 keeps its "2"
    auto twice = segment(*level, 1, 3);
    hit(*twice);
    hit(*twice);
    hit(*segment(*level, 1, 5));
    auto thrice = segment(*level, 1, 14);
    for (int i = 0; i < 3; ++i)
        hit(*thrice);
    EXPECT_EQ(level->savedState().column(17), "2");
    EXPECT_EQ(level->savedState().column(18), "remove");
    const float yBefore = level->fortressContainer()->y();
    loseShip(*level);
    ASSERT_TRUE(level->repeat);
    EXPECT_FALSE(level->fortressContainer()->visible()) << "hidden until the rebuild";
    const float yHidden = level->fortressContainer()->y();
    EXPECT_GT(yHidden, yBefore) << "it sank on during the explosion";
    for (int i = 0; i < 200 && !level->fortressContainer()->visible(); ++i)
        h().frames(1);
    ASSERT_TRUE(level->fortressContainer()->visible());
    EXPECT_NEAR(level->fortressContainer()->y(), yHidden, units(2))
        << "no reset: the descent goes on from there";
    EXPECT_NEAR(level->bandCopy(1)->x(), 0.f, units(25))
        << "the band starts again with copy 1 over the armour";
    EXPECT_NEAR(level->bandCopy(2)->x(), -level->bandCopy(2)->width(), units(25));
    EXPECT_FALSE(column(*level, 1)) << "a removed column stays away";
    EXPECT_FALSE(column(*level, 18));
    EXPECT_EQ(column(*level, 7)->currentState(), 5);
    EXPECT_EQ(column(*level, 17)->currentState(), 2);
    EXPECT_EQ(column(*level, 9)->currentState(), 7);
    for (const auto& s : twins(*level, 3)) {
        EXPECT_EQ(s->hitCount, 2);
        EXPECT_NEAR(s->quadBounds->width(), units(32.5), 0.5f) << "the narrow box comes back";
    }
    EXPECT_TRUE(level->checkFortressVulnerability()) << "a saved two-hit segment opens the fortress at once";
    for (const auto& s : twins(*level, 5))
        EXPECT_EQ(s->hitCount, 1);
    EXPECT_TRUE(twins(*level, 14).empty()) << "removed segments stay away";
    EXPECT_EQ(level->enemiesCollection_squadron_1.size(), 16u + 34u);
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 9u);
    // The saved two-hit segment falls to its next hit, and that closes the fortress again.
    hit(*segment(*level, 1, 3));
    EXPECT_TRUE(twins(*level, 3).empty());
    EXPECT_FALSE(level->checkFortressVulnerability());
}

TEST_F(Level5Test, APartThatRamsTheShipComesBackInItsLastSavedState) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    hit(*column(*level, 18)); // gone: the ram below finds column 17 first
    auto c = column(*level, 17);
    hit(*c); // 2 -> 1
    ASSERT_EQ(level->savedState().column(17), "1");
    const int lives = ModelLocator::lives;
    level->isShieldActive = false;
    const engine::Rect box = LevelHits::hitBox(*c);
    level->ship->setX(box.x + box.width / 2.f - level->ship->width() / 2.f);
    level->ship->setY(box.y + box.height - units(8)); // its top just inside the column
    h().frames(1);
    EXPECT_EQ(ModelLocator::lives, lives - 1) << "the ram costs a life";
    EXPECT_TRUE(c->isFreeze) << "and takes the column";
    EXPECT_EQ(level->savedState().column(17), "1") << "a ram saves nothing";
    for (int i = 0; i < 600 && !level->repeat; ++i)
        h().frames(1);
    ASSERT_TRUE(level->repeat);
    for (int i = 0; i < 200 && !level->fortressContainer()->visible(); ++i)
        h().frames(1);
    shipFarBelow();
    auto back = column(*level, 17);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->currentState(), 1);
    EXPECT_FALSE(back->isCollision);
    hit(*back);
    EXPECT_FALSE(column(*level, 17)) << "and it can be hit again";
    EXPECT_EQ(level->savedState().column(17), "remove");
}

TEST_F(Level5Test, KillsRamsAndBlastsNeverCompleteTheBattleOnlyTheFallDoes) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    // Nine escort kills over two lives, and parts taken by rams, are no way to the end.
    for (int i = 0; i < 5; ++i)
        level->enemyKilled(level->enemiesCollection_squadron_2.back());
    level->killedEnemiesCount_squadron_1 = 4;
    EXPECT_FALSE(level->checkForStageComplete());
    level->isShieldActive = false;
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    for (int i = 0; i < 600 && !level->repeat; ++i)
        h().frames(1);
    EXPECT_TRUE(level->repeat) << "a rebuild, not the end of the lap";
    EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty());
    play(2.1);
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 9u) << "all nine escorts come back";
    EXPECT_EQ(level->killedEnemiesCount_squadron_2, 5) << "and the kills are kept";
    // The last life lost with the counters past nine is the game's end, not the lap's.
    ModelLocator::lives = 1;
    level->ship->isCollision = true;
    ModelLocator::lives = 0;
    level->isGameOver = true;
    level->onShipHit();
    play(5.0);
    EXPECT_TRUE(ModelLocator::isGameOver);
    EXPECT_NE(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
    EXPECT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
}

TEST_F(Level5Test, ABombBlastHitsAPartAsABulletDoes) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    if (!AssetModel::pool_getBombExplosion.built())
        AssetModel::initialize_BombExplosion(1);
    auto blast = AssetModel::pool_getBombExplosion.objects().front();
    auto s = segment(*level, 1, 12);
    auto c = column(*level, 12);
    const int kills = level->killedEnemiesCount_squadron_1;
    auto blastOn = [&](const PoolObject& target) {
        const engine::Point at = level->wrapperTop->globalToLocal(
            target.localToGlobal({target.objectWidth / 2.f, target.objectHeight / 2.f}));
        blast->showState("normal");
        blast->view->setVisible(true);
        blast->setX(at.x - units(5));
        blast->setY(at.y - units(5));
        level->wrapperTop->addChild(blast);
        level->checkBombArea(*blast);
        blast->freeze();
    };
    blastOn(*s);
    blastOn(*c);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, kills) << "no part counts as a kill";
    for (const auto& twin : twins(*level, 12)) {
        EXPECT_EQ(twin->hitCount, 1) << "both copies take the blast's hit";
        EXPECT_FALSE(twin->isCollision) << "and stay hittable";
    }
    EXPECT_EQ(level->savedState().segment(12), "1");
    EXPECT_EQ(c->currentState(), 6);
    EXPECT_EQ(level->savedState().column(12), "6");
    EXPECT_FALSE(c->isCollision);
    hit(*s);
    EXPECT_EQ(s->hitCount, 2) << "a bullet still hits it after the blast";
}

TEST_F(Level5Test, PickupsStillReachTheShipAfterTheFallSoTheLapEnds) {
    SharedObjectModel::set_magnetic(true);
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    auto s = segment(*level, 1, 0);
    hit(*s);
    hit(*s);
    hit(*level->body());
    ASSERT_TRUE(level->fortressDown());
    auto& ship = *level->ship;
    ship.setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
    ship.setY(level->shipSpawnPoint.y);
    level->coinsSpawner->spawn({units(100), units(600)}); // flies to the ship
    ASSERT_FALSE(level->coinsSpawner->collection.empty());
    for (int i = 0; i < 240; ++i)
        h().frames(1); // the ship stays on its line
    EXPECT_TRUE(level->coinsSpawner->collection.empty()) << "collected by contact after the fall";
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
    SharedObjectModel::set_magnetic(false);
}

TEST_F(Level5Test, TheColumnsComeDownOntoTheShipWhileTheBandStopsAboveItInReach) {
    auto level = battle();
    ASSERT_TRUE(level);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float floorY = level->descentFloor();
    const float shipTop = level->shipSpawnPoint.y;
    play(2.0 + 10.0);
    EXPECT_NEAR(level->fortressContainer()->y(), units(430) + H * 10.f / 170.f, units(4))
        << "one screen height in 170 s";
    // The ship stays on its line in the middle under its force field: a column that reaches it
    // rams it (and goes, with no life lost).
    auto& ship = *level->ship;
    auto onItsLine = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            ship.setX(level->shipSpawnPoint.x);
            ship.setY(shipTop);
            level->isShieldActive = true;
            h().frames(1);
        }
    };
    const double toFloor = 170.0 * (floorY - units(430)) / H;
    onItsLine(toFloor - 10.0 + 1.0);
    EXPECT_NEAR(level->fortressContainer()->y(), floorY, 0.5f);
    onItsLine(5.0);
    EXPECT_NEAR(level->fortressContainer()->y(), floorY, 0.5f) << "it stays on its floor";
    EXPECT_GE(level->killedEnemiesCount_squadron_1, 1) << "the columns came down onto the ship";
    EXPECT_FALSE(column(*level, 9)) << "the column over the ship rammed it";
    EXPECT_TRUE(column(*level, 1)) << "the columns beside it still hang there";
    // The band stopped above the ship: every segment is still there, its lower edge the gap
    // above the ship's top.
    for (int i = 0; i < FortressState::SEGMENTS; ++i)
        EXPECT_EQ(twins(*level, i).size(), 2u) << "segment " << i;
    const engine::Rect band = level->bandContainer()->getBounds(nullptr);
    EXPECT_NEAR(band.y + band.height, shipTop - units(neptune::Level5::FLOOR_GAP), 1.f);
    // Shots from the ship's nose break the band above it and then bring the body down.
    const float nose = ship.x() + ship.width() / 2.f;
    for (int shot = 0; shot < 120 && !level->fortressDown(); ++shot) {
        level->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, {nose, shipTop + units(50)});
        onItsLine(0.5);
    }
    EXPECT_TRUE(level->fortressDown()) << "the body stays within the ship's reach";
}

TEST_F(Level5Test, WithTheWholeBandShotAwayTheBodyIsOpenAndTheFortressCanStillFall) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    for (int i = 0; i < FortressState::SEGMENTS - 1; ++i)
        shootAway(*level, i);
    EXPECT_FALSE(level->checkFortressVulnerability()) << "one unhit segment left: closed";
    shootAway(*level, FortressState::SEGMENTS - 1);
    EXPECT_TRUE(level->checkFortressVulnerability()) << "no segment left: open";
    // A lost ship brings no segment back, and the body stays open.
    loseShip(*level);
    ASSERT_TRUE(level->repeat);
    for (int i = 0; i < 200 && !level->fortressContainer()->visible(); ++i)
        h().frames(1);
    ASSERT_TRUE(level->fortressContainer()->visible()) << "rebuilt";
    shipFarBelow();
    EXPECT_TRUE(level->checkFortressVulnerability());
    hit(*level->body());
    expectTheLapEnds(*level);
}

TEST_F(Level5Test, TheLastSegmentGoesRoundIntoTheWindowSoTheFortressCanStillFall) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    for (int i = 1; i < FortressState::SEGMENTS; ++i)
        shootAway(*level, i); // the leftmost is left
    play(7.5);                // the band's moves made before the hits are over
    // Within two rounds of the band a copy of it is seen again in the band's window.
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float bandWidth = units(65 * 18);
    const float left = (W - bandWidth) / 2.f, right = (W + bandWidth) / 2.f;
    std::shared_ptr<SpacefortressMagneticField> seen;
    for (int f = 0; f < 60 * 14 && !seen; ++f) {
        h().frames(1);
        if (f % 20 == 0)
            shipFarBelow();
        for (const auto& s : twins(*level, 0)) {
            const engine::Rect box = LevelHits::hitBox(*s);
            if (box.x >= left && box.x + box.width <= right)
                seen = s;
        }
    }
    ASSERT_TRUE(seen) << "the last segment never comes back into view";
    hit(*seen);
    hit(*seen);
    ASSERT_TRUE(level->checkFortressVulnerability());
    hit(*level->body());
    expectTheLapEnds(*level);
}

TEST_F(Level5Test, AnEscortFallsToItsSecondHitAndOneKillIsReportedOnce) {
    auto level = battle();
    ASSERT_TRUE(level);
    play(2.1);
    auto escort = level->enemiesCollection_squadron_2.front();
    const int before = ModelLocator::score;
    level->enemyKilled(escort);
    level->enemyKilled(escort); // a second report of the same kill
    EXPECT_EQ(ModelLocator::score - before, 50);
    EXPECT_EQ(level->killedEnemiesCount_squadron_2, 1);
    EXPECT_EQ(level->enemiesCollection_squadron_2.size(), 8u);
}

TEST_F(Level5Test, TheEscortsWaitAboveEnterDiagonallyPatrolInFixedLegsAndFallToTwoHits) {
    auto level = battle();
    ASSERT_TRUE(level);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& c = level->squadron_2_container;
    ASSERT_EQ(c->parent(), level->wrapperTop.get()) << "escorts fly over the fortress";
    for (const auto& escort : level->enemiesCollection_squadron_2)
        EXPECT_EQ(escort->view->numChildren(), 0) << "no look yet";
    EXPECT_NEAR(c->y(), -c->height(), 0.5f) << "waiting just above the screen";
    EXPECT_NEAR(c->x(), (W - c->width()) / 2.f, 0.5f);
    play(3.0 + 2.0 + 0.02);
    EXPECT_NEAR(c->y(), units(265), 1.f) << "the diagonal entry ends at 265";
    EXPECT_NEAR(c->x() + c->width(), W + units(300), units(10)) << "on the right border";
    for (const auto& escort : level->enemiesCollection_squadron_2)
        EXPECT_TRUE(escort->inSquadron) << "nobody leaves before second 6";
    play(1.0);
    int out = 0;
    for (const auto& escort : level->enemiesCollection_squadron_2)
        out += escort->inSquadron ? 0 : 1;
    EXPECT_GE(out, 1) << "the first separation at second 6";
    EXPECT_LE(out, 2) << "one escort a separation on the first lap";
    play(4.3 - 1.0 - 0.05);
    EXPECT_NEAR(c->x(), -units(300), units(10)) << "a 4.3-s leg to the left border";
    // Two hits bring an escort down for 50 points.
    std::shared_ptr<AEnemy> target;
    for (const auto& escort : level->enemiesCollection_squadron_2)
        if (escort->inSquadron && LevelHits::hitBox(*escort).x > 0.f &&
            LevelHits::hitBox(*escort).x < W - units(200))
            target = escort;
    ASSERT_TRUE(target) << "an escort on the screen";
    const int before = ModelLocator::score;
    hit(*target);
    EXPECT_EQ(level->killedEnemiesCount_squadron_2, 0) << "the first hit it survives";
    hit(*target);
    EXPECT_EQ(level->killedEnemiesCount_squadron_2, 1);
    EXPECT_EQ(ModelLocator::score - before, 50);
}

TEST_F(Level5Test, TheEscortsLegsEndOnTheBordersByTheContainersOwnXAndWidth) {
    auto level = battle();
    ASSERT_TRUE(level);
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    auto& c = level->squadron_2_container;
    // The bottom-left escort (row 4, column 0: the eighth in reading order) falls before the
    // legs begin, so the formation's left edge moves inside the container.
    auto corner = level->enemiesCollection_squadron_2[7];
    ASSERT_NEAR(corner->startPos.x, 0.f, 0.5f);
    ASSERT_GT(corner->startPos.y, 0.f);
    level->enemyKilled(corner);
    play(5.05); // its explosion over, the leftward leg under way
    ASSERT_GT(c->getBounds(c.get()).x, units(100));
    EXPECT_NEAR(level->legTarget(2, false), -units(300), 0.5f) << "leftward: x = the left border";
    EXPECT_NEAR(level->legTarget(2, true), W + units(300) - c->width(), 0.5f)
        << "rightward: x = the right border less the container's width";
    play(4.3 - 0.05 - 0.02);
    EXPECT_NEAR(c->x(), -units(300), units(10)) << "the 4.3-s leftward leg ends with x on the left border";
}

// The battle in play, damaged, falling and after the fall: every piece on the screen is drawn
// at its bounds.
TEST_F(Level5Test, Screenshots) {
    auto level = battle();
    ASSERT_TRUE(level);
    auto shoot = [&](const std::string& name, int atLeast = 1) {
        auto stage = PlayFieldLinks::stage();
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        stage->ship->setY(level->shipSpawnPoint.y);
        h().frames(1);
        expectDrawn(name, atLeast);
    };
    play(7.0);
    hit(*column(*level, 3));
    hit(*column(*level, 8));
    hit(*column(*level, 8));
    auto s = segment(*level, 1, 6);
    hit(*s);
    hit(*s);
    hit(*segment(*level, 1, 11));
    shoot("neptune-5-battle");
    hit(*level->body());
    play(0.3);
    shoot("neptune-5-fall");
    play(0.8);
    shoot("neptune-5-after-fall", 0);
}

} // namespace fortress_test
