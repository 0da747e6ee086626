// The memory bonus game: dealing and the grid, the pair rules, closing cards (a closed card stops
// its flip and its self-close), board timings, the third board's rewards, routing and release.
#include "support/GameWorld.h"
#include "support/Pictures.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/GamesService.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "game/view/game/memory/Slot.h"

#include "engine/display/Image.h"

#include <set>

using World = support::GameWorld;
using support::gearRunning;
using ML = ModelLocator;
using Card = std::shared_ptr<memory::Slot>;

namespace {

// Holds one world and the game in play. The derived fixtures differ just in the options they hand
// to the world.
class MemoryTest : public ::testing::Test {
protected:
    explicit MemoryTest(World::Options o = World::Options::bonusGame()) : world(std::move(o)) {}
    // Game::MEMORY is shared by all tests and owns the game too. Clearing it here, before the
    // members are destroyed, keeps a finished game from living on into the next test.
    ~MemoryTest() override { Game::MEMORY.reset(); }

    // Leaves the first board dealt and its countdown barely begun. It may be called again within a
    // test: the new game then replaces the old one in both `game` and Game::MEMORY, so the old one
    // should be released first.
    void enter() {
        game = world.add<Memory>();
        Game::MEMORY = game;
        world.step(ABonusGame::INTRO_SECONDS);
        world.frame();
    }
    // Callers use the result at once without a null check, so ask just for identifiers on the
    // board in play. Once a board is won slots() is empty, and nothing can be found until the next
    // one is dealt.
    Card card(const std::string& id) const {
        for (const auto& c : game->slots())
            if (c->id == id)
                return c;
        ADD_FAILURE() << "no card " << id << " on the board";
        return nullptr;
    }
    // Takes the plain identifier and gives its partner's: "ID_ZODIAC_1" becomes "ID_ZODIAC_1_". It
    // does not work the other way round.
    static std::string twin(const std::string& id) { return id + "_"; }
    // Calls the card's handler directly, past the touch handling and touchable(), so a test can
    // also press a card that takes no touches. world.tapOn() is the way through a real touch.
    void tap(const std::string& id) { card(id)->onPress(); }
    /// Finds every pair of the board in play, one right after the other.
    void solveBoard() {
        // Three more pairs per board: 3, 6 and 9, so 6, 12 and 18 cards. Faces are numbered from 1
        // on each board.
        const int pairs = 3 * game->currentLevel();
        for (int face = 1; face <= pairs; ++face) {
            const std::string id = "ID_ZODIAC_" + std::to_string(face);
            tap(id);
            tap(twin(id));
        }
    }
    /// Solves the board, then waits out the pair delay and the crystal.
    void winBoard() {
        // No time passes between the taps, so all pairs wait for their count together. The 1.05 s
        // on top of the delay outlasts the crystal, after which the next board is dealt, or the
        // game has routed away if it was the third.
        solveBoard();
        world.step(Memory::SUCCESS_DELAY + 1.05);
    }

    // Declared before `game`, so it is destroyed after it and the game never outlives its world
    // through this fixture.
    World world;
    std::shared_ptr<Memory> game;
};

class SignedInMemoryTest : public MemoryTest {
protected:
    SignedInMemoryTest() : MemoryTest(World::Options::bonusGame().withSignIn()) {}
};

/// The same world drawn through SDL's software renderer, so that its frames can be looked at.
class DrawnMemoryTest : public MemoryTest {
protected:
    DrawnMemoryTest() : MemoryTest(World::Options::bonusGame().withDrawing()) {}
};

} // namespace

TEST_F(MemoryTest, TheIntroDrainsTheGaugeBelowTheText) {
    game = world.add<Memory>();
    Game::MEMORY = game;
    world.frame();
    // The gauge starts below the middle of the 960 high stage; when play begins it moves to near
    // the bottom edge, as the last check on timeBarTop() shows.
    EXPECT_FLOAT_EQ(game->timeBarTop(), 960.f / 2 + float(ML::scaleValue(200)));
    // The tolerance allows for the one frame that has already drained a little.
    EXPECT_NEAR(game->gaugeWidth(), game->gaugeFullWidth(), 3.0);
    world.step(1.5);
    // Half is gone after 1.5 s, so the intro lasts about 3 s; the further 1.6 s below brings the
    // total to 3.1 s, just past its end.
    EXPECT_NEAR(game->gaugeWidth(), game->gaugeFullWidth() / 2, 3.0);
    EXPECT_TRUE(game->slots().empty());
    EXPECT_FALSE(gearRunning(world));
    world.step(1.6);
    EXPECT_FALSE(game->getChildByName("introText"));
    EXPECT_EQ(game->slots().size(), 6u);
    EXPECT_FLOAT_EQ(game->timeBarTop(), 960.f - float(ML::scaleValue(100)));
    EXPECT_EQ(world.played("fsol"), 1);
}

TEST_F(MemoryTest, EachBoardDealsEveryIdentifierOnceCentredWithAFullCountdown) {
    enter();
    for (int board = 1; board <= 3; ++board) {
        ASSERT_EQ(game->currentLevel(), board);
        // A set drops duplicates, so its size counts different identifiers. Together with the
        // lookups below, a size of 6, 12 or 18 means that each expected identifier is there and no
        // foreign one.
        std::set<std::string> ids;
        for (const auto& c : game->slots())
            ids.insert(c->id);
        EXPECT_EQ(ids.size(), 6u * board) << "board " << board;
        for (int face = 1; face <= 3 * board; ++face) {
            EXPECT_TRUE(ids.count("ID_ZODIAC_" + std::to_string(face)));
            EXPECT_TRUE(ids.count("ID_ZODIAC_" + std::to_string(face) + "_"));
        }
        // (270, 480) is the middle of the 540 by 960 stage; the grid must stay centred although
        // each board has more cards.
        const engine::Rect grid = game->grid()->getBounds(nullptr);
        EXPECT_NEAR(grid.x + grid.width / 2, 270.f, 1.5f) << "board " << board;
        EXPECT_NEAR(grid.y + grid.height / 2, 480.f, 1.5f) << "board " << board;
        EXPECT_NEAR(game->gaugeWidth(), game->gaugeFullWidth(), 3.0) << "each countdown starts full";
        // The third board is not won here, as that would end the game.
        if (board < 3)
            winBoard();
    }
}

// Plays each sequence of taps in a world of its own, so no open card or count carries over. No
// case makes more than two pairs: a third would win the first board, and a new board starts its
// count at 0 again.
TEST(MemoryPairs, OnlyTheTwinOfTheCardOpenedJustBeforeMakesAPair) {
    struct Case {
        const char* what;
        std::vector<std::string> taps; // "+" waits out a self-close (1.6 s)
        int pairs;
    };
    const Case cases[] = {
        {"twin right after", {"ID_ZODIAC_1", "ID_ZODIAC_1_"}, 1},
        {"twin first", {"ID_ZODIAC_2_", "ID_ZODIAC_2"}, 1},
        {"another face between", {"ID_ZODIAC_1", "ID_ZODIAC_2", "ID_ZODIAC_1_"}, 0},
        {"the first card closed itself", {"ID_ZODIAC_1", "+", "ID_ZODIAC_1_"}, 0},
        {"opened again after closing", {"ID_ZODIAC_1", "+", "ID_ZODIAC_1", "ID_ZODIAC_1_"}, 1},
        {"a closed card never pairs with itself", {"ID_ZODIAC_3", "+", "ID_ZODIAC_3"}, 0},
        {"two pairs in a row", {"ID_ZODIAC_1", "ID_ZODIAC_1_", "ID_ZODIAC_3_", "ID_ZODIAC_3"}, 2},
    };
    for (const Case& c : cases) {
        World w{World::Options::bonusGame()};
        auto g = w.add<Memory>();
        Game::MEMORY = g;
        w.step(ABonusGame::INTRO_SECONDS + 0.05);
        for (const auto& t : c.taps) {
            if (t == "+") {
                // After 1.6 s the card has closed itself. In "the first card closed itself" the
                // twin therefore opens with no open card before it, and the count stays 0.
                w.step(memory::Slot::OPEN_SECONDS + 0.1);
                continue;
            }
            // Identifiers are unique on a board, so at most one card is pressed per tap.
            for (const auto& s : g->slots())
                if (s->id == t)
                    s->onPress();
        }
        // A pair is not counted when it is made but after SUCCESS_DELAY, so reading the count
        // earlier would give 0 for every case.
        w.step(Memory::SUCCESS_DELAY + 0.05);
        EXPECT_EQ(g->successCount(), c.pairs) << c.what;
        // The local `g` still holds the game here, which lets it be released after the shared
        // pointer is cleared and before the world goes.
        Game::MEMORY.reset();
        g->garbage();
    }
}

TEST_F(MemoryTest, AnOpenedCardFlipsShowsItsFaceAndClosesItselfAfterOneAndAHalfSeconds) {
    enter();
    auto a = card("ID_ZODIAC_1");
    tap("ID_ZODIAC_1");
    EXPECT_TRUE(a->isOpen);
    EXPECT_FALSE(a->touchable());
    EXPECT_TRUE(a->isFlipping());
    EXPECT_EQ(world.played("hi-tech_38"), 1);
    // The flip is over within a second while the card is still open. The next step brings the
    // total to 1.55 s, just past the self-close.
    world.step(1.0);
    EXPECT_FALSE(a->isFlipping());
    EXPECT_TRUE(a->isFaceShown());
    world.step(0.55);
    EXPECT_TRUE(a->isClose);
    EXPECT_FALSE(a->isFaceShown());
    EXPECT_TRUE(a->touchable());
}

TEST_F(MemoryTest, APairClosesACardMidFlipForGood) {
    enter();
    auto x = card("ID_ZODIAC_2");
    tap("ID_ZODIAC_2");
    // One frame puts the flip under way, so that the pair made next catches the card in the middle
    // of it.
    world.frame();
    ASSERT_TRUE(x->isFlipping());
    // Not the twin of the open card, so it opens with a flip and sound of its own. The sounds add
    // up to 2: this card and ID_ZODIAC_2, while the twin adds none.
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    EXPECT_TRUE(x->isClose);
    EXPECT_FALSE(x->isFlipping()) << "closing stops the flip";
    EXPECT_TRUE(card("ID_ZODIAC_1_")->isFaceShown()) << "the pair shows its faces at once";
    EXPECT_EQ(world.played("hi-tech_38"), 2) << "the second card of a pair opens without a flip";
    world.step(1.0);
    // A second is longer than a whole flip, so a flip that had merely been hidden would have
    // turned the face up by now.
    EXPECT_FALSE(x->isFaceShown()) << "a closed card never turns its face up";
    EXPECT_TRUE(x->touchable());
}

TEST_F(MemoryTest, ACardOpenedAgainIsNotClosedByItsEarlierSelfClose) {
    enter();
    auto x = card("ID_ZODIAC_2");
    tap("ID_ZODIAC_2");
    // Timeline: opened at 0 s, closed by the pair at 0.5 s, opened again at 0.6 s. At 1.6 s the
    // first opening's self-close would have struck, yet the card must be open; at 2.2 s the second
    // opening's own 1.5 s are over.
    world.step(0.5);
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_"); // closes x
    ASSERT_TRUE(x->isClose);
    world.step(0.1);
    tap("ID_ZODIAC_2");
    world.step(1.0); // past the first opening's 1.5 s
    EXPECT_TRUE(x->isOpen);
    world.step(0.6);
    EXPECT_TRUE(x->isClose);
}

TEST_F(MemoryTest, APairWaitingForItsCountCannotBeCountedTwice) {
    enter();
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    // Another pair closes every card while the first one waits; it must stay out of play.
    tap("ID_ZODIAC_2");
    tap("ID_ZODIAC_2_");
    // The first pair is still waiting, as no time has passed since its taps. If these two taps
    // counted as a new pair, the total would be 3 instead of 2 and the board would be won too
    // early.
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    EXPECT_TRUE(card("ID_ZODIAC_1")->isFaceShown());
    world.step(Memory::SUCCESS_DELAY + 0.05);
    EXPECT_EQ(game->successCount(), 2);
    tap("ID_ZODIAC_3");
    tap("ID_ZODIAC_3_");
    world.step(Memory::SUCCESS_DELAY + 0.05);
    // The third pair wins the board. The count stays at 3 while the crystal shows and goes back to
    // 0 with the next deal.
    EXPECT_EQ(game->successCount(), 3);
    EXPECT_TRUE(game->slots().empty()) << "the board vanishes with its crystal";
    world.step(1.05);
    EXPECT_EQ(game->currentLevel(), 2);
    EXPECT_EQ(game->slots().size(), 12u) << "the second board is dealt";
    EXPECT_EQ(game->successCount(), 0);
}

TEST_F(MemoryTest, ThePairsLeaveTheBoardGrowingAndTheCountdownStandsDuringTheCrystal) {
    enter();
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    world.step(Memory::SUCCESS_DELAY + 0.02);
    // The card can still be looked up after its pair has been counted: it stays in slots(),
    // growing and then hidden, until the whole board is won.
    auto a = card("ID_ZODIAC_1");
    EXPECT_GT(a->scaleX(), 1.f);
    world.step(0.3);
    EXPECT_FALSE(a->visible());
    EXPECT_NEAR(a->scaleX(), 1.5f, 1e-4);
    // This presses the first pair again as well, since solveBoard() goes through all faces. Those
    // presses must not count, or the single crystal and the count would be off.
    solveBoard();
    world.step(Memory::SUCCESS_DELAY + 0.02);
    const float gauge = game->gaugeWidth();
    EXPECT_TRUE(game->getChildByName("crystal")->visible());
    EXPECT_EQ(ML::crystals, 1);
    world.step(0.9);
    // Compared exactly, not within a tolerance: the countdown must not move at all while the
    // crystal shows.
    EXPECT_EQ(game->gaugeWidth(), gauge);
}

TEST_F(MemoryTest, APairMadeInTheLastFifthOfASecondLosesToTheTimeOut) {
    ML::crystals = 5;
    enter();
    // The pair is made about 0.1 s before the time runs out. The 0.3 s step below then crosses
    // both the time-out and the moment the pair would have been counted, and the time-out has to
    // win.
    world.step(Memory::BOARD_SECONDS[0] - 0.1);
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    world.step(0.3);
    EXPECT_TRUE(game->isEnded());
    EXPECT_EQ(game->successCount(), 0);
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH) << "no crystal: the planet return, shop ready or not";
    EXPECT_TRUE(ML::fromShop);
    EXPECT_TRUE(gearRunning(world));
    EXPECT_EQ(world.played("melodic_lose_01"), 0) << "the memory game's time-out is silent";
}

TEST_F(MemoryTest, ATimeOutAfterAWonBoardGoesToAReadyShop) {
    ML::crystals = 5;
    enter();
    winBoard();
    // BOARD_SECONDS is indexed from 0, so [1] is the second board's time. Winning the first board
    // earned a crystal, which is what opens the way to the shop here, unlike in the test before.
    world.step(Memory::BOARD_SECONDS[1] + 0.1);
    EXPECT_EQ(Game::state, ML::APP_STATE_SHOP);
    EXPECT_FALSE(ML::fromShop);
}

TEST_F(SignedInMemoryTest, TheThirdBoardPaysALifeTheChestAndTheAchievementAndReturnsToThePlanet) {
    ML::crystals = 5;
    enter();
    winBoard();
    winBoard();
    EXPECT_FALSE(world.achievement("ACHIEVEMENT_MEMORY"));
    // winBoard() would also wait out the crystal. Stopping right after the count shows the rewards
    // already paid while Game::state is still empty.
    solveBoard();
    world.step(Memory::SUCCESS_DELAY + 0.02);
    EXPECT_EQ(ML::lives, 4);
    // One crystal for each of the three boards on top of the 5 at the start.
    EXPECT_EQ(ML::crystals, 5 + 3);
    EXPECT_TRUE(world.achievement("ACHIEVEMENT_MEMORY"));
    EXPECT_EQ(world.played("probebot"), 1);
    const auto chests = SharedObjectModel::get_chests_collection();
    ASSERT_EQ(chests.size(), 1u);
    EXPECT_EQ(chests[0].kind, "silver");
    EXPECT_TRUE(Game::state.empty()) << "the routing waits for the crystal";
    world.step(1.05);
    EXPECT_EQ(Game::state, ML::APP_STATE_EARTH) << "always the planet return, even with the shop ready";
    EXPECT_TRUE(ML::fromShop);
}

TEST_F(MemoryTest, WithoutSignInTheThirdBoardSkipsTheAchievement) {
    enter();
    winBoard();
    winBoard();
    winBoard();
    EXPECT_EQ(ML::lives, 4);
    EXPECT_FALSE(world.achievement("ACHIEVEMENT_MEMORY"));
}

TEST_F(MemoryTest, ATouchEndingOnACardsBackOpensIt) {
    enter();
    auto c = game->slots().front();
    // Goes through the stage's touch handling instead of tap(). The second touch finds the card
    // open and not touchable, so the opening sound stays at one.
    world.tapOn(*c);
    EXPECT_TRUE(c->isOpen);
    world.tapOn(*c);
    EXPECT_EQ(world.played("hi-tech_38"), 1) << "an open card takes no touches";
}

TEST_F(MemoryTest, ReleaseIsSafeDuringTheIntroAPendingPairAndTheCrystal) {
    game = world.add<Memory>();
    Game::MEMORY = game;
    world.step(1.0);
    game->garbage();
    // Runs past the moment the intro would have ended; an empty juggler shows that no later call
    // was left behind or added.
    world.step(3.0);
    EXPECT_EQ(Memory::MEMORY_JUGGLER->size(), 0u);

    enter();
    tap("ID_ZODIAC_1");
    tap("ID_ZODIAC_1_");
    game->garbage();
    // Long enough for the waiting pair to have been counted if its call had outlived the release.
    world.step(0.5);
    EXPECT_EQ(game->successCount(), 0);

    enter();
    solveBoard();
    world.step(Memory::SUCCESS_DELAY + 0.02);
    game->garbage();
    EXPECT_FALSE(game->parent());
    // Releasing must also take the game's own juggler out of the engine's, or it would go on being
    // advanced with no game behind it.
    EXPECT_FALSE(world.engine.juggler().contains(Memory::MEMORY_JUGGLER.get()));
    world.step(2.0);
    EXPECT_TRUE(Game::state.empty());
}

TEST_F(DrawnMemoryTest, Screenshot) {
    game = world.add<Memory>();
    Game::MEMORY = game;
    world.step(1.0);
    EXPECT_TRUE(support::isPicture(world.shot("memory-intro"), 540, 960));
    // One second of the intro has already passed, so this runs about a second into the first
    // board, which leaves enough time to solve it.
    world.step(ABonusGame::INTRO_SECONDS);
    winBoard();
    // Two faces that do not match, photographed after 0.6 s, so both are still open. Faces 4 and 5
    // exist from the second board on, face 7 on the third alone.
    tap("ID_ZODIAC_4");
    tap("ID_ZODIAC_5");
    world.step(0.6);
    EXPECT_TRUE(support::isPicture(world.shot("memory-board-2"), 540, 960));
    winBoard();
    tap("ID_ZODIAC_7");
    tap("ID_ZODIAC_7_");
    world.step(0.3);
    EXPECT_TRUE(support::isPicture(world.shot("memory-board-3"), 540, 960));
}
