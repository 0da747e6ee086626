// A picture of every Uranus enemy and bullet in play: the divers' looks, the third diver's hit
// flash, both phoenix-path warriors, the bomb and its blast, both rocks and both bullets, each
// drawn at its bounds and nothing of it beside them.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "support/Pictures.h"

using namespace uranus_test;

namespace {
class UranusPicture : public UranusLevelTest {};
} // namespace

// Everything is placed by hand, run for a few frames and read back from one picture. No frame runs
// between taking the picture and the checks, so each object's bounds still match what was drawn.
TEST_F(UranusPicture, EveryEnemyAndBullet) {
    // The pools cover what is taken below: two of Warrior_1 and of the bomb, one of each other
    // enemy. The bullet pools hold two each for a single shot.
    A::initialize_Warrior_1_Pool(2);
    A::initialize_Warrior_2_Pool(1);
    A::initialize_Warrior_3_Pool(1);
    A::initialize_Warrior_4_Pool(1);
    A::initialize_Warrior_5_Pool(1);
    A::initialize_Bomb_Pool(2);
    A::initialize_Meteorite_Pool(1);
    A::initialize_MeteoriteBlue_Pool(1);
    A::initialize_Bullet_Warrior_Pool(2);
    A::initialize_Bullet_Warrior_2_Pool(2);
    std::vector<std::shared_ptr<PoolObject>> placed;
    // The point is set before unfreeze(), and showState() comes last so that the named look is the
    // last one set. `placed` keeps each object for the checks.
    auto place = [&](const std::shared_ptr<PoolObject>& o, float x, float y, const char* look) {
        o->unfreezePoint = {units(x), units(y)};
        o->unfreeze();
        o->showState(look);
        level->squadron_1_container->addChild(o);
        placed.push_back(o);
    };
    place(A::get_Warrior_1(), 60, 150, "straight");
    place(A::get_Warrior_1(), 360, 150, "left");
    place(A::get_Warrior_2(), 700, 180, "straight");
    auto w3 = A::get_Warrior_3();
    place(w3, 1000, 150, "patrol");
    w3->isCollision = true;
    w3->onHit();
    place(A::get_Warrior_4(), 1400, 200, "down");
    place(A::get_Warrior_5(), 80, 600, "left-down");
    place(A::get_Bomb(), 500, 650, "attack");
    place(A::get_Bomb(), 1150, 750, "attack-explosion");
    // The rock goes in as "invisible" and is then shown through the pool's `current`, which has to
    // be the rock just taken.
    place(A::get_Meteorite(), 100, 1150, "invisible");
    A::Meteorite_Pool.current->showState("patrol");
    place(A::get_MeteoriteBlue(), 450, 1150, "invisible");
    A::MeteoriteBlue_Pool.current->showState("patrol");
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_URANUS, {units(1200), units(1900)});
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_2_URANUS, {units(1400), units(1900)});
    h().frames(4);
    const engine::PixelImage picture = h().picture();
    playfield::Harness::savePicture(picture, "uranus-enemies");
    const std::uint32_t bg = h().background();
    for (const auto& o : placed) {
        SCOPED_TRACE(o->state);
        EXPECT_TRUE(support::drawnAlone(picture, *o, bg, 3.f, 0.1));
    }
    // Stops here unless both shots are in the collection; an empty one would let the loop below
    // pass without checking a thing.
    ASSERT_EQ(level->bulletSpawner->collection.size(), 2u);
    for (const auto& b : level->bulletSpawner->collection)
        EXPECT_TRUE(support::drawnAlone(picture, *b, bg, 3.f, 0.2));
}
