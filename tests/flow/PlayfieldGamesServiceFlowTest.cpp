// The play field against the local games service behind a shell: the achievements of play, the
// first score sent to both leaderboards and the next-record widget fed by the score counter.
#include "support/NoWindow.h"
#include "support/Settings.h"
#include "support/TempDir.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Widget_NextRecord.h"

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

using playfield::Harness;
using M = ModelLocator;
namespace fs = std::filesystem;

namespace {

using support::NoWindow;

// The services and the key lookups in best() and unlocked() read this one object, so a key
// resolves to the id the services were built with.
const platform::Settings& settings() {
    return support::shippedSettings();
}

/// A level of the tests' own with a shell whose local games service is supported; the score
/// counter and the next-record widget are fresh ones (both keep state for a whole run).
class GamesServiceOfPlay : public ::testing::Test {
protected:
    GamesServiceOfPlay()
        : games(settings(), save.path(), true), ads(settings(), false),
          main(Main::Services{&runtime, &games, &ads, &settings(), &window, OSTREVANE_INSTALL_DIR}) {}
    void SetUp() override {
        level = Harness::get().newLevel(5); // the run reset also forgets the shell
        Game::handInServices(main.gameServices());
        // These class-wide slots outlive the fixture, so their values are kept here, before being
        // replaced, and put back in TearDown.
        keptScore = Game::SCORE_COUNTER;
        keptRecord = Game::NEXT_RECORD;
        keptState = Game::state;
        Game::state = M::APP_STATE_EARTH;
        counter = std::make_shared<ScoreCounter>();
        std::dynamic_pointer_cast<engine::DisplayObjectContainer>(Harness::get().engine().root())
            ->addChild(counter);
        Game::SCORE_COUNTER = counter; // on the stage, so the harness leaves it in its slot
        // Tests that never call widget() play with this slot empty.
        Game::NEXT_RECORD = nullptr;
    }
    // Members are destroyed only after TearDown, so the services are withdrawn from Game while
    // main and games still exist.
    void TearDown() override {
        Harness::get().endLevel();
        counter->removeFromParent();
        Game::handInServices(nullptr);
        Game::SCORE_COUNTER = keptScore;
        Game::NEXT_RECORD = keptRecord;
        Game::state = keptState;
    }
    // Ticks the service after every single frame instead of once at the end, so what one tick
    // delivers is in place for the next frame: frames(2) runs frame, tick, frame, tick.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Harness::get().frames(1);
            games.tick();
        }
    }
    // Signing in completes only after some ticks, hence the frames before the check. A failed
    // ASSERT_TRUE leaves this helper alone; the calling test is marked failed but runs on.
    void signIn() {
        games.signIn();
        frames(2);
        ASSERT_TRUE(games.isSignedIn());
    }
    std::shared_ptr<Widget_NextRecord> widget() {
        auto w = std::make_shared<Widget_NextRecord>();
        std::dynamic_pointer_cast<engine::DisplayObjectContainer>(Harness::get().engine().root())
            ->addChild(w);
        Game::NEXT_RECORD = w;
        return w;
    }

public:
    /// Sets the score and has the counter redraw it, as a kill does.
    void score(int value) {
        // The value is set outright, not added, so a later call may also lower the score.
        M::score = value;
        counter->updateValue();
        frames(2);
    }

protected:
    // Takes a settings key, not a board id. The result is empty when the board holds no score of
    // the player, so EXPECT_FALSE on it tests for absence, not for zero.
    std::optional<int> best(const char* board) const { return games.playerBest(settings().get(board)); }
    bool unlocked(const char* achievement) const {
        return games.isAchievementUnlocked(settings().get(achievement));
    }

    // The order of these members matters: save must exist before games takes its path, and
    // runtime, games, ads and window before main takes their addresses. Destruction runs in
    // reverse, so main goes first.
    support::TempDir save{"ostrevane-playfield-gs"};
    platform::Runtime runtime;
    platform::GamesService games;
    platform::AdNetwork ads;
    NoWindow window;
    Main main;
    std::shared_ptr<playfield::TestLevel> level;
    std::shared_ptr<ScoreCounter> counter;
    std::shared_ptr<ScoreCounter> keptScore;
    std::shared_ptr<Widget_NextRecord> keptRecord;
    std::string keptState;
};

/// What sets off one achievement of play.
struct AchievementCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* achievement;
    // Runs twice in each test, signed out and then signed in, so it must work from a fresh level
    // both times. It gets the fixture because a lambda outside the class can reach only public
    // members such as score().
    std::function<void(GamesServiceOfPlay&, playfield::TestLevel&)> play;
};

class AchievementsOfPlay : public GamesServiceOfPlay,
                           public ::testing::WithParamInterface<AchievementCase> {};

} // namespace

// Plays the same trigger in two runs against one service. The signed-out half shows the
// achievement still locked, so the unlock at the end can only come from the second play.
TEST_P(AchievementsOfPlay, UnlockOnlyWhileSignedIn) {
    const AchievementCase& c = GetParam();
    c.play(*this, *level);
    // Gives a wrongly sent unlock time to arrive; checked at once, the expectation could pass too
    // early.
    frames(2);
    EXPECT_FALSE(unlocked(c.achievement)) << "signed out: nothing is unlocked";
    Harness::get().endLevel();
    level = Harness::get().newLevel(5);
    // The new level's run reset dropped the services, and the old counter carries state from the
    // first play, so both are supplied again before signing in.
    Game::handInServices(main.gameServices());
    counter = std::make_shared<ScoreCounter>();
    std::dynamic_pointer_cast<engine::DisplayObjectContainer>(Harness::get().engine().root())
        ->addChild(counter);
    Game::SCORE_COUNTER = counter;
    signIn();
    c.play(*this, *level);
    frames(2);
    EXPECT_TRUE(unlocked(c.achievement));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AchievementsOfPlay,
    ::testing::Values(
        AchievementCase{"FirstJackpot", "ACHIEVEMENT_FIRST_JACKPOT",
                        [](GamesServiceOfPlay&, playfield::TestLevel& level) {
                            for (int i = 0; i < 10; ++i)
                                level.showBonusScore(nullptr, 200);
                            ASSERT_TRUE(M::isJackpot);
                        }},
        AchievementCase{"Score3000", "ACHIEVEMENT_SCORE_3000",
                        [](GamesServiceOfPlay& t, playfield::TestLevel&) {
                            // Read afresh on each play, so the check is for one life gained,
                            // whatever the run started with.
                            const int lives = M::lives;
                            t.score(3000);
                            EXPECT_EQ(M::lives, lives + 1) << "the extra life comes signed in or not";
                        }},
        AchievementCase{"FirstBonusShell", "ACHIEVEMENT_FIRST_BONUS_SHELL",
                        [](GamesServiceOfPlay&, playfield::TestLevel& level) {
                            auto popup = std::make_shared<BonusScore>(); // each popup tries on its first show
                            level.wrapperTop->addChild(popup);
                            popup->show(BonusScore::SHELL_1, 200);
                        }}),
    [](const ::testing::TestParamInfo<AchievementCase>& info) { return std::string(info.param.name); });

TEST_F(GamesServiceOfPlay, TheFirstScoreOver100GoesToBothBoardsOnceAndItsSuccessResetsTheWidget) {
    signIn();
    auto w = widget();
    // Counted after the widget is made, so listeners it may have added belong to the baseline.
    const std::size_t listeners = games.scoreSubmitted.size();
    score(100);
    EXPECT_FALSE(best("LEADERBOARD_CAMPAIGN")) << "100 is not above 100";
    score(150);
    EXPECT_EQ(best("LEADERBOARD_CAMPAIGN"), 150);
    EXPECT_EQ(best("LEADERBOARD_ENDLESS"), 150) << "sent to the endless board too, whatever is played";
    frames(2);
    EXPECT_GT(w->nextScore, 0) << "the first success reloaded the player to beat";
    EXPECT_EQ(games.scoreSubmitted.size(), listeners) << "the follow-up listened once";
    // Only the endless board is checked after this, because passing the widget's target can submit
    // to the campaign board as well.
    score(400);
    EXPECT_EQ(best("LEADERBOARD_ENDLESS"), 150) << "the first score is sent once per run";
}

TEST_F(GamesServiceOfPlay, SignedOutTheCounterSendsNothingAndFeedsNoWidget) {
    auto w = widget();
    w->reset();
    // Jumps over 3000 without ever equalling it, and the milestone must still count as passed.
    score(5000);
    EXPECT_FALSE(best("LEADERBOARD_CAMPAIGN"));
    EXPECT_FALSE(best("LEADERBOARD_ENDLESS"));
    EXPECT_EQ(w->progressText(), "");
    EXPECT_EQ(M::lives, 4) << "the milestone's life is given all the same";
}

TEST_F(GamesServiceOfPlay, TheCounterFeedsTheWidgetItsProgressAndTheNewRecord) {
    signIn();
    // Goes straight to the service, past the counter, so the board has an entry before the widget
    // first loads.
    games.submitScore(settings().get("LEADERBOARD_CAMPAIGN"), 2000);
    frames(2);
    auto w = widget();
    w->reset();
    score(50); // the first-score rule stays out of this: 50 is not above 100
    EXPECT_EQ(w->progressText(), "") << "no target yet: no percentage";
    // score(50) already ran two frames, so the target has six in all since reset() to arrive.
    frames(4);
    ASSERT_GT(w->nextScore, 0);
    // A copy, since the widget may load another target later while the scores below must all be
    // built on this one.
    const int target = w->nextScore;
    // Integer division may drop a half, which rounding absorbs: a target of 2001 gives 1000, or
    // 49.98 percent, shown as 50.
    score(target / 2);
    EXPECT_EQ(w->progressText(), "50 %");
    // Lower than the half just shown, so the text must follow the score down too. With a target of
    // 2000 this is 667, or 33.35 percent, shown as 33.
    const int third = target / 3 + 1;
    score(third);
    EXPECT_EQ(w->progressText(), std::to_string(std::lround(100.0 * third / target)) + " %");
    score(target + 10);
    EXPECT_TRUE(w->isRecordAnimation()) << "passing the target celebrates";
    EXPECT_FALSE(w->isChecking);
    EXPECT_EQ(best("LEADERBOARD_CAMPAIGN"), target + 10) << "the new record is submitted";
}
