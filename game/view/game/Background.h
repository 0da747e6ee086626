#pragma once

#include "game/view/game/SceneStates.h"

#include "engine/animation/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class SoundChannel;
class TextField;
class TouchEvent;
class Texture;
enum class TweenProperty;
} // namespace engine
class AssetModel;
class ModelLocator;

/// The one backdrop under every screen: two repeating space layers that scroll, the current
/// planet's image (sinking while levels are played), the planet name, the flying ship of the
/// intros and the one-shot control hint. `setState` takes a scene state (SceneStates); the end
/// of a planet or level intro enters the level scene, which starts the current stage.
/// Registered with the engine's root scheduler by the scenes that scroll (`advanceTime`).
class Background : public engine::Sprite, public engine::Animatable, public SceneStates {
public:
    /// Needs the scale ratio (the scroll speeds are converted here). Created untouchable.
    Background();
    ~Background() override;

    /// Runs the scene of `state` and then stores it: a scene that sets another state inside
    /// itself (the control hint going straight on to a planet) leaves `state` stored.
    void setState(const std::string& state);
    /// The scroll of the current scene, one fixed step per frame (the time is ignored).
    void advanceTime(double time) override;
    /// Rebuilds the flying ship from the saved current ship, hidden.
    void reloadShip();
    void hideShip();
    /// Drops the planet image and stops the intro movements of the planet and both layers.
    void garbagePlanets();
    /// Removes the control-hint overlay, if one is shown.
    void garbageHints();
    void showShipFlying();
    void hideShipFlying();

    /// The stored scene; empty before the first `setState`.
    const std::string& state() const { return _state; }
    // Read by tests and the state dump.
    const std::shared_ptr<engine::Image>& layer1() const { return _background1; }
    const std::shared_ptr<engine::Image>& layer2() const { return _background2; }
    const std::shared_ptr<engine::Image>& mainPlanet() const { return _mainPlanet; }
    const std::shared_ptr<engine::Image>& ship() const { return _ship; }
    const std::shared_ptr<engine::TextField>& planetName() const { return _planetName; }
    const std::shared_ptr<engine::Sprite>& controlHint() const { return _controlHintContainer; }
    const std::shared_ptr<engine::Image>& gotitButton() const { return _buttonGotit; }
    /// Offsets of the four scrolls (1 .. 4), each kept in [0, 1).
    double scrollOffset(int scroll) const;
    double scrollSpeed(int scroll) const;

private:
    void build();
    void runScene(const Row& row);
    void screenScene(const Row& row);
    void applyLayer(engine::Image& layer, const Layer& settings);
    void registerWithRoot();
    /// Stops what an intro left moving: the layers' and planet's tweens and the flying ship.
    void dropIntroMovement();
    void dropLayerTweens();
    std::shared_ptr<engine::Image> makeShip();
    std::shared_ptr<engine::Image> makeLayer(const char* picture);

    // planet, level and endless intros (BackgroundIntros.cpp)
    void planetIntro(const Row& row);
    void earthIntro(const Row& row);
    void endlessIntro(const Row& row);
    void levelIntro(const Row& row);
    void levelScene(const Row& row);
    void makePlanet(int planet);
    void startFall(int planet, bool always);
    void startLevel();
    void playSound(const Sound& sound);
    void changeMusic(const Music& music);
    void pauseGearAndBlink(bool blink);
    /// Tweens `target` on the root scheduler; `scene` (may be null) is set at its end.
    void moveThenEnter(const std::shared_ptr<engine::DisplayObject>& target, double time,
                       engine::TweenProperty property, float value, const std::string* scene,
                       bool easeOut = false);

    // the control hint (BackgroundControlHint.cpp)
    void controlHintScene();
    void buildControlHint(const std::string& scheme);
    void onGotitButtonClick(engine::TouchEvent& event);

    std::shared_ptr<engine::Image> _background1;
    std::shared_ptr<engine::Image> _background2;
    std::shared_ptr<engine::Image> _mainPlanet;
    std::shared_ptr<engine::Image> _ship;
    std::shared_ptr<engine::TextField> _planetName;
    double _texture1YOffset = 0, _texture1ScrollSpeed = 0;
    double _texture2YOffset = 0, _texture2ScrollSpeed = 0;
    double _texture3YOffset = 0, _texture3ScrollSpeed = -0.2;
    double _texture4YOffset = 0, _texture4ScrollSpeed = 10;
    std::string _state;
    const Row* _stateRow = nullptr; ///< the row of `_state`, null outside the set
    std::shared_ptr<engine::Sprite> _controlHintContainer;
    std::shared_ptr<engine::Image> _buttonGotit;
    std::shared_ptr<engine::SoundChannel> _soundChannel_1;
    ModelLocator& _model;
    AssetModel& _am;
    bool _built = false;
};
