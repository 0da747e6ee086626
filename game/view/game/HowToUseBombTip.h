#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"

#include <memory>

namespace engine {
class Image;
class MovieClip;
} // namespace engine

/// Explains the two bomb gestures after the first bomb bought in the galaxy shop: a launch demo
/// (1.5 s a pass) and an activation demo (3.5 s a pass) loop until "got it" leads back into the
/// planet, at the level after the shop.
class HowToUseBombTip : public engine::Sprite, public IGarbage {
public:
    HowToUseBombTip();
    ~HowToUseBombTip() override;
    /// Stops both demo loops and frees the screen; nothing of it runs afterwards.
    void garbage() override;

    void onGotIt();
    /// Passes the two loops began (tests).
    int launchPasses() const { return _launchPasses; }
    int activationPasses() const { return _activationPasses; }

private:
    void build();
    void launchLoop();
    void activationLoop();
    void stopLoops();

    bool _built = false;
    bool _stopped = false;
    int _launchPasses = 0;
    int _activationPasses = 0;
    float _handStartY = 0.f;
    std::shared_ptr<engine::Image> _ship, _hand, _bomb, _hand2, _bomb2, _button;
    std::shared_ptr<engine::MovieClip> _explosion;
};
