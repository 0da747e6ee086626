// Every planet's falling rock judges its centre band alike: a bullet whose left edge lies
// exactly 20 units either side of the picture's centre line is a bonus kill, 21 units a normal
// one, wherever the rock stands on the screen (the coordinate round trip must not move the
// band's ends); and the state dump names each planet's rock by its planet's kind.
#include "game/view/game/stage/PlanetFixture.h"

#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/enemy/PlanetMeteorite.h"

#include "engine/debug/TreeDump.h"
#include "engine/display/Stage.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using planet_test::units;
using playfield::KillLog;

/// One planet's rock: its asset model, its pool and how a rock is taken from it; each kind adds
/// `DUMP`, the class the state dump names it by.
template <class Model, auto* Pool, class Rock, void (*Build)(unsigned int), std::shared_ptr<Rock> (*Get)(),
          bool* Built>
struct RockKind {
    using Fixture = planet_test::PlanetTest<Model, Pool>;
    static std::shared_ptr<Rock> get() {
        if (!*Built)
            Build(4);
        return Get();
    }
};

struct Earth : RockKind<AssetModel_Earth, &AssetModel_Earth::Meteorite_Pool, PlanetMeteorite,
                        &AssetModel_Earth::initialize_Meteorite_Pool, &AssetModel_Earth::get_Meteorite,
                        &AssetModel_Earth::IS_Meteorite> {
    static constexpr const char* DUMP = "earth::Meteorite";
};
struct Mars : RockKind<AssetModel_Mars, &AssetModel_Mars::Meteorite_Pool, PlanetMeteorite,
                       &AssetModel_Mars::initialize_Meteorite_Pool, &AssetModel_Mars::get_Meteorite,
                       &AssetModel_Mars::IS_Meteorite> {
    static constexpr const char* DUMP = "mars::Meteorite";
};
struct Jupiter : RockKind<AssetModel_Jupiter, &AssetModel_Jupiter::Meteorite_Pool, PlanetMeteorite,
                          &AssetModel_Jupiter::initialize_Meteorite_Pool, &AssetModel_Jupiter::get_Meteorite,
                          &AssetModel_Jupiter::IS_Meteorite> {
    static constexpr const char* DUMP = "jupiter::Meteorite";
};
struct Saturn : RockKind<AssetModel_Saturn, &AssetModel_Saturn::Meteorite_Pool, PlanetMeteorite,
                         &AssetModel_Saturn::initialize_Meteorite_Pool, &AssetModel_Saturn::get_Meteorite,
                         &AssetModel_Saturn::IS_Meteorite> {
    static constexpr const char* DUMP = "saturn::Meteorite";
};
struct Uranus : RockKind<AssetModel_Uranus, &AssetModel_Uranus::Meteorite_Pool, PlanetMeteorite,
                         &AssetModel_Uranus::initialize_Meteorite_Pool, &AssetModel_Uranus::get_Meteorite,
                         &AssetModel_Uranus::IS_Meteorite> {
    static constexpr const char* DUMP = "uranus::Meteorite";
};
struct UranusBlue : RockKind<AssetModel_Uranus, &AssetModel_Uranus::MeteoriteBlue_Pool, PlanetMeteorite,
                             &AssetModel_Uranus::initialize_MeteoriteBlue_Pool,
                             &AssetModel_Uranus::get_MeteoriteBlue, &AssetModel_Uranus::IS_MeteoriteBlue> {
    static constexpr const char* DUMP = "MeteoriteBlue";
};

template <class Kind> class CentreBand : public Kind::Fixture {};
template <class Kind> class RockDump : public Kind::Fixture {};

using Kinds = ::testing::Types<Earth, Mars, Jupiter, Saturn, Uranus, UranusBlue>;
TYPED_TEST_SUITE(CentreBand, Kinds);
TYPED_TEST_SUITE(RockDump, Kinds);

} // namespace

TYPED_TEST(CentreBand, BothEndsOfTheTwentyUnitBandAreBonusKillsWhereverTheRockStands) {
    auto log = this->template makeLevel<KillLog>();
    ASSERT_TRUE(log);
    this->shipAside();
    log->isShieldActive = true;
    struct Shot {
        float fromCentre; ///< units, the bullet's left edge from the centre line
        bool bonus;
    };
    const Shot shots[] = {{0.f, true}, {20.f, true}, {-20.f, true}, {21.f, false}, {-21.f, false}};
    // Rock positions in units: whole, halves and odd fractions of a pixel, left and right.
    const float places[] = {0.f, 37.3f, 100.f, 212.7f, 333.3f, 400.f, 517.9f, 640.1f, 777.7f, 901.f, 1234.5f};
    int judged = 0;
    for (const float place : places) {
        for (const float y : {-50.f, 300.f, 1111.1f}) {
            auto rock = TypeParam::get();
            rock->unfreezePoint = {units(place), units(y)};
            rock->unfreeze();
            rock->showState("patrol");
            log->wrapperMiddle->addChild(rock);
            for (const Shot& s : shots) {
                SCOPED_TRACE("rock at " + std::to_string(place) + ", " + std::to_string(y) + ", shot " +
                             std::to_string(s.fromCentre) + " units from its centre line");
                PoolObject probe;
                auto shared = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
                log->wrapperMiddle->addChild(shared);
                probe.setX(rock->x() + rock->objectWidth / 2.f + units(s.fromCentre));
                probe.setY(rock->y());
                log->kills.clear();
                rock->checkHit(probe);
                probe.removeFromParent();
                ASSERT_EQ(log->kills.size(), 1u);
                EXPECT_EQ(log->kills[0].bonus, s.bonus);
                ++judged;
            }
            rock->freeze();
        }
    }
    EXPECT_EQ(judged, 11 * 3 * 5);
}

// The rocks are one class on each planet's row; the state dumps name each by its planet's kind,
// as they did when every planet had a class of its own.
TYPED_TEST(RockDump, TheStateDumpNamesTheRockByItsPlanetsKind) {
    auto rock = TypeParam::get();
    rock->unfreeze();
    rock->showState("patrol");
    auto stage = std::make_shared<engine::Stage>(540.f, 960.f);
    stage->addChild(rock);
    const nlohmann::json dump = engine::TreeDump::dump(*stage, 0);
    rock->removeFromParent();
    rock->freeze();
    std::vector<std::string> rocks;
    for (const nlohmann::json& o : dump["objects"])
        if (o["depth"] == 1)
            rocks.push_back(o["class"]);
    EXPECT_EQ(rocks, std::vector<std::string>{TypeParam::DUMP});
}
