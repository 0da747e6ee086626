/*
 * Holds the wording and placing of the story texts as constants, which the scene methods pass to
 * showText() and, where there is a speaker, to showIcon() as well. The values follow the order of
 * the struct's fields, so a new field has to be added to each entry in the same place. How long a
 * text stays is not kept here but in the timers of the scenes, so a longer text may need a longer
 * delay there.
 */
#include "game/view/IntroTexts.h"

// The pieces are joined with nothing between them, so each must end with its own blank. The text
// stays on screen for 23 s.
const IntroTexts::Text IntroTexts::NARRATION{"The year is 2318, and mankind has settled every planet of the "
                                             "solar system. Then a black hole opened far beyond Neptune. "
                                             "Out of it came an alien fleet. It had crossed the galaxy to "
                                             "take all of our home worlds away.",
                                             0xFFFFFF,
                                             300,
                                             false,
                                             nullptr,
                                             0};

const IntroTexts::Text IntroTexts::PLANET_CAPTION{"Earth", 0xFFFFFF, 600, false, nullptr, 0};

// Black on a night sky, which is why show_head() puts a pale rim behind it.
const IntroTexts::Text IntroTexts::PLACE_CAPTION{
    "The headquarters of the Halcyon Orbital Corps", 0x000000, 500, false, nullptr, 0};

// The icon's place is relative to the text: its top lies at 900 + 300 = 1200 units.
const IntroTexts::Text IntroTexts::ALIEN_THREAT{"- Hear us, humans. Your planets are ours now. Lay down your "
                                                "weapons. Resist and we burn your Earth to ash.",
                                                0xA40C0C,
                                                900,
                                                false,
                                                "alien-icon",
                                                300};

// Told by the narrator, so it has neither a dash nor an icon.
const IntroTexts::Text IntroTexts::SUMMONS{"You are the finest pilot Halcyon has ever trained, and tonight "
                                           "the captain has called you in from the base to "
                                           "fight for them.",
                                           0xFFFFFF,
                                           500,
                                           true,
                                           nullptr,
                                           0};

// The icon's top comes to 500 + 350 = 850 units.
const IntroTexts::Text IntroTexts::CAPTAIN_ORDER{"- They are already over our cities, pilot. Every squadron "
                                                 "we sent is gone. Take one of our last two fighters. "
                                                 "Push them back to the black hole!",
                                                 0xFFFFFF,
                                                 500,
                                                 true,
                                                 "captain-icon",
                                                 350};

// A short line needs less room, so the icon moves up to 500 + 180 = 680 units.
const IntroTexts::Text IntroTexts::PILOT_ANSWER{"- I'll do it, sir!", 0xFFFFFF, 500, true, "pilot-icon", 180};
