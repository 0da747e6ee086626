#pragma once

#include "game/view/Main.h"

#include <array>
#include <memory>

namespace engine {
class Image;
class Sprite;
class Stage;
class Texture;
} // namespace engine

/// The shell's window layer drawn by the engine itself, above the game's root: the splash
/// picture and the pause overlay's three buttons. Taps reach the buttons while the engine runs;
/// a platform window that takes taps while the engine is stopped can replace it.
class MainWindow : public Main::Window {
public:
    explicit MainWindow(engine::Stage& stage);
    ~MainWindow() override;

    double splashAspect() const override;
    void placeSplash(double x, double y, double width, double height) override;
    void removeSplash() override;
    void placeButton(Button b, double x, double y, double width, double height, double fontSize) override;
    void setButtonVisible(Button b, bool visible) override;
    bool isButtonVisible(Button b) const override;
    bool isSplashShown() const;

    /// Keeps the layer above whatever the program put on the stage since.
    void keepOnTop();

private:
    engine::Stage& _stage;
    std::weak_ptr<engine::Stage> _stageAlive;
    std::shared_ptr<engine::Sprite> _layer;
    std::shared_ptr<engine::Texture> _splashTexture;
    std::shared_ptr<engine::Image> _splash;
    std::array<std::shared_ptr<engine::Sprite>, 3> _buttons;
};
