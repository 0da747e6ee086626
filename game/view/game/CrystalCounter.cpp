/*
 * Shows the crystals held, copying ModelLocator::crystals into the label only when updateValue()
 * is called.
 */
#include "game/view/game/CrystalCounter.h"

#include "game/model/ModelLocator.h"

#include <string>

CrystalCounter::CrystalCounter() : HudCounter({"diamond", 75, 150, 150, 0x00FFAA, 20, 135, "0"}) {}

void CrystalCounter::updateValue() {
    setText(std::to_string(ModelLocator::crystals));
}
