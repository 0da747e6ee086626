#pragma once
// The space-fortress battle on the play-field harness: the Neptune art loaded, a fresh run, and
// the fortress level as the current stage, with helpers to shoot its pieces and find them.

#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/enemy/neptune/ShieldColumn.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/neptune/FortressState.h"
#include "game/view/game/stage/neptune/Level5.h"

#include <memory>
#include <string>

namespace fortress_test {

using planet_test::units;

class FortressTest : public neptune_test::NeptuneTest {
protected:
    void SetUp() override {
        neptune_test::NeptuneTest::SetUp();
        // The end of Neptune is saved: each test starts before the first one.
        SharedObjectModel::set_chest_awarded_from_complete_neptune(false);
        SharedObjectModel::setArtifact_3_reveal(false);
        SharedObjectModel::set_magnetic(false);
    }

    /// The battle, started, with the ship out of every path.
    std::shared_ptr<neptune::Level5> battle() {
        auto level = makeLevel<neptune::Level5>();
        if (level)
            shipFarBelow();
        return level;
    }

    /// The ship far below every dive and shot, under its force field: the tests are about the
    /// fortress (a test that loses a ship does it on purpose).
    static void shipFarBelow() {
        auto stage = PlayFieldLinks::stage();
        if (!stage || !stage->ship || stage->ship->isFreeze)
            return;
        stage->ship->setX(static_cast<float>(ModelLocator::landscapeWidth) / 2.f);
        stage->ship->setY(static_cast<float>(ModelLocator::landscapeHeight) + units(3000));
        stage->isShieldActive = true;
    }

    /// Steps `s` seconds, keeping the ship out of the way.
    void play(double s) {
        const int n = static_cast<int>(s * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) {
            h().frames(1);
            if (i % 20 == 0)
                shipFarBelow();
        }
    }

    /// The column at `position` (1 .. 18) in the armour, or nullptr.
    static std::shared_ptr<ShieldColumn> column(const neptune::Level5& level, int position) {
        return std::dynamic_pointer_cast<ShieldColumn>(
            level.armorContainer()->getChildByName("column " + std::to_string(position)));
    }

    /// The segment `index` of band copy `copy` (1 or 2), or nullptr.
    static std::shared_ptr<SpacefortressMagneticField> segment(const neptune::Level5& level, int copy,
                                                               int index) {
        return std::dynamic_pointer_cast<SpacefortressMagneticField>(
            level.bandCopy(copy)->getChildByName(std::to_string(index)));
    }

    /// One player bullet standing still with its lower end in the middle of `target`'s hit box,
    /// then a frame.
    std::shared_ptr<PoolObject> hit(const PoolObject& target) {
        auto stage = PlayFieldLinks::stage();
        const engine::Rect box = LevelHits::hitBox(target);
        const engine::Point p{box.x + box.width / 2.f, box.y + box.height / 2.f};
        stage->bulletSpawner->spawnBullet(ModelLocator::SHIP_BULLET, p);
        auto bullet = stage->bulletSpawner->collection.back();
        bullet->cancelOwnTweens(); // it stays where it is put for the frame's collision pass
        bullet->setX(p.x - bullet->width() / 2.f);
        bullet->setY(p.y - bullet->height() + units(5));
        h().frames(1);
        return bullet;
    }
};

} // namespace fortress_test
