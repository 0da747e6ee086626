// The class-wide schedulers: every one of them enrols where it is defined, and one call takes
// them all off the root scheduler and empties them.
#include "game/util/ClassSchedulers.h"

#include "game/view/game/Control.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each name is paired with the address of the class's static pointer, not a copy of it, so a test
// reads whatever the class holds at that moment. The table is a function-local static, built on
// the first call and shared by both tests.
const std::vector<std::pair<std::string, const std::shared_ptr<engine::Juggler>*>>& schedulers() {
    static const std::vector<std::pair<std::string, const std::shared_ptr<engine::Juggler>*>> all = {
        {"AStage::STAGE_JUGGLER", &AStage::STAGE_JUGGLER},
        {"AStage::ENEMIES_JUGGLER", &AStage::ENEMIES_JUGGLER},
        {"AStage::BULLETS_JUGGLER", &AStage::BULLETS_JUGGLER},
        {"Control::GEAR_JUGGLER", &Control::GEAR_JUGGLER},
        {"Shooter::SHOOTER_JUGGLER", &Shooter::SHOOTER_JUGGLER},
        {"Asteroids::ASTEROIDS_JUGGLER", &Asteroids::ASTEROIDS_JUGGLER},
        {"Memory::MEMORY_JUGGLER", &Memory::MEMORY_JUGGLER},
    };
    return all;
}

} // namespace

// A count of exactly 1 catches both ways to go wrong: 0 for a scheduler that never enrolled and 2
// for one enrolled twice. Names outside the table above do not fail this test, so a new scheduler
// needs its own row there.
TEST(ClassSchedulers, EverySchedulerOfTheGameIsEnrolledOnceByItsName) {
    const std::vector<std::string> names = ClassSchedulers::names();
    for (const auto& [name, juggler] : schedulers()) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        EXPECT_TRUE(*juggler) << name << " is made before main";
    }
}

TEST(ClassSchedulers, OneCallDetachesAndEmptiesThemAll) {
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>());
    // The owner's address and the text "test" form the key that containsDelayedCalls looks up
    // below. The owner lives to the end of the test.
    auto owner = std::make_shared<int>(0);
    int fired = 0;
    for (const auto& [name, juggler] : schedulers()) {
        engine.juggler().add(*juggler);
        (*juggler)->delayCall([&fired] { ++fired; }, 0.01, owner, "test");
    }
    // Both loops matter: the first puts each scheduler on the root with a waiting call, so the
    // release has something to detach and something to purge.
    ClassSchedulers::releaseAll();
    for (const auto& [name, juggler] : schedulers()) {
        EXPECT_FALSE(engine.juggler().contains(juggler->get())) << name << " still on the root";
        EXPECT_FALSE((*juggler)->containsDelayedCalls(owner.get(), "test")) << name << " kept its call";
        EXPECT_EQ((*juggler)->size(), 0u) << name;
    }
    // A few frames give a call that was left behind the chance to run, so fired staying at 0 says
    // more than the empty sizes alone.
    for (int i = 0; i < 5; ++i)
        engine.advanceFrame();
    EXPECT_EQ(fired, 0) << "a purged call never fires";
    EXPECT_NO_THROW(ClassSchedulers::releaseAll()) << "a second call finds nothing to do";
}
