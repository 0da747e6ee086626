#include "game/view/Reveal.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/Game.h"

#include "game/view/game/Control.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

using ML = ModelLocator;

namespace {

void gear(bool resume) {
    if (Game::CONTROL) {
        if (resume)
            Game::CONTROL->resumeGearDelays();
        else
            Game::CONTROL->pauseGearDelays();
    }
}

struct Kind {
    const std::string* kind;
    const char* caption;
    const char* texture;
    double width; ///< units; 0: the screen width less 400 units
};

const Kind* find(const std::string& kind) {
    static const Kind kinds[] = {
        {&Reveal::ARTIFACT_BEHEMOTH_WING, "You've discovered Behemoth's wing", "behemoth-wing", 600},
        {&Reveal::ARTIFACT_ALGOL_ARM, "You've discovered Algol's mechanical arm", "algol-arm", 600},
        {&Reveal::ARTIFACT_MOTHER_HEAD, "You've discovered the head of an alien leader", "alien-head", 600},
        {&Reveal::SPECIAL_SHIP, "You've discovered the ancient alien spaceship", "ship-3", 0}};
    for (const Kind& k : kinds)
        if (*k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace

Reveal::Reveal() {
    setName("Reveal");
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
        if (!_built)
            build();
    });
}

Reveal::~Reveal() = default;

void Reveal::build() {
    _built = true;
    gear(false);
    const float W = static_cast<float>(ML::landscapeWidth);
    _caption = std::make_shared<engine::TextField>(W, toPx(500), "", "Minecraftia", toPx(72), 0xFFFFFF);
    _caption->setName("caption");
    _caption->setWordWrap(true);
    _caption->setY(toPx(400));
    _caption->setTouchable(false);
    _caption->setVisible(false);
    addChild(_caption);
}

void Reveal::reveal(const std::string& kind) {
    if (!_built)
        build();
    _kind = kind;
    const Kind* row = find(kind);
    if (!row) {
        engine::Log::write("Reveal: no reveal of kind \"" + kind + "\"; back to the main menu");
        _done = true;
        // Not from inside the state change that made this screen: one frame later.
        if (engine::Juggler* j = rootJuggler())
            j->delayCall([] { Game::setState(ML::APP_STATE_MAIN_MENU); }, 0.0, weak_from_this());
        return;
    }
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    _caption->setText(row->caption);
    _image = imageByName(row->texture);
    MathUtils::scaleProportionalByWidth(*_image, row->width > 0 ? ML::scaleValue(row->width) : W - toPx(400));
    _image->setX((W - _image->width()) / 2);
    _image->setY((H - _image->height()) / 2);
    _image->setTouchable(false);
    addChild(_image);
    if (kind == SPECIAL_SHIP) {
        Game::services().unlockAchievement("ACHIEVEMENT_ANCIENT_SHIP", "Reveal");
    }
    _caption->setVisible(true);
    AssetModel::aManager->playSound("robonoise_13");
    auto tween = engine::makeTween(_image, REVEAL_SECONDS);
    tween->animateBy(engine::TweenProperty::Y, toPx(200)).onComplete([this] { onRevealComplete(); });
    if (engine::Juggler* j = rootJuggler())
        j->add(tween);
}

void Reveal::onRevealComplete() {
    if (_done)
        return;
    _done = true;
    if (_kind == SPECIAL_SHIP) {
        Game::setState(ML::APP_STATE_MAIN_MENU);
        return;
    }
    // The revealing level has set the next planet's first level as the run's current one.
    gear(true);
    if (!ML::isPlanetState(ML::currentPlanet)) {
        engine::Log::write("Reveal: the run has no planet to return to (\"" + ML::currentPlanet +
                           "\"); main menu");
        Game::setState(ML::APP_STATE_MAIN_MENU);
        return;
    }
    ML::fromShop = true;
    Game::setState(ML::currentPlanet);
}

std::string Reveal::caption() const {
    return _caption && _caption->visible() ? _caption->text() : std::string();
}

void Reveal::garbage() {
    _done = true;
    if (engine::Juggler* j = rootJuggler()) {
        j->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this));
        if (_image)
            j->removeTweens(_image.get());
    }
    removeChildren(0, -1, true);
    _image.reset();
    removeFromParent(true);
}
