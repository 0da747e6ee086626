#pragma once
// The asset manager's tests share this: a throw-away install folder with two small atlas pages
// and two sounds, a counting render backend and the frame tasks the manager steps on.

#include "engine/assets/AssetManager.h"
#include "engine/core/FrameTasks.h"
#include "engine/core/Log.h"
#include "engine/null/NullAudioBackend.h"

#include "engine/assets/AssetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AssetManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeAtlas("textures-test/1x", 0,
                       R"(<SubTexture name="ship" x="0" y="0" width="16" height="16"/>)"
                       R"(<SubTexture name="blast-10" x="16" y="0" width="8" height="8"/>)"
                       R"(<SubTexture name="blast-02" x="24" y="0" width="8" height="8"/>)"
                       R"(<SubTexture name="blast-01" x="32" y="0" width="8" height="8"/>)");
        dir.writeAtlas("textures-test/1x", 1,
                       R"(<SubTexture name="pilot/pilot-stand-left" x="0" y="0" width="32" height="64"/>)");
        dir.writeWav("audio/armor strike.wav", 250);
        dir.writeWav("audio/music_loop.wav", 4000); // longer than a preloaded sound
        engine::Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { engine::Log::setSink({}); }

    engine::AssetManager make(float scale = 1.f) {
        return engine::AssetManager(render, audio, scale, dir.root, tasks);
    }
    /// Both folders loaded, a missing name throwing.
    void loadStrict(engine::AssetManager& am) {
        am.setMissingNames(engine::AssetManager::MissingNames::Throw);
        am.enqueue("textures-test/1x");
        am.enqueue("audio");
        am.loadQueue({});
        runFrames();
    }
    /// Runs frames until the queue is empty (at most `limit`); returns the frames run.
    int runFrames(int limit = 100) {
        int n = 0;
        while (!tasks.empty() && n < limit) {
            tasks.run();
            ++n;
        }
        return n;
    }

    enginetest::TempInstall dir;
    std::shared_ptr<enginetest::CountingRenderBackend> render =
        std::make_shared<enginetest::CountingRenderBackend>();
    std::shared_ptr<engine::NullAudioBackend> audio = std::make_shared<engine::NullAudioBackend>();
    engine::FrameTasks tasks;
    std::vector<std::string> log;
};
