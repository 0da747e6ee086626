// The Jupiter meteorite: its look, box and 3 to 4 s fall that leaves the collection uncounted,
// and its centre band.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

#include <algorithm>

using namespace jupiter_test;

namespace {

using planet_test::KillLog;

class JupiterRocks : public JupiterTest {};

} // namespace

// Plays the fall on a plain test level, then moves to a logging stage to read the bonus flag of
// single hits.
TEST_F(JupiterRocks, TheMeteoriteFallsAndJudgesTheCentreBand) {
    auto level = testLevel();
    level->isShieldActive = true;
    // One rock for the fall and six for the hit cases fit into eight, so no case depends on
    // getting the same rock again.
    AssetModel_Jupiter::initialize_Meteorite_Pool(8);
    auto m = AssetModel_Jupiter::get_Meteorite();
    EXPECT_FLOAT_EQ(m->objectWidth, units(148));
    const auto tex = AssetModel_Jupiter::AM->getTexture("meteorite-1");
    EXPECT_NEAR(m->objectHeight, units(148) * tex->height() / tex->width(), 0.05f);
    EXPECT_NEAR(m->quadBounds->width(), m->objectWidth, 0.01f) << "the whole picture";
    EXPECT_NEAR(m->quadBounds->height(), m->objectHeight, 0.01f);
    EXPECT_DOUBLE_EQ(m->dropRate, 0.15);
    EXPECT_NEAR(m->views[1]->height(), units(130), 0.01f);
    EXPECT_NEAR(m->views[1]->x(), 0.f, 0.01f) << "the explosion stands at the top-left corner";
    m->unfreezePoint = {units(400), -m->objectHeight};
    m->unfreeze();
    m->showState("patrol");
    level->wrapperMiddle->addChild(m);
    // Entered by hand, so that its removal at the end of the fall can be seen.
    level->enemiesCollection_squadron_1.push_back(m);
    // The two waits frame the random fall time: still in play at 2.95 s, parked by 4.05 s.
    h().seconds(2.95);
    EXPECT_FALSE(m->isFreeze);
    h().seconds(1.1);
    EXPECT_TRUE(m->isFreeze);
    const auto& c1 = level->enemiesCollection_squadron_1;
    EXPECT_EQ(std::count(c1.begin(), c1.end(), m), 0);
    EXPECT_EQ(level->killedEnemiesCount_squadron_1, 0);

    h().endLevel();
    auto log = AStage::create<KillLog>();
    ASSERT_TRUE(log);
    PlayFieldLinks::setStage(log);
    std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(log, 0);
    for (float d : {0.f, 20.f, -20.f, 21.f, -21.f, 60.f}) {
        SCOPED_TRACE(d);
        auto rock = AssetModel_Jupiter::get_Meteorite();
        rock->unfreezePoint = {units(400), units(300)};
        rock->unfreeze();
        rock->showState("patrol");
        log->wrapperMiddle->addChild(rock);
        PoolObject probe;
        // The probe lives on the stack, so the shared pointer must not delete it. It has to leave
        // its parent before the loop body ends, or the container would keep a dangling pointer.
        auto shared = std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {});
        log->wrapperMiddle->addChild(shared);
        probe.setX(rock->x() + rock->objectWidth / 2.f + units(d));
        log->kills.clear();
        rock->checkHit(probe);
        probe.removeFromParent();
        ASSERT_EQ(log->kills.size(), 1u);
        // The band is measured from the rock's centre to the probe's left edge, with 20 included
        // and 21 outside.
        EXPECT_EQ(log->kills[0], std::abs(d) <= 20.f);
        rock->freeze();
    }
}
