// The kill of every planet's pooled enemy kinds: the kinds that play "enemy-destroy" play it once
// per kill, and the others (the egg-born birds, the bosses, Earth's winged enemy) play nothing of
// it. One table row per planet, over its whole kind table, so a kind added later is checked too.
#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/mars/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_2.h"
#include "game/view/game/enemy/saturn/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"

#include "engine/null/NullAudioBackend.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

// Ties a planet's asset model to the kinds expected to sound. There is no general definition of
// sounding(), so a planet added to the type list without its own set fails to link instead of
// passing unchecked.
template <class Model> struct Planet {
    using M = Model;
    static const std::set<std::string>& sounding();
};

// The names must match the kind strings of the planet's table exactly. A silent kind needs no
// entry, because a missing name counts as 0 expected plays.
template <> const std::set<std::string>& Planet<AssetModel_Earth>::sounding() {
    static const std::set<std::string> s{"Warrior_1", "Warrior_2", "Meteorite"};
    return s;
}
template <> const std::set<std::string>& Planet<AssetModel_Mars>::sounding() {
    static const std::set<std::string> s{"Warrior_1", "Warrior_2", "Meteorite"};
    return s;
}
template <> const std::set<std::string>& Planet<AssetModel_Jupiter>::sounding() {
    static const std::set<std::string> s{"Warrior_1", "Warrior_2", "Meteorite"};
    return s;
}
template <> const std::set<std::string>& Planet<AssetModel_Saturn>::sounding() {
    static const std::set<std::string> s{"Warrior_1", "Warrior_2", "Warrior_3", "Warrior_4", "Meteorite"};
    return s;
}
// The longest set: the bomb and both meteorites sound as well as the five warriors.
template <> const std::set<std::string>& Planet<AssetModel_Uranus>::sounding() {
    static const std::set<std::string> s{"Warrior_1", "Warrior_2", "Warrior_3", "Warrior_4",
                                         "Warrior_5", "Bomb",      "Meteorite", "MeteoriteBlue"};
    return s;
}
// Warrior_1 is absent here, unlike on the other planets, so its kill is expected to be silent if
// the table holds it.
template <> const std::set<std::string>& Planet<AssetModel_Neptune>::sounding() {
    static const std::set<std::string> s{"Warrior_2", "Warrior_3", "Warrior_4"};
    return s;
}

// The planet's model and its Warrior_2 pool are passed to the shared fixture as template
// arguments. Because that base depends on P, inherited members have to be reached through this->.
template <class P> class DestroySound : public planet_test::PlanetTest<typename P::M, &P::M::Warrior_2_Pool> {
protected:
    // Counts every play so far of the sound whose file name, without folder and extension, equals
    // the given name. The total only grows, so callers compare two readings.
    int played(const std::string& name) {
        // If the engine runs on another backend the cast gives null and the result is -1, which
        // the test tells apart from a true count of zero.
        auto audio = std::dynamic_pointer_cast<engine::NullAudioBackend>(this->h().engine().audioBackend());
        if (!audio)
            return -1;
        return static_cast<int>(
            std::count_if(audio->plays().begin(), audio->plays().end(),
                          [&](const auto& p) { return audio->fileOf(p.sound).stem().string() == name; }));
    }
};

using Planets =
    ::testing::Types<Planet<AssetModel_Earth>, Planet<AssetModel_Mars>, Planet<AssetModel_Jupiter>,
                     Planet<AssetModel_Saturn>, Planet<AssetModel_Uranus>, Planet<AssetModel_Neptune>>;
// Runs the test below once per planet; the suite has to be declared before its first TYPED_TEST.
TYPED_TEST_SUITE(DestroySound, Planets);

TYPED_TEST(DestroySound, EachKindsKillPlaysItsDestroySoundOnceOrNotAtAll) {
    using Model = typename TypeParam::M;
    auto level = this->testLevel();
    int enemies = 0;
    for (const PlanetKind& kind : Model::kinds()) {
        // Bullets share the table with the enemies and are recognised by a non-empty bulletKind;
        // they have no kill to check.
        if (!kind.bulletKind.empty())
            continue;
        SCOPED_TRACE(kind.kind);
        ++enemies;
        // Builds the pool for this kind with one object, which next() then hands out.
        Model::build(kind.kind, 1);
        // The cast is unchecked, so it relies on every kind without a bulletKind being an AEnemy.
        auto enemy = std::static_pointer_cast<AEnemy>(kind.next());
        // The position is set before unfreeze() so that the enemy wakes at that point.
        enemy->unfreezePoint = {planet_test::units(300), planet_test::units(300)};
        enemy->unfreeze();
        level->addChild(enemy);
        // Kills of earlier kinds are already in the total, so only the difference around destroy()
        // belongs to this one.
        const int before = this->played("enemy-destroy");
        ASSERT_GE(before, 0) << "the harness plays into the null audio backend";
        enemy->destroy();
        // count() on a set gives 1 or 0, which is exactly the number of plays expected: a sounding
        // kind that plays twice fails just like a silent one that plays once.
        EXPECT_EQ(this->played("enemy-destroy") - before, TypeParam::sounding().count(kind.kind));
        this->h().seconds(2.0); // the explosion plays out
    }
    // Without this, an empty table, or one holding only bullets, would pass with nothing checked.
    EXPECT_GT(enemies, 0);
}

} // namespace
