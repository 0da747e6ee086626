#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class Juggler;
class MovieClip;
class Quad;
class TextField;
class Tween;
} // namespace engine

/// What the three bonus games share: the entry (gear countdowns paused, intro text, the music,
/// the game's own scheduler attached), the intro of 3 s, the crystal, chest and achievement
/// rewards, the end routing (galaxy shop or planet return) and the release.
///
/// A game builds itself when it is added to the display. All its timing runs on its own
/// scheduler, which is attached to the engine's root scheduler from then until `garbage`, and
/// purged on release, so a released game leaves no pending call behind.
class ABonusGame : public engine::Sprite, public IGarbage {
public:
    /// The values that tell the three games apart.
    struct Frame {
        std::string introText;
        double musicStartMs = 0.0;
        int musicLoops = 0;
        /// Setting name of the game's achievement ("ACHIEVEMENT_SHOOTER" ...).
        std::string achievement;
    };
    /// Seconds the intro text stays before play starts.
    static constexpr double INTRO_SECONDS = 3.0;

    ABonusGame(Frame frame, std::shared_ptr<engine::Juggler> juggler);
    ~ABonusGame() override;

    /// Release: the game's views are disposed, its scheduler purged and detached, and the game
    /// taken off the display. Safe at any moment and more than once.
    void garbage() override;

    /// A crystal was won in this game.
    bool isCrystal() const { return _isCrystal; }
    /// The end routing ran (the game has handed the screen on).
    bool isEnded() const { return _isEnded; }
    /// The game's own scheduler.
    engine::Juggler& juggler() const { return *_juggler; }

protected:
    static float W();
    static float H();

    /// The frame's entry; games add their own views in `buildIntro` and start in `start`.
    virtual void init();
    /// Views built during the intro (after the intro text), before the timer of `start`.
    virtual void buildIntro() {}
    /// Play starts, INTRO_SECONDS after entry.
    virtual void start() = 0;
    /// Called once by `garbage` before the frame's own release: the game's pooled or pending parts.
    virtual void garbageGame() {}

    /// Removes the intro text and the tap hints (when there are any).
    void removeIntro();
    /// The two blinking tap hints of the shooter and the asteroids game.
    void addTapHints();

    /// The crystal image of this game: 300 units wide, horizontally centred, `top` units from the
    /// top (a negative `top`: vertically centred too), hidden. The caller adds it to the display.
    std::shared_ptr<engine::Image> makeCrystal(double top);
    /// A won crystal: "crystal" plays, the run's crystals +1, the counter redrawn, the crystal
    /// image shown for 1 s (then `hideCrystal`).
    virtual void giveCrystal();
    virtual void hideCrystal();
    /// The chest notice and one ready silver chest in the saved collection.
    void awardChest();
    /// The game's achievement, when the games service is supported and signed in.
    void unlockAchievement();
    /// The gear countdowns run again, then the galaxy shop when `shopAllowed`, a crystal was won
    /// and the shop is ready; otherwise the planet return. The game's pending calls are dropped.
    void endRouting(bool shopAllowed);
    /// Stops the music the game started.
    void stopMusic();

    // Scheduling on the game's own scheduler; calls are dropped with the game.
    void delay(std::function<void()> call, double seconds, const std::string& tag = {});
    void cancel(const std::string& tag);
    std::shared_ptr<engine::Tween> tween(const std::shared_ptr<engine::DisplayObject>& target,
                                         double seconds);

    // Small view makers.
    /// An invisible touch area; `onEnded` runs when a touch ends on it.
    std::shared_ptr<engine::Quad> touchQuad(float x, float width, std::function<void()> onEnded);
    static std::shared_ptr<engine::TextField> bigText(const std::string& text);

    std::shared_ptr<engine::Image> _crystal;
    bool _isCrystal = false;

private:
    void onAdded();

    Frame _frame;
    std::shared_ptr<engine::Juggler> _juggler;
    std::shared_ptr<engine::TextField> _introText;
    std::shared_ptr<engine::Image> _hintLeft, _hintRight;
    bool _isInitialized = false;
    bool _isEnded = false;
    bool _isReleased = false;
};
