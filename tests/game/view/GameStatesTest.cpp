// The screen state machine's table: which states have a row, what the rows say, and the
// start-up check that refuses a state with two rows.
#include "game/model/ModelLocator.h"
#include "game/view/Game.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using ML = ModelLocator;

// Runs the same check over the real table that the last test here runs over made-up rows, then
// looks up each screen's state by name.
TEST(StateTable, EveryStateHasAtMostOneRowAndTheScreensHaveTheirs) {
    EXPECT_NO_THROW(Game::checkStateRows(Game::stateRows()));
    // Kept by hand, not derived from the table: a state added to the table isn't looked for here
    // until it is listed too.
    const std::vector<std::string> withRow = {ML::APP_STATE_MAIN_MENU,
                                              ML::APP_STATE_QUIT_GAME,
                                              ML::APP_STATE_SPACEMAP,
                                              ML::APP_STATE_RANKINGS,
                                              ML::APP_STATE_REVEAL,
                                              ML::APP_STATE_GAME_OVER,
                                              ML::APP_STATE_CHOOSE_CONTROLS,
                                              ML::APP_STATE_INTRO,
                                              ML::APP_STATE_CONTROL_HINT,
                                              ML::APP_STATE_TIP_HOW_TO_USE_BOMB,
                                              ML::APP_STATE_STATION,
                                              ML::APP_STATE_CHEST,
                                              ML::APP_STATE_SHOP,
                                              ML::APP_STATE_ARTIFACTS,
                                              ML::APP_STATE_SHIPS,
                                              ML::APP_STATE_SHOOTER,
                                              ML::APP_STATE_ASTEROIDS,
                                              ML::APP_STATE_MEMORY,
                                              ML::APP_STATE_EARTH,
                                              ML::APP_STATE_ENDLESS};
    for (const auto& s : withRow) {
        const Game::StateRow* row = Game::rowOf(s);
        // The row is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(row, nullptr) << s;
        // One of the three is enough. The station, for instance, has no scene of its own and
        // passes on one of the other two.
        EXPECT_TRUE(row->runReset || row->screen || row->scene) << s << " does nothing";
    }
    // An unknown state gives null rather than an exception, so callers have to check. It also
    // shows that no generic row catches just any name.
    EXPECT_EQ(Game::rowOf("APP_STATE_NOTHING_LIKE_IT"), nullptr);
}

TEST(StateTable, RowsSayWhatEachMoveDoes) {
    using S = Game::Show;
    using W = Game::Widget;
    struct Case {
        std::string state;
        W widget;
        S shown;
    };
    // A sample, not the whole table: a widget setting that isn't listed can change without failing
    // here.
    const Case cases[] = {
        {ML::APP_STATE_MAIN_MENU, W::Coins, S::On},       {ML::APP_STATE_MAIN_MENU, W::Controls, S::Off},
        {ML::APP_STATE_GAME_OVER, W::Score, S::Off},      {ML::APP_STATE_SHOP, W::Crystals, S::On},
        {ML::APP_STATE_SHOOTER, W::NextRecord, S::On},    {ML::APP_STATE_SHOOTER, W::Score, S::Keep},
        {ML::APP_STATE_EARTH, W::Chest, S::Off},          {ML::APP_STATE_EARTH, W::Lives, S::On},
        {ML::APP_STATE_CONTROL_HINT, W::Controls, S::On}, {ML::APP_STATE_ENDLESS, W::Crystals, S::Off},
        {ML::APP_STATE_ENDLESS, W::Coins, S::Off},        {ML::APP_STATE_ENDLESS, W::Score, S::On},
        {ML::APP_STATE_ENDLESS, W::NextRecord, S::On}};
    // States listed above need a row, since the result of rowOf() is dereferenced without a check.
    // The widget's enum value is its index into the row's settings.
    for (const Case& c : cases)
        EXPECT_EQ(Game::rowOf(c.state)->widgets[static_cast<int>(c.widget)], c.shown)
            << c.state << " widget " << static_cast<int>(c.widget);
    EXPECT_TRUE(Game::rowOf(ML::APP_STATE_EARTH)->planet);
    EXPECT_FALSE(Game::rowOf(ML::APP_STATE_SHOP)->planet);
    EXPECT_TRUE(Game::rowOf(ML::APP_STATE_ENDLESS)->planet)
        << "the lives rule, recorded as the current planet";
    EXPECT_EQ(Game::rowOf(ML::APP_STATE_ENDLESS)->controls, Game::Controls::Resume);
    EXPECT_DOUBLE_EQ(Game::rowOf(ML::APP_STATE_GAME_OVER)->interstitialChance, 0.5);
    EXPECT_EQ(Game::rowOf(ML::APP_STATE_INTRO)->music, Game::Music::Stop);
    // The station keeps whatever backdrop it was entered over.
    EXPECT_EQ(Game::rowOf(ML::APP_STATE_STATION)->scene, nullptr);
}

// The same two rows are changed step by step: different states pass, the same state twice is
// refused, and so is one keyed row together with a generic one.
TEST(StateTable, AStateWithTwoRowsIsRefused) {
    std::vector<Game::StateRow> rows(2);
    // A row holds the address of the state's name, not a copy, so the string has to outlive the
    // row.
    rows[0].state = &ML::APP_STATE_SHOP;
    rows[1].state = &ML::APP_STATE_STATION;
    EXPECT_NO_THROW(Game::checkStateRows(rows));
    rows[1].state = &ML::APP_STATE_SHOP;
    EXPECT_THROW(Game::checkStateRows(rows), std::logic_error);
    // A keyed row that a generic row also serves is two rows as well.
    rows[1].state = nullptr;
    // A null state leaves it to the predicate which states the row serves. This one accepts the
    // shop, which the first row already claims by key, so the shop has two rows although just one
    // names it.
    rows[1].matches = [](const std::string& s) { return s == ML::APP_STATE_SHOP; };
    EXPECT_THROW(Game::checkStateRows(rows), std::logic_error);
}
