/*
 * Runs a screen on which the player drags revealed artifacts into a black hole. `build` lays it
 * out once, and `onArtifactTouch` moves a piece and, when it is dropped on the hole, fades it and
 * passes it to `intoHole`. That waits for the rest, sends them back, or starts the closing slide
 * that ends in `onHoleCentred`. `_released` makes late touches and callbacks do nothing. Methods
 * number artifacts from 1, the arrays from 0.
 */
#include "game/view/Artifacts.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/util/ScreenKit.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/Ship.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundChannel.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"

#include <algorithm>

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

// Indexed like `_revealed` and `_artifacts`, so the order decides which saved flag shows which
// picture.
constexpr const char* kPictures[] = {"behemoth-wing", "algol-arm", "alien-head"};

} // namespace

Artifacts::Artifacts() {
    setName("Artifacts");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        // The event can come again if the node is re-added, so the flags prevent a second build
        // and a build after release.
        if (!_built && !_released)
            build();
    });
}

Artifacts::~Artifacts() = default;

void Artifacts::build() {
    _built = true;
    const float H = static_cast<float>(ML::landscapeHeight);
    if (AssetModel::musicChannel && AssetModel::musicChannel->isPlaying())
        AssetModel::musicChannel->setVolume(0.3f);

    _blackHole = imageByName("black-hole");
    MathUtils::scaleProportionalByWidth(*_blackHole, toPx(550));
    _blackHole->setX(toPx(100));
    _blackHole->setY((H - _blackHole->height()) / 2);
    _blackHole->setAlpha(0.f);
    _blackHole->setTouchable(false);
    addChild(_blackHole); // behind every other image
    auto fade = engine::makeTween(_blackHole, 2.0);
    fade->fadeTo(1.f);
    _animations.run(fade);

    // Read once: the counts in `intoHole` rely on these flags matching the pieces placed below.
    _revealed = {SOM::isArtifact_1_reveal(), SOM::isArtifact_2_reveal(), SOM::isArtifact_3_reveal()};
    placeArtifacts();

    _exit = ScreenKit::exitButton(*this, [this] {
        if (!_released) {
            playSound("click");
            Game::setState(ML::APP_STATE_MAIN_MENU);
        }
    });
}

void Artifacts::placeArtifacts() {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    for (int i = 0; i < ARTIFACTS; ++i) {
        if (!_revealed[i])
            continue;
        auto& a = _artifacts[i];
        a = imageByName(kPictures[i]);
        a->setName("artifact" + std::to_string(i + 1));
        MathUtils::scaleProportionalByWidth(*a, toPx(600));
        a->setX((W - a->width()) / 2);
        a->setY(i == 0 ? toPx(300) : (H - a->height()) / 2);
        addChild(a);
    }
    // Adjusts the default places for two cases; other combinations keep them.
    const bool one = _revealed[0], two = _revealed[1], three = _revealed[2];
    if (one && two && !three) {
        _artifacts[0]->setY(toPx(400));
        _artifacts[1]->setY(H - toPx(400) - _artifacts[1]->height());
    } else if (one && two && three) {
        _artifacts[1]->setX(W - toPx(100) - _artifacts[1]->width());
        _artifacts[2]->setY(H - toPx(300) - _artifacts[2]->height());
    }
    for (int i = 0; i < ARTIFACTS; ++i) {
        if (!_artifacts[i])
            continue;
        // Recorded after the adjustments above, since a missed drop and `bringBack` both return
        // the piece here.
        _start[i] = engine::Point(_artifacts[i]->x(), _artifacts[i]->y());
        _artifacts[i]->addEventListener(engine::TouchEvent::TOUCH,
                                        [this, n = i + 1](engine::Event& e) { onArtifactTouch(n, e); });
    }
}

void Artifacts::onArtifactTouch(int n, engine::Event& event) {
    if (_released)
        return;
    auto& a = _artifacts[n - 1];
    auto& touchEvent = static_cast<engine::TouchEvent&>(event);
    if (const engine::Touch* t = touchEvent.getTouch(a.get(), engine::TouchPhase::Moved)) {
        // `moveTo` works in the coordinates of the piece's parent, which is this screen, so the
        // global touch point is converted first.
        const engine::Point p = globalToLocal(engine::Point(t->globalX, t->globalY));
        // The previous glide has to go first, or two tweens would pull the piece to different
        // points.
        if (engine::Juggler* j = rootJuggler())
            j->removeTweens(a.get());
        auto glide = engine::makeTween(a, 0.2);
        // Holds the piece's centre 200 units above the touch: at y = 1000, with those units worth
        // 100 pixels and a height of 300, the target y is 750.
        glide->moveTo(p.x - a->width() / 2, p.y - toPx(200) - a->height() / 2);
        _animations.run(glide);
        return;
    }
    if (!touchEvent.getTouch(a.get(), engine::TouchPhase::Ended))
        return;
    if (engine::Juggler* j = rootJuggler())
        j->removeTweens(a.get());
    // Overlapping bounding boxes are enough, and they are tested where the piece has got to, which
    // may lag behind the finger because the glide was just stopped.
    if (_blackHole->getBounds(this).intersects(a->getBounds(this))) {
        playSound("orbit_02");
        // Keeps the piece from being dragged or dropped again during the fade; `bringBack` makes
        // it touchable again.
        a->setTouchable(false);
        auto fade = engine::makeTween(a, 3.0);
        fade->fadeTo(0.f).onComplete([this, n] {
            if (!_released)
                intoHole(n);
        });
        _animations.run(fade);
        return;
    }
    auto back = engine::makeTween(a, 0.3);
    back->moveTo(_start[n - 1].x, _start[n - 1].y);
    _animations.run(back);
}

void Artifacts::intoHole(int n) {
    _inHole[n - 1] = true;
    int revealed = 0, inHole = 0;
    for (int i = 0; i < ARTIFACTS; ++i) {
        revealed += _revealed[i];
        inHole += _revealed[i] && _inHole[i];
    }
    // With two revealed and one in the hole, 1 < 2 and nothing more happens yet.
    if (inHole < revealed)
        return; // it waits in the hole for the others
    // All revealed pieces are in, but the set is incomplete: two of two still fails 2 < 3, so both
    // go back.
    if (revealed < ARTIFACTS) {
        for (int i = 1; i <= ARTIFACTS; ++i)
            if (_revealed[i - 1])
                bringBack(i);
        playSound("warning_alert_01");
        return;
    }
    playSound("mech_nav_32");
    // Set before the slide starts, because the reveal can be opened by `onHoleCentred` or, after
    // an early exit, by the delayed call in `garbage`.
    ML::artifactToReveal = Reveal::SPECIAL_SHIP;
    _finalSlide = true;
    const float W = static_cast<float>(ML::landscapeWidth);
    _slide = engine::makeTween(_blackHole, 2.0);
    _slide->animate(engine::TweenProperty::X, (W - _blackHole->width()) / 2);
    _slide->onComplete([this] { onHoleCentred(); });
    _animations.run(_slide);
}

void Artifacts::bringBack(int n) {
    auto& a = _artifacts[n - 1];
    a->setX(_start[n - 1].x);
    a->setY(_start[n - 1].y);
    // Undoes the fade, without which the returned piece would be invisible.
    a->setAlpha(1.f);
    a->setTouchable(true);
    _inHole[n - 1] = false;
}

void Artifacts::storeOutcome() {
    // Both `onHoleCentred` and `garbage` come here, and the second call must not write again.
    if (_outcomeStored)
        return;
    _outcomeStored = true;
    SOM::set_supership_reveal();
    SOM::set_current_ship(Ship::SHIP_3);
}

void Artifacts::onHoleCentred() {
    if (_released)
        return;
    // Stored before the state change, so the result is kept even if that change releases this
    // screen.
    storeOutcome();
    Game::setState(ML::APP_STATE_REVEAL);
}

engine::Image* Artifacts::artifact(int n) const {
    // Also null for a valid number whose artifact was not revealed.
    return n >= 1 && n <= ARTIFACTS ? _artifacts[n - 1].get() : nullptr;
}

void Artifacts::garbage() {
    if (_released)
        return;
    _released = true;
    // Leaving during the black hole's last slide keeps the outcome, stored at once, and the
    // reveal still comes when the slide would have ended, over the main menu the player left
    // for; a player who has already moved on to another screen is not taken out of it.
    if (_finalSlide) {
        storeOutcome();
        // Leaving 0.5 seconds into the 2 second slide gives 1.5; the floor of zero covers a
        // finished one.
        const double left = _slide ? std::max(0.0, _slide->totalTime() - _slide->currentTime()) : 0.0;
        // Goes straight to the root scheduler, not through `_animations`, so that `cancelAll`
        // below leaves it running; the callback captures nothing because this screen may be gone
        // by then.
        if (engine::Juggler* root = rootJuggler())
            root->delayCall(
                [] {
                    if (Game::state == ML::APP_STATE_MAIN_MENU)
                        Game::setState(ML::APP_STATE_REVEAL);
                },
                left, {}, "artifacts-reveal");
    }
    // Stops the tweens before the nodes they move are disposed.
    _animations.cancelAll();
    removeChildren(0, -1, true);
    _artifacts = {};
    _blackHole.reset();
    _exit.reset();
    // Comes last because it may drop the final reference to this screen.
    removeFromParent(true);
}
