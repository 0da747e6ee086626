/*
 * Shows the model's lives as plain text; callers must refresh it after each change.
 */
#include "game/view/game/ShipCounter.h"

#include "game/model/ModelLocator.h"

#include <string>

ShipCounter::ShipCounter() : HudCounter({"ships-left", 65, 74, 250, 0xFF0000, 20, 235, "0"}) {}

void ShipCounter::updateValue() {
    setText(std::to_string(ModelLocator::lives));
}
