// A picture of the Neptune enemies on the play field: the bird in its hatching looks, with a
// wing off and diving, both phoenix-path warriors and the three-hit warrior in several looks, one
// of them flashing, and falling bullets; each drawn at its bounds and nothing of it beside them.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "support/Pictures.h"

#include "platform/Random.h"

using namespace neptune_test;

namespace {
class NeptunePicture : public NeptuneTest {};
} // namespace

TEST_F(NeptunePicture, Enemies) {
    auto level = testLevel();
    level->isShieldActive = true;
    shipAside();
    A::initialize_Warrior_1_Pool(5);
    A::initialize_Warrior_2_Pool(4);
    A::initialize_Warrior_3_Pool(4);
    A::initialize_Warrior_4_Pool(4);
    A::initialize_Bullet_Warrior_Pool(10);
    std::vector<std::shared_ptr<PoolObject>> placed;
    auto place = [&](const std::shared_ptr<PoolObject>& o, float x, float y, const char* shown) {
        o->unfreezePoint = {units(x), units(y)};
        o->unfreeze();
        level->squadron_1_container->addChild(o);
        o->showState(shown);
        placed.push_back(o);
    };
    struct Bird {
        const char* shown;
        float x, y;
    };
    for (const Bird& bird : {Bird{"egg", 100, 150}, Bird{"born", 600, 150}, Bird{"patrol-normal", 1150, 150},
                             Bird{"patrol-down", 100, 450}}) {
        auto b = A::get_Warrior_1();
        place(b, bird.x, bird.y, bird.shown);
        b->changeHitArea();
    }
    auto winged = A::get_Warrior_1();
    place(winged, 800, 450, "patrol-normal");
    winged->changeHitArea();
    // Its left wing shot off.
    for (unsigned s = 1;; ++s) {
        platform::Random::game().seed(s);
        if (platform::Random::game().boolean(0.95)) {
            platform::Random::game().seed(s);
            break;
        }
    }
    PoolObject probe;
    auto shot = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
    level->wrapperMiddle->addChild(shot);
    const engine::Point at = winged->localToGlobal({units(40), 0.f});
    probe.setX(at.x);
    probe.setY(at.y);
    winged->isCollision = true;
    winged->checkHit(probe);
    probe.removeFromParent();
    float x = 40;
    for (const char* shown : {"patrol-right", "rotation-swoop", "boost-down", "fly-left"}) {
        place(A::get_Warrior_2(), x, 800, shown);
        place(A::get_Warrior_3(), x, 1050, shown);
        place(A::get_Warrior_4(), x, 1300, shown);
        x += 400;
    }
    auto flashing = A::get_Warrior_4();
    flashing->isCollision = true;
    flashing->onHit();
    for (float bx : {300.f, 700.f, 1100.f})
        level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_NEPTUNE, {units(bx), units(1600)});
    h().frames(2);
    const engine::PixelImage picture = h().picture();
    playfield::Harness::savePicture(picture, "neptune-enemies");
    const std::uint32_t bg = h().background();
    // The birds stand apart; the warriors' looks may have shot beside them.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i]->state);
        if (i < 5) {
            EXPECT_TRUE(support::drawnAlone(picture, *placed[i], bg, 3.f, 0.1));
        } else {
            EXPECT_TRUE(support::drawnAt(picture, *placed[i], bg, 0.1));
        }
    }
    ASSERT_GE(level->bulletSpawner->collection.size(), 3u);
    for (const auto& b : level->bulletSpawner->collection)
        EXPECT_TRUE(support::drawnAt(picture, *b, bg, 0.2));
}
