#pragma once

#include "game/view/game/stage/AStagesController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AStage;

/// Mars's stage controller: loads "textures-mars/{1|2}x" into `AssetModel_Mars::AM` when it is
/// first added to the display, then creates the six Mars levels one at a time (`setStage`),
/// keeps the current one in `Game::STAGE`, and releases the level and the Mars pools and art
/// when it goes.
class MarsStagesController : public AStagesController {
public:
    inline static const std::string STAGE_1 = "STAGE_1";
    inline static const std::string STAGE_2 = "STAGE_2";
    inline static const std::string STAGE_3 = "STAGE_3";
    inline static const std::string STAGE_4 = "STAGE_4";
    inline static const std::string STAGE_5 = "STAGE_5";
    inline static const std::string STAGE_6 = "STAGE_6";

    /// One row of the stage table: the id, the backdrop's intro state, the level's factory.
    struct StageRow {
        const std::string* id;
        const char* introState;
        std::function<std::shared_ptr<AStage>()> create;
    };
    static const std::vector<StageRow>& stages();

    /// The end of Mars level 6: the Mars chest once (the record saved before the flag that says
    /// it was given), Jupiter revealed, and the run taken to Jupiter.
    static void planetEnd();

    MarsStagesController();
    ~MarsStagesController() override;

    void preinitialize(engine::Event* event) override;
    void setStage(const std::string& id) override;
    void garbage() override;

    /// The backdrop's intro state set by the last `setStage`.
    const std::string& lastIntroState() const { return _lastIntro; }

protected:
    bool hasPlanetAssets() const override;

private:
    void onAssetsLoaded();
    std::string _lastIntro;
    bool _released = false;
};
