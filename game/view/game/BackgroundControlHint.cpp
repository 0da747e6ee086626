// The one-shot control hint: the controls of the saved steering scheme explained once per
// scheme on the device, before the planet chosen is entered.
#include "game/util/ViewKit.h"
#include "game/view/game/Background.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/view/game/Control.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/Runtime.h"

using ML = ModelLocator;
using SOM = SharedObjectModel;

namespace {

struct HintText {
    const char* text;
    bool large; ///< 68 units and centred; else 58 units
    engine::HAlign align;
    double y; ///< units: the box's top edge lies this far above H/2 (`half`) or above H
    bool half;
    double xShift; ///< units
};

constexpr engine::HAlign C = engine::HAlign::Center, L = engine::HAlign::Left, R = engine::HAlign::Right;

const HintText TILT[3] = {{"TAP TO SHOOT", true, C, 300, true, 0},
                          {"TILT TO STEER", true, C, 100, true, 0},
                          {"FORCEFIELD BUTTON", false, R, 500, false, -20}};
const HintText JOYSTICK[3] = {{"TAP TO SHOOT", true, C, 100, true, 0},
                              {"JOYSTICK STEERING", false, L, 400, false, 20},
                              {"FORCEFIELD BUTTON", false, R, 500, false, -20}};
const HintText FINGER[3] = {{"TAP TO SHOOT", true, C, 100, true, 0},
                            {"FINGER STEERING", true, C, 330, false, 20},
                            {"FORCEFIELD BUTTON", false, R, 1100, false, -20}};

// Where the game is played without a touch screen, one more line under the three names the
// mouse and keys that stand in for the fingers in that scheme (58 units, centred, its box's top
// edge 20 units below the middle of the screen: just under the steering line of the tilt hint
// and the shooting line of the others).
const HintText TILT_DESKTOP = {"LEFT/RIGHT KEYS TILT, CLICK OR SPACE SHOOTS", false, C, -20, true, 0};
const HintText JOYSTICK_DESKTOP = {"DRAG ON THE PAD, SPACE OR RIGHT CLICK SHOOTS", false, C, -20, true, 0};
const HintText FINGER_DESKTOP = {"MOUSE OVER THE STRIP STEERS, CLICK SHOOTS", false, C, -20, true, 0};

bool playedWithoutTouchScreen() {
    const Main* main = ML::main;
    return !(main && main->runtime() && main->runtime()->hasTouchScreen());
}

std::shared_ptr<engine::TextField> hintField(const HintText& t, const std::string& name) {
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    auto field = std::make_shared<engine::TextField>(W, toPx(200), t.text, "Minecraftia",
                                                     toPx(t.large ? 68 : 58), 0x00FFC8);
    field->setName(name);
    field->setHAlign(t.align);
    field->setVAlign(engine::VAlign::Center);
    field->setX(toPx(t.xShift));
    field->setY(t.half ? H / 2 - toPx(t.y) : H - toPx(t.y));
    field->setTouchable(false);
    return field;
}

} // namespace

void Background::controlHintScene() {
    ML::isPlaying = false;
    if (Game::CONTROL)
        Game::CONTROL->hideGearIcons();
    const std::string scheme = SOM::getOptionControl();
    // The first query of a scheme's flag answers false and marks the hint as shown.
    const bool shown = scheme == ML::CONTROL_JOYSTICK ? SOM::isControlHint_joystick_showed()
                       : scheme == ML::CONTROL_FINGER ? SOM::isControlHint_follow_showed()
                                                      : SOM::isControlHint_tilt_showed();
    if (!shown) {
        buildControlHint(scheme);
        return;
    }
    Game::setState(Game::selectedPlanet);
}

void Background::buildControlHint(const std::string& scheme) {
    garbageHints();
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    _controlHintContainer = std::make_shared<engine::Sprite>();
    _controlHintContainer->setName("controlHint");
    const HintText* texts = scheme == ML::CONTROL_JOYSTICK ? JOYSTICK
                            : scheme == ML::CONTROL_FINGER ? FINGER
                                                           : TILT;
    if (scheme == ML::CONTROL_FINGER) {
        // The top edge of the finger-steering strip of the control layer.
        auto bar = std::make_shared<engine::Quad>(W, toPx(10), 0xFFFFFF);
        bar->setName("hintBar");
        bar->setY(H - toPx(700));
        bar->setAlpha(0.5f);
        bar->setTouchable(false);
        _controlHintContainer->addChild(bar);
    }
    for (int i = 0; i < 3; ++i)
        _controlHintContainer->addChild(hintField(texts[i], "hintText" + std::to_string(i + 1)));
    if (playedWithoutTouchScreen()) {
        const HintText& desktop = scheme == ML::CONTROL_JOYSTICK ? JOYSTICK_DESKTOP
                                  : scheme == ML::CONTROL_FINGER ? FINGER_DESKTOP
                                                                 : TILT_DESKTOP;
        _controlHintContainer->addChild(hintField(desktop, "hintDesktop"));
    }
    _buttonGotit = imageByName("gotit-button");
    MathUtils::scaleProportionalByHeight(*_buttonGotit, ML::scaleValue(150));
    _buttonGotit->setX((W - _buttonGotit->width()) / 2);
    _buttonGotit->setY(toPx(100));
    _buttonGotit->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        onGotitButtonClick(static_cast<engine::TouchEvent&>(e));
    });
    _controlHintContainer->addChild(_buttonGotit);
    addChild(_controlHintContainer);
}

void Background::onGotitButtonClick(engine::TouchEvent& event) {
    if (!_buttonGotit || !event.getTouch(_buttonGotit.get(), engine::TouchPhase::Ended))
        return;
    garbageHints();
    if (Game::CONTROL)
        Game::CONTROL->showGearIcons();
    ::playSound("click"); // the member of that name plays a scene sound
    setTouchable(false);
    Game::setState(Game::selectedPlanet);
}

void Background::garbageHints() {
    if (!_controlHintContainer)
        return;
    _buttonGotit.reset();
    auto overlay = std::move(_controlHintContainer);
    overlay->removeFromParent(true);
}
