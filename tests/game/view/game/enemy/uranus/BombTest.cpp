// The Uranus bomb: its size, hit box and blast look; the fall to the height the ship had at its
// launch; the detonation with its sound and its blast test on the ship, which goes by the
// enemy-bullet rule (force field, armour, then a life); the blast's end that parks the bomb
// without a kill; and the centre-hit test during the fall and during the blast.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "engine/display/Quad.h"

using namespace uranus_test;

namespace {

class UranusBomb : public UranusLevelTest {
protected:
    /// A bomb launched above the screen at stage x `x`, in the enemy container only (out of the
    /// ram rule's collection, so only its blast can reach the ship).
    std::shared_ptr<Bomb> drop(float x) {
        auto b = A::get_Bomb();
        const float local = level->squadron_1_container->globalToLocal({x, 0.f}).x;
        b->unfreezePoint = {local, -b->objectHeight};
        b->unfreeze();
        level->squadron_1_container->addChild(b);
        b->attack1_start();
        return b;
    }
    /// Steps until the bomb detonates (at most 6 s); answers the seconds taken.
    double untilDetonation(const Bomb& b) {
        int n = 0;
        while (b.state != "attack-explosion" && n < 360) {
            h().frames(1);
            ++n;
        }
        return n / 60.0;
    }
};

struct BlastCase {
    const char* name;
    float dx;    // the bomb's corner right of the ship's, in pixels
    int lives;   // before
    bool shield; // force field raised
    bool armour; // armour worn
    bool hitBefore;
    int livesAfter;
    bool exploded; // the ship blown up and parked
    bool gameOver;
    bool armourAfter;
};

} // namespace

TEST_F(UranusBomb, ItIs200UnitsWideHitAllOverAndItsBlastIsThreeWidthsHighOnItsCentre) {
    A::initialize_Bomb_Pool(2);
    auto b = A::get_Bomb();
    EXPECT_NEAR(b->objectWidth, units(200), 0.5f);
    EXPECT_DOUBLE_EQ(b->dropRate, 0.15);
    ASSERT_TRUE(b->quadBounds);
    EXPECT_FLOAT_EQ(b->quadBounds->x(), 0.f);
    EXPECT_FLOAT_EQ(b->quadBounds->y(), 0.f);
    EXPECT_NEAR(b->quadBounds->width(), b->objectWidth, 0.5f);
    EXPECT_NEAR(b->quadBounds->height(), b->objectHeight, 0.5f);
    for (const char* look : {"attack", "patrol", "explosion", "attack-explosion"})
        EXPECT_TRUE(lookOf(*b, look)) << look;
    EXPECT_NEAR(lookOf(*b, "attack")->height(), b->objectHeight, 0.5f);
    auto blast = lookOf(*b, "attack-explosion");
    EXPECT_NEAR(blast->height(), 3.f * b->objectWidth, 0.5f);
    EXPECT_NEAR(blast->x() + blast->width() / 2.f, b->objectWidth / 2.f, 0.5f);
    EXPECT_NEAR(blast->y() + blast->height() / 2.f, b->objectHeight / 2.f, 0.5f);
    auto explosion = lookOf(*b, "explosion");
    EXPECT_NEAR(explosion->height(), units(130), 0.5f);
    EXPECT_FLOAT_EQ(explosion->x(), 0.f);
    EXPECT_FLOAT_EQ(explosion->y(), 0.f);
}

TEST_F(UranusBomb, ItFallsToTheShipsHeightAtLaunchAndDetonatesThereWhereverTheShipWent) {
    A::initialize_Bomb_Pool(10);
    auto& ship = *level->ship;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ship.setX(units(1200));
        const float launchY = units(1500 + 50 * i);
        ship.setY(launchY);
        const int blasts = played("ship-explosion");
        auto b = drop(units(300));
        EXPECT_EQ(b->state, "attack");
        ship.setY(units(600)); // the bomb does not follow
        const double fall = untilDetonation(*b);
        EXPECT_GE(fall, 3.2 - 1e-9);
        EXPECT_LE(fall, 4.8 + 1.0 / 60.0);
        EXPECT_NEAR(b->localToGlobal({0.f, 0.f}).y, launchY, 0.5f) << "at the ship's height";
        EXPECT_NEAR(b->localToGlobal({0.f, 0.f}).x, units(300), 0.01f);
        EXPECT_EQ(played("ship-explosion"), blasts + 1) << "every detonation sounds";
        EXPECT_EQ(ModelLocator::lives, 3) << "far from the ship";
        h().seconds(1.0);
        EXPECT_TRUE(b->isFreeze) << "parked when the blast ends";
    }
    EXPECT_TRUE(level->kills.empty()) << "a detonation is no kill";
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);
    EXPECT_EQ(ModelLocator::killedEnemiesCount, 0);
    EXPECT_EQ(ModelLocator::score, 0);
}

TEST_F(UranusBomb, ABlastWithin100PixelsHitsTheShipByTheEnemyBulletRule) {
    const BlastCase cases[] = {
        {"a life", 99.f, 3, false, false, false, 2, true, false, false},
        {"the last life", 99.f, 1, false, false, false, 0, true, true, false},
        {"just outside", 101.f, 3, false, false, false, 3, false, false, false},
        {"left of the ship", -99.f, 3, false, false, false, 2, true, false, false},
        {"force field", 10.f, 3, true, false, false, 3, false, false, false},
        {"force field over armour", 10.f, 3, true, true, false, 3, false, false, true},
        {"armour", 10.f, 3, false, true, false, 3, false, false, false},
        {"already hit", 10.f, 3, false, false, true, 3, false, false, false},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.name);
        level = makeLevel<KillLog>();
        ASSERT_TRUE(level);
        A::initialize_Bomb_Pool(1);
        ModelLocator::lives = c.lives;
        ModelLocator::isArmor = c.armour;
        level->isShieldActive = c.shield;
        auto& ship = *level->ship;
        ship.isCollision = c.hitBefore;
        ship.setX(units(800));
        ship.setY(units(1600));
        auto b = drop(units(800) + c.dx);
        untilDetonation(*b);
        ASSERT_EQ(b->state, "attack-explosion");
        EXPECT_EQ(ModelLocator::lives, c.livesAfter);
        EXPECT_EQ(ship.isFreeze && !level->doCollisions, c.exploded);
        EXPECT_EQ(level->isGameOver, c.gameOver);
        EXPECT_EQ(ModelLocator::isArmor, c.armourAfter);
        ModelLocator::isArmor = false;
        ModelLocator::lives = 3;
    }
}

TEST_F(UranusBomb, AShotInItsFallGoesByTheCentreBandAndItNeverDetonates) {
    A::initialize_Bomb_Pool(3);
    const int sounds = played("bonus-hit-bird");
    auto b = A::get_Bomb();
    launch(b, units(300), -b->objectHeight);
    level->ship->setY(units(1600));
    b->attack1_start();
    h().seconds(1.0);
    const float c = b->objectWidth / 2.f;
    for (float dx : {c - units(20), c + units(20)}) {
        auto bullet = shootAt(*b, dx);
        b->checkHit(*bullet);
        ASSERT_FALSE(level->kills.empty());
        EXPECT_TRUE(level->kills.back().bonus) << "both ends of the band are a centre hit";
    }
    auto bullet = shootAt(*b, c - units(21));
    b->checkHit(*bullet);
    EXPECT_FALSE(level->kills.back().bonus);
    EXPECT_EQ(played("bonus-hit-bird") - sounds, 2);
    const int blasts = played("ship-explosion");
    b->destroy(); // the level's normal kill
    EXPECT_EQ(b->state, "explosion");
    h().seconds(5.0);
    EXPECT_TRUE(b->isFreeze);
    EXPECT_FALSE(inCollection(b.get()));
    EXPECT_EQ(played("ship-explosion"), blasts) << "a bomb shot down never detonates";
}

TEST_F(UranusBomb, ADetonatedBombStaysHittableWithTheBandOnItsBlastsWidth) {
    A::initialize_Bomb_Pool(1);
    auto b = A::get_Bomb();
    launch(b, units(300), -b->objectHeight);
    level->ship->setY(units(1400));
    b->attack1_start();
    untilDetonation(*b);
    ASSERT_EQ(b->state, "attack-explosion");
    EXPECT_FALSE(b->isFreeze);
    const float half = b->width() / 2.f;
    EXPECT_GT(half, b->objectWidth) << "the bomb now holds its blast";
    auto bullet = shootAt(*b, half);
    b->checkHit(*bullet);
    ASSERT_EQ(level->kills.size(), 1u);
    EXPECT_TRUE(level->kills.back().bonus);
    bullet = shootAt(*b, b->objectWidth / 2.f);
    b->checkHit(*bullet);
    EXPECT_FALSE(level->kills.back().bonus);
}
