#pragma once

#include "game/view/game/ABonusGame.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Juggler;
class MovieClip;
class Quad;
class TextField;
class Tween;
} // namespace engine

namespace asteroids {
class Slot;
}

/// The asteroids bonus game: five rows fill the screen and the ship sits in the fourth. A tap on
/// a half puts the ship on that side and moves every row one down; the row that reaches the ship
/// must not carry its meteorite on the ship's side. The first tap starts a move countdown that
/// later taps feed. Safe moves are points; points pay crystals, run score, a chest and the
/// achievement. A crash or a time-out ends the game.
class Asteroids : public ABonusGame {
public:
    static const std::shared_ptr<engine::Juggler> ASTEROIDS_JUGGLER;
    /// floor(screen height / 5) pixels; set on entry.
    inline static int SLOT_HEIGHT = 0;

    /// Seconds on the countdown at the first move, added by every later move.
    static constexpr double FIRST_TIME = 4.0;
    static constexpr double MOVE_TIME = 0.2;
    /// Share of the full gauge width a move adds back.
    static constexpr double MOVE_GAUGE = 0.05;

    Asteroids();

    /// The rows on screen.
    std::shared_ptr<engine::Sprite> wrapperBottom;

    void onLeftQuadTouch();
    void onRightQuadTouch();
    void moveLeft();
    void moveRight();

    // Read by tests and the state dump.
    int score() const { return _score; }
    const std::string& currentSide() const { return _currentSide; }
    bool isGameOver() const { return _isGameOver; }
    bool isFirstPress() const { return _firstPress; }
    /// Rows left in the batch in use.
    std::size_t rowsLeft() const { return _slots.size(); }
    /// The row whose top is at `row` · SLOT_HEIGHT, or null.
    std::shared_ptr<asteroids::Slot> rowAt(int row) const;
    /// Seconds left on the move countdown (0 before the first move).
    double timeLeft() const;
    float gaugeWidth() const;
    float gaugeFullWidth() const;
    std::shared_ptr<engine::Image> ship() const { return _ship; }
    /// Draws a new batch of 50 rows from the pools, index 0 first.
    std::vector<std::shared_ptr<asteroids::Slot>> generateSlots();

protected:
    void buildIntro() override;
    void start() override;
    void garbageGame() override;

private:
    void layoutStart();
    void next();
    void initTime(double seconds);
    void addTime(double seconds);
    void checkBonus();
    void initGameOver();
    void gameOver();
    void onTimeOut();
    void countdown(double seconds);

    int _score = 0;
    std::string _currentSide = "center";
    bool _firstPress = true;
    bool _isGameOver = false;
    std::vector<std::shared_ptr<asteroids::Slot>> _slots;
    std::shared_ptr<engine::Tween> _timeTween;

    std::shared_ptr<engine::Image> _ship;
    std::shared_ptr<engine::TextField> _pointsText;
    std::shared_ptr<engine::Quad> _track, _gauge;
    std::shared_ptr<engine::MovieClip> _explosion;
    std::shared_ptr<engine::Quad> _leftQuad, _rightQuad;
};
