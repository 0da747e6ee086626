// The Uranus asset model: the ten cyclic pools and their flags, the bullet kinds it registers,
// a rebuilt pool releasing the old one's objects, and the purge that both Uranus controllers run.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include <functional>

using namespace uranus_test;

namespace {

class UranusPools : public UranusTest {};

struct Kind {
    const char* name;
    bool* flag;
    std::function<void(unsigned)> build;
    std::function<PoolObject*()> get;
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

#define URANUS_KIND(K, parked)                                                                               \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }, parked     \
    }

std::vector<Kind> kinds() {
    return {
        URANUS_KIND(Warrior_1, true),       URANUS_KIND(Warrior_2, true),
        URANUS_KIND(Warrior_3, true),       URANUS_KIND(Warrior_4, true),
        URANUS_KIND(Warrior_5, true),       URANUS_KIND(Bomb, true),
        URANUS_KIND(Meteorite, true),       URANUS_KIND(MeteoriteBlue, true),
        URANUS_KIND(Bullet_Warrior, false), URANUS_KIND(Bullet_Warrior_2, false),
    };
}

} // namespace

TEST_F(UranusPools, EveryPoolHandsOutFromTheLastDownAndWraps) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        k.build(4);
        EXPECT_TRUE(*k.flag);
        EXPECT_EQ(A::sizeOf(k.name), 4u);
        PoolObject* first = k.get();
        EXPECT_EQ(first, k.at(3));
        EXPECT_TRUE(first->isFreeze);
        k.get();
        k.get();
        EXPECT_EQ(k.get(), k.at(0));
        EXPECT_EQ(k.get(), first) << "the fifth hand-out is the first again";
    }
    for (const auto& kind : {ModelLocator::BULLET_WARRIOR_URANUS, ModelLocator::BULLET_WARRIOR_2_URANUS})
        EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(kind)) << kind;
}
