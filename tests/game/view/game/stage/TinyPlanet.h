#pragma once
// A tiny planet for the tests of the planet shape: one stage whose level builds one enemy pool and
// one enemy-bullet pool, on the Earth art loaded into the tiny planet's own asset model. It is
// registered through the same Planets::add the built-in planets go through.

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetAssetModel.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/bullet/PlanetEnemyBullet.h"
#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/Planets.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace tiny {

inline const std::string STATE = "APP_STATE_TINY";
inline const std::string STAGE_1 = "TINY_STAGE_1";
inline const std::string INTRO = "STATE_INTRO_EARTH";
inline const std::string BULLET = "BULLET_TINY";

class Warrior;
class Bullet;

class AssetModel_Tiny : public PlanetAssetModel<AssetModel_Tiny> {
public:
    static constexpr const char* NAME = "AssetModel_Tiny";
    static constexpr const char* ART_NAME = "earth";
    OSTREVANE_PLANET_POOL(tiny::Warrior, Warrior)
    OSTREVANE_PLANET_POOL(tiny::Bullet, Bullet)
    static const std::vector<PlanetKind>& kinds();
};

class Warrior : public PlanetEnemy {
public:
    Warrior() : PlanetEnemy(AssetModel_Tiny::looks(), 180.f, BULLET, false) {
        auto look = looks().image("warrior-up", objectWidth);
        addView("patrol", look);
        setNominalHeight(look->height());
        addExplosion(70.f);
    }
};

class Bullet final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

inline const std::vector<PlanetKind>& AssetModel_Tiny::kinds() {
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_Pool, IS_Warrior),
        enemyBulletKind(Bullet_Pool, IS_Bullet, looks(), {BULLET, "warrior-bullet", 30.f, 2.0}),
    };
    return table;
}

/// The tiny planet's one level: builds its pools (3 warriors, 4 bullets) while they do not exist.
class Level : public AStage {
public:
    inline static int made = 0; ///< levels whose building ran to the end
    void preinitialize() override {
        AStage::preinitialize();
        if (abandoned())
            return;
        LEVEL_ID = "Tiny Level 1";
        enemiesNumber = 1;
        if (!AssetModel::IS_BS)
            AssetModel::initializeBSPool(4);
        if (!AssetModel::IS_CRYSTAL)
            AssetModel::initializeCRYSTALPool(10);
        if (!AssetModel_Tiny::IS_Warrior) {
            AssetModel_Tiny::initialize_Warrior_Pool(3);
            AssetModel_Tiny::initialize_Bullet_Pool(4);
        }
        initialize();
        ++made;
    }
    void initialize() override {
        AStage::initialize();
        squadron_1_container = std::make_shared<engine::Sprite>();
        wrapperMiddle->addChild(squadron_1_container);
    }
};

inline PlanetDescriptor descriptor() {
    PlanetDescriptor d;
    d.state = STATE;
    d.artName = AssetModel_Tiny::ART_NAME;
    d.manager = &AssetModel_Tiny::AM;
    d.purge = &AssetModel_Tiny::purge;
    d.kinds = &AssetModel_Tiny::kinds;
    d.stages = {{STAGE_1, INTRO, [] { return std::static_pointer_cast<AStage>(AStage::create<Level>()); }}};
    d.firstStage = STAGE_1;
    d.titleNotice = STATE;
    d.end.nextPlanetState = ModelLocator::APP_STATE_EARTH;
    return d;
}

/// Registers the tiny planet once per process.
inline void registerOnce() {
    if (!Planets::of(STATE))
        Planets::add(descriptor());
}

} // namespace tiny
