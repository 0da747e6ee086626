/*
 * Runs a chain of attacks: attack shows an alien, unlocks the shot and schedules check for the end
 * of the reaction window. A hit in shot hides the alien and schedules the next attack, while a
 * miss schedules nothing, so check finds the alien still visible and ends the game. Whether the
 * alien image is visible is thus what tells a kill from a loss. Aliens and pilots live in the
 * swaying cockpit container; bullets and the explosion lie outside it and need positions converted
 * to the game's own coordinates.
 */
#include "game/view/game/shooter/Shooter.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/ClassSchedulers.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/game/ScoreCounter.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "platform/Random.h"

using ML = ModelLocator;

const std::shared_ptr<engine::Juggler> Shooter::SHOOTER_JUGGLER =
    ClassSchedulers::make("Shooter::SHOOTER_JUGGLER");

namespace {
constexpr double FIRST_ATTACK_DELAY = 1.0;
constexpr double BULLET_SECONDS = 0.5;
constexpr double ALIEN_FLIGHT_SECONDS = 0.3;
constexpr double GAME_OVER_DELAY = 1.0;
const std::string LEFT = "left";
const std::string RIGHT = "right";
} // namespace

Shooter::Shooter()
    : ABonusGame({"Your spacecraft has been attacked!", 442000, 10000, "ACHIEVEMENT_SHOOTER"},
                 SHOOTER_JUGGLER) {
    setName("Shooter");
}

void Shooter::buildIntro() {
    addTapHints();
}

void Shooter::start() {
    removeIntro();
    buildViews();
    turbulences();
    delay([this] { attack(); }, FIRST_ATTACK_DELAY, "attack");
}

// Needs the cockpit placed and its container created first. The two sides mirror each other: a
// left alien's right edge is 370 units left of the screen centre, a right alien's left edge 370
// units right of it.
std::shared_ptr<engine::Image> Shooter::alien(const std::string& texture, bool left) {
    auto a = imageByName(texture);
    a->setName(std::string(left ? "alienLeft-" : "alienRight-") + texture);
    MathUtils::scaleProportionalByHeight(*a, toPx(200));
    a->setX(left ? W() / 2 - toPx(370) - a->width() : W() / 2 + toPx(370));
    a->setY(_cockpit->y() + toPx(370));
    a->setVisible(false);
    _cockpitContainer->addChild(a);
    return a;
}

void Shooter::buildViews() {
    _cockpitContainer = std::make_shared<engine::Sprite>();
    _cockpitContainer->setName("cockpitContainer");
    _cockpitContainer->setTouchable(false);
    addChild(_cockpitContainer);

    _cockpit = imageByName("ship-inside");
    MathUtils::scaleProportionalByWidth(*_cockpit, W());
    _cockpit->setY((H() - _cockpit->height()) / 2);
    _cockpitContainer->addChild(_cockpit);

    _pilotRight = imageByName("pilot-shoot-right");
    _pilotLeft = imageByName("pilot-shoot-left");
    // Both pilots share one place and height, and shot shows the one facing the tapped side.
    for (auto* pilot : {&_pilotRight, &_pilotLeft}) {
        MathUtils::scaleProportionalByHeight(**pilot, toPx(280));
        (*pilot)->setX((W() - (*pilot)->width()) / 2);
        (*pilot)->setY(_cockpit->y() + toPx(290));
        _cockpitContainer->addChild(*pilot);
    }
    _pilotLeft->setVisible(false);

    _alienRight1 = alien("alien", false);
    _alienRight2 = alien("alien-2-left", false);
    _alienLeft1 = alien("alien", true);
    _alienLeft2 = alien("alien-2-right", true);
    // The first pair of aliens is in use until the tenth kill, when checkBonus switches these two
    // pointers to the second pair.
    _alienLeft = _alienLeft1;
    _alienRight = _alienRight1;

    _bulletsContainer = std::make_shared<engine::Sprite>();
    _bulletsContainer->setName("bulletsContainer");
    _bulletsContainer->setTouchable(false);
    addChild(_bulletsContainer);

    _killsText = bigText("0");
    _killsText->setName("killsText");
    addChild(_killsText);

    _explosion = std::make_shared<engine::MovieClip>(AssetModel::aManager->getTextures("alien-exp-"), 24.f);
    _explosion->setName("alienExplosion");
    _explosion->setLoop(false);
    MathUtils::scaleProportionalByWidth(*_explosion, toPx(300));
    _explosion->setVisible(false);
    _explosion->setTouchable(false);
    _explosion->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { onExpComplete(); });
    addChild(_explosion);

    _crystal = makeCrystal(500);
    addChild(_crystal);

    // The two halves are added last, above everything else, and together cover the full width.
    _leftQuad = touchQuad(0, W() / 2, [this] { onLeftQuadTouch(); });
    _leftQuad->setName("leftQuad");
    _rightQuad = touchQuad(W() / 2, W() / 2, [this] { onRightQuadTouch(); });
    _rightQuad->setName("rightQuad");
    addChild(_leftQuad);
    addChild(_rightQuad);
}

void Shooter::turbulences() {
    // Drawn once per game: how long one lift takes and how high it goes.
    auto& random = platform::Random::game();
    const double seconds = random.floatRange(1.0, 2.0);
    const double lift = random.floatRange(50.0, 200.0);
    // Moving the container carries the cockpit, pilots and aliens together.
    auto t = tween(_cockpitContainer, seconds);
    t->animateBy(engine::TweenProperty::Y, -toPx(lift)).setReverse(true).setRepeatCount(0);
}

void Shooter::attack() {
    // Drops the window of the alien just shot. If the next alien used the same image, the old
    // check would find it visible and end the game early.
    cancel("check");
    if (_isGameOver)
        return;
    // The lock is released only here, which allows one shot per alien. A shot fired before the
    // first alien appears is also used up until this point.
    _isLocked = false;
    const bool left = platform::Random::game().boolean(0.5);
    auto shown = left ? _alienLeft : _alienRight;
    shown->setVisible(true);
    _alienSide = left ? LEFT : RIGHT;
    // The check keeps the image that was shown, so it still tests the right alien after checkBonus
    // has swapped the pair.
    delay([this, shown] { check(shown); }, _level == 0 ? WINDOW : WINDOW_FAST, "check");
}

void Shooter::onLeftQuadTouch() {
    shot(true);
}
void Shooter::onRightQuadTouch() {
    shot(false);
}

void Shooter::shot(bool left) {
    // The pilot test covers a call made before buildViews has run.
    if (_isGameOver || _isLocked || !_pilotLeft)
        return;
    _isLocked = true;
    _pilotLeft->setVisible(left);
    _pilotRight->setVisible(!left);

    auto bullet = imageByName(left ? "bullet-left" : "bullet");
    MathUtils::scaleProportionalByWidth(*bullet, toPx(120));
    bullet->setX((W() - bullet->width()) / 2);
    // Converted to the game's coordinates, so the bullet starts level with the pilot wherever the
    // sway has carried the cockpit.
    bullet->setY(_pilotRight->getBounds(this).y + toPx(30));
    bullet->setTouchable(false);
    _bulletsContainer->addChild(bullet);
    std::weak_ptr<engine::Image> weakBullet = bullet;
    // Each bullet goes once its flight is over, so a long game does not pile images up.
    tween(bullet, BULLET_SECONDS)
        ->animateBy(engine::TweenProperty::X, left ? -W() : W())
        .onComplete([weakBullet] {
            if (auto b = weakBullet.lock())
                b->removeFromParent(true);
        });

    // A reference to the member, not a copy: checkBonus may point it at another alien, so the
    // target has to be hidden before that call.
    const auto& target = left ? _alienLeft : _alienRight;
    if (_alienSide == (left ? LEFT : RIGHT) && target->visible()) {
        playSound("orc_pain_01", 0.1f);
        const engine::Rect a = target->getBounds(this);
        // Centres the explosion on the middle of the alien's top edge.
        _explosion->setX(a.x + a.width / 2 - _explosion->width() / 2);
        _explosion->setY(a.y - _explosion->height() / 2);
        _explosion->setVisible(true);
        _explosion->setCurrentFrame(0);
        _explosion->play();
        juggler().add(_explosion);
        target->setVisible(false);
        ++_kills;
        _killsText->setText(std::to_string(_kills));
        checkBonus();
        // The pause decides whether check still runs. With a 0.8 s window, a hit at 0.2 s brings
        // the next attack by 0.7 s and cancels the check, whereas a hit at 0.7 s brings it at 0.9
        // s or later, after the score is paid.
        delay([this] { attack(); }, platform::Random::game().floatRange(0.2, 0.5), "attack");
    }
    playSound("blaster_metallic_02", 0.4f);
}

// Called once per kill, so each equality is met once. Crystals come at every tenth kill from 10 to
// 100, ten in all, and none after that.
void Shooter::checkBonus() {
    if (_kills == 10) {
        unlockAchievement();
        giveCrystal();
        // Takes effect with the next attack, whose window is 0.65 s instead of 0.8 s.
        _level = 1;
        _alienLeft = _alienLeft2;
        _alienRight = _alienRight2;
    } else if (_kills == 20) {
        giveCrystal();
        awardChest();
    } else if (_kills > 20 && _kills <= 100 && _kills % 10 == 0) {
        giveCrystal();
    }
}

// A hidden alien was shot, and the next attack is already scheduled by shot, so only the score is
// left to add.
void Shooter::check(const std::shared_ptr<engine::Image>& alien) {
    if (!alien->visible()) {
        ML::score += ALIEN_SCORE;
        if (Game::SCORE_COUNTER)
            Game::SCORE_COUNTER->updateValue();
        return;
    }
    _isGameOver = true;
    _leftQuad->setTouchable(false);
    _rightQuad->setTouchable(false);
    cancel("attack");
    cancel("check");
    // The alien and the pilot share a parent, so local coordinates are enough. With the pilot at
    // 400 and 200 wide, the centre is 500, and an alien 120 wide flies to 440.
    const float pilotCentre = _pilotRight->x() + _pilotRight->width() / 2;
    tween(alien, ALIEN_FLIGHT_SECONDS)->moveTo(pilotCentre - alien->width() / 2, _pilotRight->y());
    playSound("male_scream_07");
    // Longer than the 0.3 s flight, so the alien reaches the pilot before the game ends.
    delay([this] { gameOver(); }, GAME_OVER_DELAY, "gameOver");
}

void Shooter::gameOver() {
    endRouting(true);
}

// Hides the clip and takes it off the scheduler, ready for shot to rewind and add it at the next
// kill.
void Shooter::onExpComplete() {
    _explosion->setVisible(false);
    juggler().remove(_explosion.get());
}

int Shooter::bulletsInFlight() const {
    return _bulletsContainer ? _bulletsContainer->numChildren() : 0;
}

// The scheduler is static and outlives the game, so a running explosion is taken off it. The
// explosion is null if play never started.
void Shooter::garbageGame() {
    if (_explosion)
        juggler().remove(_explosion.get());
    _alienLeft.reset();
    _alienRight.reset();
}
