#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}
namespace platform {
class AdNetwork;
class GamesService;
class KeyEvent;
class Runtime;
class Settings;
} // namespace platform
class Game;

/// The application shell: the outer window above the display engine. It keeps the device
/// awake, connects the games service and the ad network, lays out the splash picture and the
/// pause overlay's three buttons, fixes the screen's scale and starts the engine with `Game` as
/// its root. It owns the lifecycle rules: back key, deactivation and reactivation, the overlay's
/// buttons and quitting.
class Main {
public:
    /// The window layer the shell draws on: a splash picture and three buttons lying above the
    /// engine's surface (they take taps while the engine is stopped). Sizes and places in pixels.
    class Window {
    public:
        virtual ~Window() = default;
        /// The splash picture's own width / height.
        virtual double splashAspect() const = 0;
        virtual void placeSplash(double x, double y, double width, double height) = 0;
        virtual void removeSplash() = 0;
        enum class Button { Resume, BackToMain, Quit };
        virtual void placeButton(Button b, double x, double y, double width, double height,
                                 double fontSize) = 0;
        virtual void setButtonVisible(Button b, bool visible) = 0;
        virtual bool isButtonVisible(Button b) const = 0;
        /// The shell's handler of a tap on one of the buttons.
        std::function<void(Button)> onButton;
    };

    /// What the shell runs on; every pointer must outlive the shell. `games` and `ads` may be
    /// unsupported services but not null.
    struct Services {
        platform::Runtime* runtime = nullptr;
        platform::GamesService* games = nullptr;
        platform::AdNetwork* ads = nullptr;
        const platform::Settings* settings = nullptr;
        Window* window = nullptr;
        std::filesystem::path installDir;
    };

    explicit Main(Services services);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    /// The window's initialisation: keep awake, games service, ads.
    void init();
    /// The window's application-complete event: screen metrics, splash and overlay layout, then
    /// `engine` starts with a new `Game` as its root, and the lifecycle listeners are added.
    void complete(engine::Engine& engine);

    void hideSplashScreen();
    /// Shows the pending interstitial with the given chance, when one is ready.
    void showInterestitial(double chance);
    /// Stops all sounds and quits the application.
    void exit();

    void onMobileButtonClick(platform::KeyEvent& event);
    void onStageActive();
    void onStageDeactivate();
    void onResumeButtonClick();
    void onBackToMainButtonClick();
    void onQuitButtonClick();
    void onSignedIn();
    void onScreenDismissed();
    void onRewardVideoClosed();

    /// Shows or hides the three pause-overlay buttons together.
    void showPauseButtons();
    void hidePauseButtons();
    /// The overlay is up while the resume button shows.
    bool isOverlayUp() const;

    platform::GamesService* gamesService() const { return _s.games; }
    platform::AdNetwork* adNetwork() const { return _s.ads; }
    const platform::Settings* settings() const { return _s.settings; }
    platform::Runtime* runtime() const { return _s.runtime; }
    const std::filesystem::path& installDir() const { return _s.installDir; }
    engine::Engine* engine() const { return _engine; }
    /// The engine's root, while it exists.
    Game* game() const;

private:
    /// The pause of play: `Game.pause()` (the overlay where the state allows it), all sounds
    /// stopped, the engine stopped with rendering on, the tweening library paused.
    void pauseUnderOverlay(Game& game);
    void stopAllSounds();
    void pauseTweening();
    void resumeTweening();

    Services _s;
    engine::Engine* _engine = nullptr;
    std::shared_ptr<Game> _game;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); ///< owner of the shell's listeners
};
