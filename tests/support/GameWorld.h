#pragma once
// One small game world for the screen tests: an engine on the null backends (or SDL's software
// renderer when the frames are to be drawn), the shipped settings, the global art of the
// generated install folder (a missing name throws), a saved store in a folder of its own, the
// local games service and ad network behind a shell, and, by the start asked for, the long-lived
// pieces the game root would have built before the screen under test. There is no game root: a
// state change only records the state (Game::state). Frames are stepped one by one.

#include "support/Backends.h"
#include "support/NoWindow.h"
#include "support/TempDir.h"

#include "game/view/Main.h"

#include "engine/core/Engine.h"
#include "engine/geom/Point.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {
class AssetManager;
class DisplayObject;
class NullAudioBackend;
class RenderBackend;
class SdlWindow;
class Sprite;
} // namespace engine

namespace support {

class GameWorld {
public:
    /// What stands before the screen under test.
    enum class Start {
        /// The shell only: menus, overlays and notices build what they need themselves.
        Shell,
        /// A bonus game entered from Earth's fifth stage with three lives: the slot pools, the
        /// controls, the score, ship and crystal counters and the in-game notices.
        BonusGame,
        /// Between levels (station, shop, chest, artifacts): the coin pool, the controls, the
        /// coin, crystal and ship counters and the chest widget.
        Progression,
    };
    struct Options {
        Start start = Start::Shell;
        /// The store's folder; by default a fresh temp folder removed with the world.
        std::optional<std::filesystem::path> saveFolder;
        bool gamesService = true; ///< the local games service is supported
        bool signedIn = false;    ///< and the player signs in to it before the first test step
        bool ads = true;          ///< the local ad network is supported
        bool adsInitialised = false;
        /// Seeds the shared generator; left alone when empty.
        std::optional<std::uint64_t> seed;
        /// Frames are drawn through SDL's software renderer, so that `shot` can write them.
        bool drawn = false;
        /// Other worlds of the same test program keep theirs in the globals: the art, the open
        /// store and the screen metrics found at the start are put back at the end.
        bool putBack = false;

        /// The bonus games' world: no ads, seed 7.
        static Options bonusGame();
        /// The station, shop, chest and artifacts' world: seed 7.
        static Options progression();
        /// The menus' and overlays' world: ads initialised, the globals found put back, drawn
        /// when OSTREVANE_SCREENSHOTS names a folder.
        static Options menus();
        /// The same, signed in to the games service.
        Options withSignIn() const {
            Options o = *this;
            o.signedIn = true;
            return o;
        }
        /// The same, drawn.
        Options withDrawing() const {
            Options o = *this;
            o.drawn = true;
            return o;
        }
    };

    explicit GameWorld(Options options);
    GameWorld() : GameWorld(Options{}) {}
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    const std::filesystem::path& saveFolder() const { return _saveFolder; }
    /// A new launch as far as the store goes: closed and opened again from its file.
    void reopenStore();

    /// One logic frame of the whole world.
    void frame();
    void frames(int n);
    /// Whole frames covering `seconds`.
    void step(double seconds);

    /// Touches in stage pixels, each delivered in a frame of its own.
    void down(float x, float y, int id = 1);
    void move(float x, float y, int id = 1);
    void up(float x, float y, int id = 1);
    /// A finger down and up at a point (two frames).
    void tap(float x, float y);
    /// A tap on the centre of a node's bounds.
    void tapOn(const engine::DisplayObject& node);
    /// A vertical drag from `fromY` to `toY` over three frames.
    void swipe(float x, float fromY, float toY);
    static engine::Point centre(const engine::DisplayObject& node);

    /// A new game screen of type G, below everything else on the root.
    template <class G> std::shared_ptr<G> add() {
        auto screen = std::make_shared<G>();
        addBottom(screen);
        return screen;
    }

    /// How often the sound `name` was played since the world began.
    int played(const std::string& name) const;
    /// Whether the games service holds the achievement named by the setting `setting`.
    bool achievement(const std::string& setting) const;
    /// Puts `n` coins in the run's copy and in the saved wallet.
    static void wallet(int n);

    /// In a drawn world, draws the frame and writes it as <folder>/<name>.png, where the folder
    /// is the one named by OSTREVANE_SCREENSHOTS or else a temp folder of the world; returns
    /// the file. Returns an empty path in a world that is not drawn.
    std::filesystem::path shot(const std::string& name);

private:
    Options _options;
    std::unique_ptr<TempDir> _ownSave;
    std::filesystem::path _saveFolder;
    std::unique_ptr<TempDir> _shots;
    Backends _backends;

public:
    std::shared_ptr<engine::SdlWindow> sdl;
    std::shared_ptr<engine::RenderBackend> render;
    std::shared_ptr<engine::NullAudioBackend> audio;
    engine::Engine engine;
    platform::Runtime runtime;
    platform::GamesService games;
    platform::AdNetwork ads;
    NoWindow window;
    Main main;
    std::shared_ptr<engine::Sprite> root;

private:
    struct Found {
        std::shared_ptr<engine::AssetManager> art;
        std::filesystem::path saveFolder;
        std::pair<int, int> screen;
        double scale = 1.0;
    };
    Found _found;

    void addBottom(const std::shared_ptr<engine::DisplayObject>& screen);
    void loadGlobalArt();
    void buildPieces();
};

/// True while the root scheduler runs the weapon-gear countdowns.
bool gearRunning(GameWorld& world);

} // namespace support
