#pragma once

#include "game/view/game/ABonusGame.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Juggler;
class MovieClip;
class Quad;
class TextField;
} // namespace engine

/// The shooter bonus game: aliens appear one at a time to the pilot's left or right, and a tap
/// on that half of the screen shoots to that side. An alien left standing when its reaction
/// window ends loses the game. Kills pay crystals, a silver chest, the achievement and score.
class Shooter : public ABonusGame {
public:
    /// The game's own scheduler, one for the life of the application.
    static const std::shared_ptr<engine::Juggler> SHOOTER_JUGGLER;

    /// Reaction windows in seconds: before and from the tenth kill.
    static constexpr double WINDOW = 0.8;
    static constexpr double WINDOW_FAST = 0.65;
    /// Run score for a shot alien whose window ended before the next alien showed.
    static constexpr int ALIEN_SCORE = 100;

    Shooter();

    // Read by tests and the state dump.
    int kills() const { return _kills; }
    int level() const { return _level; }
    bool isGameOver() const { return _isGameOver; }
    bool isLocked() const { return _isLocked; }
    const std::string& alienSide() const { return _alienSide; }
    /// The alien of a side as it looks now (null before play starts).
    std::shared_ptr<engine::Image> alienOf(bool left) const { return left ? _alienLeft : _alienRight; }
    /// The bullet images still on screen.
    int bulletsInFlight() const;

    void onLeftQuadTouch();
    void onRightQuadTouch();

protected:
    void buildIntro() override;
    void start() override;
    void garbageGame() override;

private:
    void buildViews();
    void turbulences();
    void attack();
    /// `left`: fires to the left, otherwise to the right.
    void shot(bool left);
    void checkBonus();
    void check(const std::shared_ptr<engine::Image>& alien);
    void gameOver();
    void onExpComplete();
    std::shared_ptr<engine::Image> alien(const std::string& texture, bool left);

    int _kills = 0;
    int _level = 0;
    std::string _alienSide;
    std::shared_ptr<engine::Image> _alienLeft, _alienRight;
    bool _isLocked = false;
    bool _isGameOver = false;

    std::shared_ptr<engine::Sprite> _cockpitContainer, _bulletsContainer;
    std::shared_ptr<engine::Image> _cockpit, _pilotRight, _pilotLeft;
    std::shared_ptr<engine::Image> _alienLeft1, _alienLeft2, _alienRight1, _alienRight2;
    std::shared_ptr<engine::TextField> _killsText;
    std::shared_ptr<engine::MovieClip> _explosion;
    std::shared_ptr<engine::Quad> _leftQuad, _rightQuad;
};
