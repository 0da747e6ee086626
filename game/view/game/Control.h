#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Juggler;
class Quad;
class TouchEvent;
class Tween;
} // namespace engine

/// The one input layer: steering by the saved scheme (tilt, joystick, finger), tap and
/// automatic fire, the bomb swipe, the force-field button, and the weapon gear with its
/// countdown icons on `GEAR_JUGGLER`.
class Control : public engine::Sprite, public IGarbage {
public:
    /// The weapon-gear scheduler, attached to the root scheduler while the countdowns run.
    static const std::shared_ptr<engine::Juggler> GEAR_JUGGLER;

    Control();
    ~Control() override;

    void updateAfterOptionControlChange();
    void pause();
    void resume();
    void reload();
    void autofire();
    void addGear(const std::string& name);
    void removeGear(const std::string& name);
    void resetGear();
    void hideGearIcons();
    void showGearIcons();
    void pauseGearDelays();
    void resumeGearDelays();
    void enableFullControl();
    void disableFullControl();
    /// The layer is never released.
    void garbage() override {}

    bool isFullControl = false;

    // Children, readable by tests and the hint screens.
    std::shared_ptr<engine::Quad> fireSurface;
    std::shared_ptr<engine::Sprite> shieldButton;
    std::shared_ptr<engine::Image> shieldImage;
    std::shared_ptr<engine::Sprite> joystick;
    std::shared_ptr<engine::Image> joystickBall;
    std::shared_ptr<engine::Quad> fingerStrip;
    std::shared_ptr<engine::Sprite> gearIcons;
    bool bulletLocked() const { return _bulletLock; }

private:
    struct GearSlot {
        std::shared_ptr<engine::Quad> bar;
        std::shared_ptr<engine::Quad> background;
    };
    void build();
    void onFireTouch(engine::TouchEvent& event);
    void onShieldTouch(engine::TouchEvent& event);
    void onJoystickTouch(engine::TouchEvent& event);
    void onFingerTouch(engine::TouchEvent& event);
    void fireTap();
    /// Whether a touch that went down at `_prevTouchY` and ends at `endY` is a bomb swipe.
    bool isSwipe(float endY) const;
    void swipe();
    void listenToTilt(bool on);
    void onAutofireExpired();
    void onWeaponExpired();
    void showSlot(GearSlot& slot, bool visible);
    std::shared_ptr<engine::Image> gearIcon(const char* texture, float x);

    bool _bulletLock = false;
    float _prevTouchY = 0.f;
    float _touchBeganX = 0.f;
    float _ballCenterX = 0.f;
    std::shared_ptr<engine::Tween> _delay_AUTOFIRE;
    std::shared_ptr<engine::Tween> _delay_WEAPON;
    engine::ListenerId _tiltListener = 0;
    std::shared_ptr<engine::Image> _iconAutofire, _iconDouble, _iconTriple, _iconQuad;
    GearSlot _autofireSlot, _weaponSlot;
};
