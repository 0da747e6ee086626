#pragma once

#include "game/view/Main.h"

namespace support {

/// The shell's window layer, drawn nowhere: no splash, and three buttons that only remember
/// whether they are shown.
class NoWindow : public Main::Window {
public:
    double splashAspect() const override { return 1.0; }
    void placeSplash(double, double, double, double) override {}
    void removeSplash() override {}
    void placeButton(Button, double, double, double, double, double) override {}
    void setButtonVisible(Button b, bool v) override { _visible[static_cast<int>(b)] = v; }
    bool isButtonVisible(Button b) const override { return _visible[static_cast<int>(b)]; }

private:
    bool _visible[3] = {false, false, false};
};

} // namespace support
