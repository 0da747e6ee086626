/*
 * Drives the SDL audio backend through load, play, stop and unload with WAV files written for the
 * test, and checks the handles it returns. The fixture sets the driver and fills a new folder
 * before a test body builds its backend, because SDL reads the variable when audio is opened. A
 * result of 0 means failure both for a loaded sound and for a play, so the tests compare against 0
 * throughout. The opening hook and the log sink outlive a single backend, so a test that sets one
 * clears it again before its captured locals go away.
 */
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"

#include "engine/assets/AssetFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

// Runs on SDL's dummy audio driver: real mixing into no device.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The second argument is the length in milliseconds: long.wav is expected to measure 3000
        // after loading.
        dir.writeWav("short.wav", 200);
        dir.writeWav("long.wav", 3000);
    }
    enginetest::TempInstall dir;
};

TEST_F(SdlAudioBackendTest, PlaysWithOffsetLoopsAndVolumeAndStops) {
    engine::SdlAudioBackend audio;
    ASSERT_TRUE(audio.isAvailable());
    const auto id = audio.load(dir.root / "long.wav");
    ASSERT_NE(id, 0u);
    EXPECT_NEAR(audio.lengthMs(id), 3000.0, 1.0);
    const auto a = audio.play(id, 0, 0, 1.f);
    const auto b = audio.play(id, 2500, 3, 0.5f); // a view 500 ms long, three times
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    audio.setVolume(b, 0.2f);
    // Stopping one play must leave the other running although both read the same loaded samples.
    audio.stop(a);
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(b));
    const auto wrapped = audio.play(id, 3000.0 * 7 + 100, 0, 1.f); // wraps to 100 ms in
    EXPECT_NE(wrapped, 0u) << "an offset past the end wraps around the length";
    EXPECT_TRUE(audio.isPlaying(wrapped));
}

TEST_F(SdlAudioBackendTest, StaleHandleDoesNotTouchTheChannelsNextPlay) {
    engine::SdlAudioBackend audio;
    ASSERT_TRUE(audio.isAvailable());
    const auto id = audio.load(dir.root / "long.wav");
    const auto first = audio.play(id, 0, 0, 1.f);
    audio.stop(first);
    const auto second = audio.play(id, 0, 0, 1.f); // most likely the same mixer channel
    // A handle has to name one play, not the channel it ran on: if it named the channel, this
    // second stop would silence the new play.
    audio.stop(first);
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_FALSE(audio.isPlaying(first));
    audio.unload(id); // stops what still reads the samples
    EXPECT_FALSE(audio.isPlaying(second));
    EXPECT_EQ(audio.play(id, 0, 0, 1.f), 0u);
}

TEST_F(SdlAudioBackendTest, ManyChannelsAtOnce) {
    engine::SdlAudioBackend audio;
    ASSERT_TRUE(audio.isAvailable());
    const auto id = audio.load(dir.root / "short.wav");
    int playing = 0;
    // Offsets run from 0 to 78 ms, all inside the 200 ms sound. The sum counts plays that were
    // given a handle, not plays still sounding at the end.
    for (int i = 0; i < 40; ++i)
        playing += audio.play(id, 2.0 * i, 1, 1.f) != 0;
    EXPECT_EQ(playing, 40);
}

TEST_F(SdlAudioBackendTest, UndecodableFileIsLoggedNamingIt) {
    dir.writeText("broken.wav", "RIFF not really");
    std::vector<std::string> log;
    engine::Log::setSink([&](const std::string& l) { log.push_back(l); });
    engine::SdlAudioBackend audio;
    EXPECT_EQ(audio.load(dir.root / "broken.wav"), 0u);
    // The sink is emptied before the ASSERT below, whose early return would otherwise leave it
    // holding a reference to a dead vector.
    engine::Log::setSink({});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("broken.wav"), std::string::npos);
}

TEST_F(SdlAudioBackendTest, OpensTheDeviceOnAThreadOfItsOwn) {
    // The opening is held until the test lets it go: a backend that opened on the caller's
    // thread would still be in its constructor, and the hook would give up waiting.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread::id openedOn;
    bool gaveUp = false;
    engine::SdlAudioBackend::setOpeningHook([&] {
        openedOn = std::this_thread::get_id();
        gaveUp = released.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
    });
    {
        engine::SdlAudioBackend audio;
        engine::SdlAudioBackend::setOpeningHook({});
        // This must precede isAvailable(), which waits for the opening while the opening waits for
        // this promise; the other way round, both would stand still until the hook's 20 seconds
        // ran out.
        release.set_value();
        ASSERT_TRUE(audio.isAvailable()) << "asked after the opening was let go: it waits for it";
        EXPECT_FALSE(gaveUp) << "the constructor waited for the device";
        EXPECT_NE(openedOn, std::this_thread::get_id());
        const auto id = audio.load(dir.root / "short.wav");
        ASSERT_NE(id, 0u);
        EXPECT_NE(audio.play(id, 0, 0, 1.f), 0u);
    }
    EXPECT_FALSE(gaveUp);
}

TEST_F(SdlAudioBackendTest, NoDeviceRunsSilentWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> log;
    const auto owner = std::this_thread::get_id();
    bool elsewhere = false; // the log is not the opening thread's to write
    engine::Log::setSink([&](const std::string& l) {
        log.push_back(l);
        elsewhere = elsewhere || std::this_thread::get_id() != owner;
    });
    {
        // The inner scope destroys the backend while the sink is still set, so a line logged
        // during shutdown would count too.
        engine::SdlAudioBackend audio;
        EXPECT_FALSE(audio.isAvailable());
        EXPECT_EQ(audio.load(dir.root / "short.wav"), 0u);
        EXPECT_EQ(audio.play(1, 0, 0, 1.f), 0u);
        audio.stopAll();
    }
    engine::Log::setSink({});
    // One line has to cover the failed opening, the refused load and the refused play together.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("running silent"), std::string::npos);
    EXPECT_FALSE(elsewhere);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
