// The Saturn meteorite: its size and hit box, the centre band of its bonus kill (both ends
// included) and the fall that parks it and takes it out of the level's collection.
#include "game/view/game/stage/saturn/SaturnFixture.h"
#include "support/playfield/KillLog.h"

#include "engine/display/Quad.h"

using namespace saturn_test;

namespace {

using playfield::KillLog;

class SaturnMeteorite : public SaturnTest {
protected:
    void SetUp() override {
        SaturnTest::SetUp();
        log = killLog();
        ASSERT_TRUE(log);
    }
    std::shared_ptr<KillLog> log;
};

} // namespace

TEST_F(SaturnMeteorite, ItIs100UnitsWideAndPaysABonusOnItsCentreLine) {
    A::initialize_Meteorite_Pool(2);
    auto m = A::get_Meteorite();
    EXPECT_NEAR(m->objectWidth, units(100), 0.5f);
    EXPECT_DOUBLE_EQ(m->dropRate, 0.15);
    m->unfreezePoint = {units(400), units(100)};
    m->unfreeze();
    m->showState("patrol");
    log->wrapperMiddle->addChild(m);
    log->enemiesCollection_squadron_1.push_back(m);
    EXPECT_NEAR(m->quadBounds->width(), m->objectWidth, 0.5f);
    EXPECT_NEAR(m->quadBounds->height(), m->objectHeight, 0.5f);
    const float c = m->objectWidth / 2.f;
    for (float dx : {c - units(20), c + units(20)}) {
        auto bullet = shootAt(*m, dx);
        m->checkHit(*bullet);
        ASSERT_FALSE(log->kills.empty());
        EXPECT_TRUE(log->kills.back().bonus) << "both ends of the band are a centre hit";
    }
    auto bullet = shootAt(*m, c + units(21));
    m->checkHit(*bullet);
    EXPECT_FALSE(log->kills.back().bonus);
    // A fall ends below the screen and takes the rock out of the collection.
    auto falling = A::get_Meteorite();
    falling->unfreezePoint = {units(100), -falling->objectHeight}; // clear of the ship
    falling->unfreeze();
    falling->showState("patrol");
    log->wrapperMiddle->addChild(falling);
    log->enemiesCollection_squadron_1 = {falling};
    h().seconds(3.0);
    EXPECT_FALSE(falling->isFreeze);
    h().seconds(1.1);
    EXPECT_TRUE(falling->isFreeze);
    EXPECT_TRUE(log->enemiesCollection_squadron_1.empty());
}
