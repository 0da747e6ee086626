#pragma once

#include "game/view/game/stage/AStagesController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AStage;

/// Earth's stage controller: loads "textures-earth/{1|2}x" into `AssetModel_Earth::AM` when it
/// is first added to the display, then creates the levels one at a time (`setStage`), keeps the
/// current one in `Game::STAGE`, and releases the level and the planet's art when it goes.
class EarthStagesController : public AStagesController {
public:
    inline static const std::string EARTH_STAGE_1 = "EARTH_STAGE_1";
    inline static const std::string EARTH_STAGE_2 = "EARTH_STAGE_2";
    inline static const std::string EARTH_STAGE_3 = "EARTH_STAGE_3";
    inline static const std::string EARTH_STAGE_4 = "EARTH_STAGE_4";
    inline static const std::string EARTH_STAGE_5 = "EARTH_STAGE_5";
    inline static const std::string EARTH_STAGE_6 = "EARTH_STAGE_6";

    /// One row of the stage table: the id, the backdrop's intro state, the level's factory.
    struct StageRow {
        const std::string* id;
        const char* introState;
        std::function<std::shared_ptr<AStage>()> create;
    };
    static const std::vector<StageRow>& stages();

    EarthStagesController();
    ~EarthStagesController() override;

    void preinitialize(engine::Event* event) override;
    void setStage(const std::string& id) override;
    void garbage() override;

    /// The backdrop's intro state set by the last `setStage` (tests; the backdrop is another's).
    const std::string& lastIntroState() const { return _lastIntro; }

protected:
    bool hasPlanetAssets() const override;

private:
    void onAssetsLoaded();
    void startLevelWithoutBackdrop();
    std::string _lastIntro;
    bool _released = false;
};
