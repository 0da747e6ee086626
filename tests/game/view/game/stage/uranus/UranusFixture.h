#pragma once
// Uranus pieces on the play-field harness: the Uranus art loaded into AssetModel_Uranus, a fresh
// run and, where a test asks for one, a level as the current stage.

#include "game/view/game/stage/PlanetFixture.h"
#include "support/SoundCount.h"
#include "support/playfield/KillLog.h"

#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior_2.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/uranus/Bomb.h"
#include "game/view/game/enemy/uranus/Warrior_1.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_3.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"

#include "engine/null/NullAudioBackend.h"

#include <string>
#include <utility>
#include <vector>

namespace uranus_test {

using planet_test::units;
using A = AssetModel_Uranus;

using UranusTest =
    planet_test::PlanetTest<A, &A::Warrior_1_Pool, &A::Warrior_2_Pool, &A::Warrior_3_Pool, &A::Warrior_4_Pool,
                            &A::Warrior_5_Pool, &A::Bomb_Pool, &A::Meteorite_Pool, &A::MeteoriteBlue_Pool,
                            &A::Bullet_Warrior_Pool, &A::Bullet_Warrior_2_Pool>;

using playfield::KillLog;

/// Uranus pieces flying in a `KillLog` level, the ship out of their way (aside and marked hit,
/// so that no ram or bullet rule takes it; tests of those rules clear the mark).
class UranusLevelTest : public UranusTest {
protected:
    void SetUp() override {
        UranusTest::SetUp();
        level = makeLevel<KillLog>();
        ASSERT_TRUE(level);
        shipAside();
        level->ship->isCollision = true;
    }

    /// Brings `enemy` into play at (x, y) in the level's enemy container and collection.
    template <class E> void launch(const std::shared_ptr<E>& enemy, float x, float y) {
        enemy->unfreezePoint = {x, y};
        enemy->unfreeze();
        level->squadron_1_container->addChild(enemy);
        level->enemiesCollection_squadron_1.push_back(enemy);
    }
    /// Whether `enemy` is in the level's collection.
    bool inCollection(const AEnemy* enemy) const {
        for (const auto& e : level->enemiesCollection_squadron_1)
            if (e.get() == enemy)
                return true;
        return false;
    }
    /// How often the sound `name` was played so far.
    int played(const std::string& name) { return support::timesPlayed(*h().engine().audioBackend(), name); }
    /// The enemy bullets of `kind` in play.
    int bulletsOf(const std::string& kind) const {
        int n = 0;
        for (const auto& b : level->bulletSpawner->collection)
            if (b->id == kind && !b->isFreeze)
                ++n;
        return n;
    }
    /// The look named `name` among `object`'s looks (null when it has none).
    static std::shared_ptr<engine::DisplayObject> lookOf(const PoolObject& object, const std::string& name) {
        for (const auto& v : object.views)
            if (v->name() == name)
                return v;
        return nullptr;
    }

    std::shared_ptr<KillLog> level;
};

} // namespace uranus_test
