#pragma once

#include <cstdint>

/// The story texts of the intro: what each says, its colour, where its box sits and the picture
/// of its speaker. Spoken lines begin with a dash and a blank.
struct IntroTexts {
    struct Text {
        const char* text;
        std::uint32_t color;
        double top;       ///< the box's top edge, design units
        bool wholePixels; ///< the font size is rounded to whole pixels
        const char* icon; ///< the speaker's picture, or nullptr
        double iconBelow; ///< the picture's top below the box's top, design units
    };

    static const Text NARRATION;
    static const Text PLANET_CAPTION;
    static const Text PLACE_CAPTION;
    static const Text ALIEN_THREAT;
    static const Text SUMMONS;
    static const Text CAPTAIN_ORDER;
    static const Text PILOT_ANSWER;
};
