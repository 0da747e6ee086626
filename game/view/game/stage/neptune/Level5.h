#pragma once

#include "game/view/game/stage/SquadronLevel.h"
#include "game/view/game/stage/neptune/FortressState.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
}
class FortressExplosion;
class ShieldColumn;
class Spacefortress;
class SpacefortressMagneticField;

namespace neptune {

/// Neptune level 5, the space-fortress battle. The fortress slides in from the top and sinks
/// towards the ship: its body, below it a magnetic band of two scrolling copies of eighteen
/// segments, and below that a wall of eighteen shield columns, the fortress's parts (squadron 1).
/// Nine three-hit warriors escort it on the squadron engine (squadron 2, two hits each). The
/// body falls to one hit while some band segment has taken exactly two, or once no segment is
/// left; its fall scores the fortress bonus and is the only way the level completes: the Neptune
/// chest once, the alien leader's head the first time, and a new lap at Earth. The damage to
/// columns and segments survives a lost ship (`FortressState`); all nine escorts come back.
class Level5 : public SquadronLevel {
public:
    static constexpr float BODY_TOP = 136.f;       ///< the body's top in the fortress, design units
    static constexpr float SLIDE_IN_Y = 430.f;     ///< the fortress's y at the end of the slide-in
    static constexpr double SLIDE_IN_TIME = 2.0;   ///< s
    static constexpr double DESCENT_TIME = 170.0;  ///< s for one screen height
    static constexpr double BAND_TIME = 3.5;       ///< s for one band copy's width
    static constexpr float FRAME_WIDTH = 462.f;    ///< each half of the frame, design units
    static constexpr float COLLAPSE_HEIGHT = 65.f; ///< the band's height, design units
    static constexpr float FLOOR_GAP = 60.f;       ///< the band's lower edge stays this far above the ship
    static constexpr int FALL_POINTS = 1000;
    static constexpr int QUICK_FALL_SECONDS = 10;
    static constexpr int RAMPAGE_SECONDS = 18;
    static constexpr int RAMPAGE_POINTS = 1500;

    Level5();

    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void onShipExplosionComplete() override;
    void stageComplete() override;
    void checkForRampage() override;
    void advanceTime(double time) override;
    void showFortressExplosion() override;
    void saveFortressArmorState(const std::string& column, const std::string& state) override;
    void saveMagneticFieldState(const std::string& segment, const std::string& state) override;
    void duplicateMagneticField(const std::string& field, const std::string& segment) override;
    bool checkForStageComplete() const override;
    bool takeBlastHit(const std::shared_ptr<AEnemy>& enemy) override;
    void garbage() override;

    /// True while some segment of the band in play has taken two hits (or more), or none is left.
    bool checkFortressVulnerability() const;
    /// Whether the fortress has fallen (the level's one way to completion).
    bool fortressDown() const { return _fortressDown; }
    const FortressState& savedState() const { return _saved; }
    /// The y the descent never passes (the fortress container's, stage coordinates).
    float descentFloor() const { return _descentFloor; }

    // The fortress's nodes, for the tests and the state dump.
    const std::shared_ptr<engine::Sprite>& fortressContainer() const { return _spacefortressContainer; }
    const std::shared_ptr<engine::Sprite>& armorContainer() const { return _armorContainer; }
    const std::shared_ptr<engine::Sprite>& bandContainer() const { return _magneticFieldContainer; }
    const std::shared_ptr<engine::Sprite>& bandCopy(int copy) const {
        return copy == 2 ? _magneticField2 : _magneticField1;
    }
    const std::shared_ptr<Spacefortress>& body() const { return _fortress; }
    float magneticFieldHideX() const { return _magneticFieldHideX; }

protected:
    bool testOwnTargets(PoolObject& bullet, const engine::Rect& bounds) override;

private:
    // Building and placing (Level5Fortress.cpp)
    void buildFortress();
    void placeBody();
    void placeColumns(bool rebuild);
    void placeBand(bool rebuild);
    void placeSegments(const std::shared_ptr<engine::Sprite>& copy, bool rebuild);
    void spacefortressAttack();
    void initializeMagneticField();
    void continueMagneticField();
    void continueMagneticField_2();
    void moveCopy(const std::shared_ptr<engine::Sprite>& copy, bool drivesBand, void (Level5::*next)());
    // The fall (Level5.cpp)
    void fortressFalls();
    void purgeExplosionElements();
    void removeSpacefortress();
    void escortsTakeTwoHits();
    void hitPart(const std::shared_ptr<AEnemy>& part);

    std::shared_ptr<engine::DisplayObject> _fortressLeftFrame, _fortressRightFrame;
    std::shared_ptr<engine::DisplayObject> _fortressRightCollapse, _fortressLeftCollapse;
    float _magneticFieldHideX = 0.f;
    float _bandWidth = 0.f; ///< band copy 1's width at the start: each band move's length
    std::shared_ptr<Spacefortress> _fortress;
    std::shared_ptr<FortressExplosion> _fortressExplosion;
    std::array<std::shared_ptr<engine::DisplayObject>, 7> _explosionElements;
    FortressState _saved;
    std::shared_ptr<engine::Sprite> _spacefortressContainer;
    std::shared_ptr<engine::Sprite> _magneticFieldContainer;
    std::shared_ptr<engine::Sprite> _magneticField1, _magneticField2;
    std::shared_ptr<engine::Sprite> _armorContainer;
    float _descentFloor = 0.f;
    bool _fortressDown = false;
};

} // namespace neptune
