/*
 * Runs the stream-level engine on the endless settings row.
 */
#include "game/view/game/stage/endless/Endless_1.h"

#include "game/view/game/stage/endless/EndlessLevelRows.h"

Endless_1::Endless_1() : StreamLevel(EndlessLevelRows::endless1()) {}
