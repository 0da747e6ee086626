#pragma once
// A check of the play field's picture: the current stage's enemies and bullets on the screen each
// have their pixels at their bounds.

#include <string>

namespace playfield {

/// Draws the play field and checks, with gtest expectations, that every enemy of the current
/// stage's three squadrons and every bullet that is shown on the screen (not parked, visible,
/// not transparent, its bounds on the picture) is drawn inside its bounds; at least `atLeast`
/// enemies must be shown. The picture is kept as `<name>.png` where screenshots are asked for.
void expectDrawn(const std::string& name, int atLeast = 1);

} // namespace playfield
