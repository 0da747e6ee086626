#pragma once

#include "game/view/game/stage/AStagesController.h"
#include "game/view/game/stage/PlanetDescriptor.h"

#include <string>

/// A planet's stage controller, driven by the planet's descriptor: registers the bullet kinds of
/// the planet's kind table with the bullet spawner and loads "textures-<art>/{1|2}x" into the
/// planet asset model's `AM` when it is first added to the display, then creates the levels one
/// at a time (`setStage`), keeps the current one in `Game::STAGE`, and releases the level, the
/// bullet kinds and the planet's art when it goes. A load that completes after the controller was
/// released, or once it is no longer `Game::STAGES_CONTROLLER`, builds nothing. One class for
/// every planet and the endless mode: it goes by its descriptor's name, in the display tree and
/// in the state dumps ("EarthStagesController").
class PlanetStagesController : public AStagesController {
public:
    explicit PlanetStagesController(PlanetDescriptor planet);
    ~PlanetStagesController() override;

    void preinitialize(engine::Event* event) override;
    void setStage(const std::string& id) override;
    void garbage() override;

    const PlanetDescriptor& planet() const { return _planet; }
    std::string dumpClass() const override { return _planet.name; }
    /// The backdrop's intro state set by the last `setStage` (tests; the backdrop is another's).
    const std::string& lastIntroState() const { return _lastIntro; }

protected:
    bool hasPlanetAssets() const override;

private:
    void onAssetsLoaded();
    void showIntro(const PlanetStage& row);
    void startLevelWithoutBackdrop();
    PlanetDescriptor _planet;
    std::string _lastIntro;
    bool _released = false;
};
