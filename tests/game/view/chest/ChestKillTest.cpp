// A chest opened and the program killed in the middle of its opening: a child process runs the
// opening on the saved store of a folder and is killed (SIGKILL) at a given moment; the store
// read afterwards holds either the chest, or its loot, never neither.
#include "game/view/chest/ChestController.h"

#include "game/view/chest/ChestIcon.h"
#include "support/GameWorld.h"
#include "support/Units.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/chest/ChestController.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/item/Coin.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "platform/ScrollList.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using support::TempDir;
using World = support::GameWorld;

std::uint64_t seedForRoll(int r) {
    for (std::uint64_t seed = 1; seed < 200000; ++seed) {
        platform::Random probe(seed);
        if (probe.intRange(0, 100) == r)
            return seed;
    }
    return 1;
}

/// The child: opens chest "K" of the store in `folder` with roll `r`, reports on `fd` once the
/// chest was tapped open and `framesAfterTap` more frames have run, then keeps running until killed.
[[noreturn]] void openAndWait(const std::filesystem::path& folder, int r, int framesAfterTap, int fd) {
    int code = 0;
    try {
        // The world keeps its store in `folder`: a killed child leaves no folder of its own behind.
        World::Options options = World::Options::progression();
        options.saveFolder = folder;
        World world(options);
        SOM::set_htp_first_chest_first_card_step_1_viewed();
        SOM::set_htp_first_chest_first_card_step_2_viewed();
        SOM::set_htp_first_chest_first_card_step_3_viewed();
        SOM::award_chest("silver", "K", true);
        Game::CHEST->setToMainMenu();
        world.tapOn(*Game::CHEST->row()->itemAt(0));
        world.step(0.6);
        platform::Random::game().seed(seedForRoll(r));
        world.tapOn(*Game::CHEST->getChildByName("silver"));
        for (int i = 0; i < framesAfterTap; ++i)
            world.frame();
        const char ready = Game::CHEST->phase() == ChestController::Phase::Result ? 'R' : 'E';
        if (::write(fd, &ready, 1) != 1)
            code = 3;
        for (int i = 0; i < 60 * 60; ++i) {
            world.frame();
            ::usleep(1000);
        }
    } catch (...) {
        code = 2;
    }
    ::_exit(code);
}

struct KillCase {
    int r;              // 10: a common card; 60: coins
    int framesAfterTap; // when the kill comes
};

class ChestKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(ChestKill, NothingIsLostWhenTheProgramIsKilledMidOpening) {
    TempDir folder;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        openAndWait(folder.path(), GetParam().r, GetParam().framesAfterTap, fds[1]);
    }
    ::close(fds[1]);
    char ready = 0;
    const auto got = ::read(fds[0], &ready, 1);
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child ended before the opening (exit status " << status << ")";
    ASSERT_EQ(ready, 'R') << "the opening had already ended";
    ASSERT_TRUE(WIFSIGNALED(status));

    // The next launch.
    SOM::open(folder.path());
    const bool chestLeft = !SOM::get_chests_collection().empty();
    const bool cardKept = !SOM::get_singleplayer_cards_collection().empty();
    const int coins = SOM::get_coins();
    SOM::close();
    EXPECT_FALSE(chestLeft) << "the tap opened the chest";
    if (GetParam().r < 31) {
        EXPECT_TRUE(cardKept) << "the card was kept at the tap";
        EXPECT_EQ(coins, 0);
    } else {
        EXPECT_FALSE(cardKept);
        EXPECT_GE(coins, 40) << "the coins were paid at the tap";
        EXPECT_LE(coins, 199);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChestKill,
                         ::testing::Values(KillCase{10, 0}, KillCase{10, 30}, KillCase{10, 200},
                                           KillCase{60, 0}, KillCase{60, 60}));

} // namespace
