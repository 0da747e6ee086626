// The lives rule every planet state and the endless state run on entry: 3 lives, 4 with the
// extra-life card, or the lives kept when the run goes on.
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using ML = ModelLocator;

// The extra-life card is kept in SharedObjectModel, so the store is opened on a temporary
// directory before any case runs.
TEST(LivesRule, PlanetStatesSetOrKeepTheLives) {
    support::TempDir dir;
    SharedObjectModel::open(dir.path());
    struct Case {
        const char* what;
        std::string state;
        bool isRepeat, fromShop, fromSpaceMap, extraLifeCard;
        int lives, repeatCount; ///< afterwards, from 2 lives and a repeat count of 5
    };
    const std::string EARTH = ML::APP_STATE_EARTH, MARS = ML::APP_STATE_MARS, NEPTUNE = ML::APP_STATE_NEPTUNE;
    const std::string ENDLESS = ML::APP_STATE_ENDLESS;
    // Earth keeps the lives and raises the count when either isRepeat or fromShop is set: 2 lives
    // stay 2 and 5 becomes 6, card or not. Mars and Neptune go by fromSpaceMap alone, so Neptune
    // sets 3 lives even with fromShop set. Endless goes by fromShop alone and leaves the count at
    // 5.
    const Case cases[] = {
        {"Earth from the space map", EARTH, false, false, true, false, 3, 5},
        {"Earth from the space map with the extra-life card", EARTH, false, false, true, true, 4, 5},
        {"Earth after the story intro (no flag at all)", EARTH, false, false, false, false, 3, 5},
        {"Earth on a planet return keeps the lives and counts", EARTH, false, true, true, true, 2, 6},
        {"Earth on a new lap keeps the lives and counts", EARTH, true, false, false, false, 2, 6},
        {"Mars from the space map", MARS, false, false, true, false, 3, 5},
        {"Mars from the space map with the card", MARS, false, false, true, true, 4, 5},
        {"Mars from Earth's last level keeps the lives", MARS, false, false, false, true, 2, 5},
        {"Neptune from the space map", NEPTUNE, false, false, true, true, 4, 5},
        {"Neptune on a planet return from the space map's run still sets", NEPTUNE, false, true, true, false,
         3, 5},
        {"endless from the menu", ENDLESS, false, false, false, false, 3, 5},
        {"endless with the card", ENDLESS, false, false, true, true, 4, 5},
        {"endless on a planet return keeps the lives", ENDLESS, false, true, true, true, 2, 5},
        {"a state that is no planet changes nothing", ML::APP_STATE_SHOP, false, false, true, true, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule changes these values, so each case sets them afresh. Starting from 2 lives
        // tells "kept" apart from a set 3 or 4.
        ML::lives = 2;
        ML::repeatCount = 5;
        ML::isRepeat = c.isRepeat;
        ML::fromShop = c.fromShop;
        ML::fromSpaceMap = c.fromSpaceMap;
        SharedObjectModel::set_extra_life(c.extraLifeCard);
        Game::applyLivesRule(c.state);
        EXPECT_EQ(ML::lives, c.lives);
        EXPECT_EQ(ML::repeatCount, c.repeatCount);
    }
    // Puts the static run state back for later tests. The store is closed while its directory
    // still exists, because dir is destroyed only at the end of the scope.
    ML::resetAll();
    SharedObjectModel::close();
}
