/*
 * Shows the coins held, copying ModelLocator::coins into the label only when updateValue() is
 * called.
 */
#include "game/view/game/CoinsCounter.h"

#include "game/model/ModelLocator.h"

#include <string>

CoinsCounter::CoinsCounter() : HudCounter({"coin-1", 85, 130, 150, 0xFBD705, 50, 145, "0"}) {}

void CoinsCounter::updateValue() {
    setText(std::to_string(ModelLocator::coins));
}
