// The story intro's rules that need no running story: the art's scale factor, the story texts'
// form, and what the intro does when its art cannot be loaded.
#include "game/view/game/SceneryFixture.h"

#include "game/view/Intro.h"
#include "game/view/IntroTexts.h"

#include <cstring>

using namespace scenery_test;

TEST(IntroRules, ScreensBelow920PixelsAcrossLoadTheArtAtScaleOne) {
    EXPECT_EQ(Intro::scaleFactorFor(540), 1);
    // 919 and 920 fix the step exactly, and 1440 shows that the factor stays at 2 on a wider
    // screen.
    EXPECT_EQ(Intro::scaleFactorFor(919), 1);
    EXPECT_EQ(Intro::scaleFactorFor(920), 2);
    EXPECT_EQ(Intro::scaleFactorFor(1440), 2);
}

TEST(IntroRules, StoryTextsHaveTheirLengthColourPlaceAndSpeaker) {
    struct Case {
        const IntroTexts::Text* text;
        int sentences;
        std::size_t length;
        std::uint32_t color;
        double top;
        bool spoken;
        const char* icon;
        double iconBelow;
    };
    const Case cases[] = {
        {&IntroTexts::NARRATION, 4, 214, 0xFFFFFF, 300, false, nullptr, 0},
        {&IntroTexts::PLANET_CAPTION, 0, 5, 0xFFFFFF, 600, false, nullptr, 0},
        {&IntroTexts::PLACE_CAPTION, 0, 45, 0x000000, 500, false, nullptr, 0},
        {&IntroTexts::ALIEN_THREAT, 4, 106, 0xA40C0C, 900, true, "alien-icon", 300},
        {&IntroTexts::SUMMONS, 1, 125, 0xFFFFFF, 500, false, nullptr, 0},
        {&IntroTexts::CAPTAIN_ORDER, 4, 143, 0xFFFFFF, 500, true, "captain-icon", 350},
        {&IntroTexts::PILOT_ANSWER, 1, 18, 0xFFFFFF, 500, true, "pilot-icon", 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text->text);
        // Counts bytes up to the terminator, so a character outside ASCII would count more than
        // once in UTF-8.
        EXPECT_EQ(std::strlen(c.text->text), c.length);
        if (c.sentences > 0) { // the captions are names, not sentences
            int ends = 0;
            // A mark ends a sentence only before a space or the end of the text, so a run of dots
            // counts once: "Go... Now!" gives 2. Looking one character ahead stays in bounds,
            // because the loop stops at the terminator.
            for (const char* p = c.text->text; *p; ++p)
                ends += (*p == '.' || *p == '!' || *p == '?') && (p[1] == '\0' || p[1] == ' ');
            EXPECT_EQ(ends, c.sentences);
        }
        EXPECT_EQ(c.text->color, c.color);
        EXPECT_DOUBLE_EQ(c.text->top, c.top);
        EXPECT_EQ(std::strncmp(c.text->text, "- ", 2) == 0, c.spoken) << "spoken lines begin with a dash";
        // Missing icons are turned into empty strings first, as a std::string can't be built from
        // a null pointer.
        EXPECT_EQ(c.text->icon ? std::string(c.text->icon) : "", c.icon ? std::string(c.icon) : "");
        EXPECT_DOUBLE_EQ(c.text->iconBelow, c.iconBelow);
    }
    EXPECT_STREQ(IntroTexts::PLANET_CAPTION.text, "Earth");
    // From the interior scene on, sizes are whole pixels.
    EXPECT_FALSE(IntroTexts::PLACE_CAPTION.wholePixels);
    EXPECT_TRUE(IntroTexts::SUMMONS.wholePixels);
}

class IntroWithoutArt : public Scenery {};

TEST_F(IntroWithoutArt, GoesOnToTheControlChoiceSavingNothing) {
    // No shell here, so no install folder to load the intro's art from.
    ASSERT_EQ(Game::SERVICES, nullptr);
    const bool playedBefore = SharedObjectModel::isIntroPlayed();
    // Cleared so that the checks below can tell the intro's own move from a state left by an
    // earlier test.
    Game::state.clear();
    auto intro = std::make_shared<Intro>();
    root().addChild(intro);
    EXPECT_EQ(Game::state, "") << "never from inside the call that made the screen";
    // The intro moves on while frames run, not while it is being added. Switching at once would
    // replace the screen from within the call that is still setting it up.
    seconds(0.1);
    EXPECT_EQ(Game::state, ML::APP_STATE_CHOOSE_CONTROLS);
    EXPECT_EQ(Game::selectedPlanet, ML::APP_STATE_EARTH);
    EXPECT_EQ(SharedObjectModel::isIntroPlayed(), playedBefore) << "the story is offered again next time";
    EXPECT_FALSE(intro->isLoaded());
    // Cleans up before leaving the tree. The local pointer keeps the intro alive, so its timeline
    // can still be asked for afterwards; one left in the juggler would go on being advanced after
    // its screen had gone.
    intro->garbage();
    intro->removeFromParent(true);
    EXPECT_FALSE(h.engine().juggler().contains(intro->timeline().get()));
}
