// The asset manager: loads step by step, names, sounds, missing and damaged files, purges.
// How pictures come onto their textures is in AssetManagerPicturesTest.cpp.
#include "engine/assets/AssetManagerFixture.h"

#include "engine/render/Texture.h"
#include "support/AllocationCount.h"

#include <filesystem>
#include <string>
#include <string_view>

using engine::AssetManager;

namespace {

// The two queued folders give three steps, and a frame takes one step. The list of progress values
// therefore shows both how many steps ran and that none of them ran inside the call to loadQueue.
TEST_F(AssetManagerTest, CompletesInLaterFramesWithProgressEndingAtExactlyOne) {
    auto am = make();
    am.enqueue("textures-test/1x");
    am.enqueue("audio");
    std::vector<double> progress;
    // The callback holds progress by reference and runs in later frames, so the list has to live
    // until the last frame has run.
    am.loadQueue([&](double r) { progress.push_back(r); });
    EXPECT_TRUE(progress.empty()) << "nothing may complete inside loadQueue";
    EXPECT_TRUE(am.isLoading());
    EXPECT_FALSE(am.hasTexture("ship"));
    const int frames = runFrames();
    EXPECT_EQ(frames, 3); // two atlas pages and one folder of sounds, one a frame
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[0], progress[1]);
    // This compares doubles exactly. A ratio summed up from thirds could stop just short of 1.0,
    // and callers that wait for r == 1.0, as tests further down do, would never see the load
    // finish.
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_FALSE(am.isLoading());
    EXPECT_TRUE(am.hasTexture("ship"));
    EXPECT_TRUE(am.hasTexture("pilot/pilot-stand-left"));
    EXPECT_TRUE(am.hasSound("armor strike"));
    EXPECT_EQ(render->sizes.size(), 2u); // one upload per page
}

// With nothing queued there is still one call, with 1.0, and it comes from a frame. A caller can
// wait for 1.0 without treating an empty queue as a special case.
TEST_F(AssetManagerTest, EmptyQueueStillCompletesInALaterFrame) {
    auto am = make();
    std::vector<double> progress;
    am.loadQueue([&](double r) { progress.push_back(r); });
    EXPECT_TRUE(progress.empty());
    tasks.run();
    EXPECT_EQ(progress, std::vector<double>{1.0});
}

TEST_F(AssetManagerTest, PurgeDuringALoadAbandonsItAndItsCallbacksNeverRun) {
    auto am = make();
    am.enqueue("textures-test/1x");
    am.enqueue("audio");
    int calls = 0;
    am.loadQueue([&](double) { ++calls; });
    // A single frame takes the first of the three steps, so the purge below meets a load that is
    // under way, with two steps still to come.
    tasks.run();
    EXPECT_EQ(calls, 1);
    am.purge();
    EXPECT_FALSE(am.isLoading());
    // Any step left behind by the purge would run here and raise calls above 1 or bring the
    // textures back.
    runFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(am.hasTexture("ship"));
    EXPECT_TRUE(render->sizes.empty()) << "purge frees the uploaded pages";
    // The manager is usable again afterwards.
    am.enqueue("audio");
    bool done = false;
    am.loadQueue([&](double r) { done = r == 1.0; });
    runFrames();
    EXPECT_TRUE(done);
}

// The callback destroys the manager while that manager's own step is still on the call stack.
// After calling back, the step must not touch any member of the manager, and the two remaining
// steps must not run at all.
TEST_F(AssetManagerTest, PurgeOrDestructionFromInsideTheProgressCallbackIsSafe) {
    // The manager is held by a pointer so that the callback can end its life; the local object
    // that make() gives in other tests could not be destroyed early.
    auto am = std::make_unique<AssetManager>(render, audio, 1.f, dir.root, tasks);
    am->enqueue("textures-test/1x");
    am->enqueue("audio");
    int calls = 0;
    am->loadQueue([&](double) {
        ++calls;
        am.reset(); // the controller owning the manager goes away mid-load
    });
    runFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(render->sizes.empty());
}

// The frame tasks belong to the fixture and outlive the manager, so work it has put there must do
// nothing once the manager is gone. No frame runs before the scope ends, hence not even one call
// is allowed.
TEST_F(AssetManagerTest, DestroyedManagerNeverCallsBack) {
    int calls = 0;
    {
        auto am = make();
        am.enqueue("textures-test/1x");
        am.loadQueue([&](double) { ++calls; });
    }
    runFrames();
    EXPECT_EQ(calls, 0);
}

// Without a failure callback a missing folder is thrown by loadQueue itself, before any frame. A
// second loadQueue while one is pending is a mistake of the caller rather than of the files, so it
// is a logic_error.
TEST_F(AssetManagerTest, MissingFolderAndSecondLoadAreErrors) {
    auto am = make();
    am.enqueue("textures-mars/1x");
    try {
        am.loadQueue({});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("textures-mars/1x: no such asset folder"), std::string::npos);
    }
    // A fresh manager keeps this half apart from the failed load above. No frame runs between the
    // two calls, so the first load is certainly still pending at the second.
    auto other = make();
    other.enqueue("audio");
    other.loadQueue({});
    EXPECT_THROW(other.loadQueue({}), std::logic_error);
}

// Damage inside a folder that exists shows only when its step runs, so loadQueue returns normally
// and the error comes out of the frame. The first atlas lacks a width; the second is well formed,
// but its picture was never written.
TEST_F(AssetManagerTest, DamagedAtlasThrowsFromItsFrameNamingTheFile) {
    dir.writeText(
        "textures-bad/2x/atlas-0.xml",
        R"(<TextureAtlas imagePath="atlas-0.png"><SubTexture name="x" x="0" y="0" height="3"/></TextureAtlas>)");
    dir.writeText(
        "textures-nopng/2x/atlas-0.xml",
        R"(<TextureAtlas imagePath="atlas-0.png"><SubTexture name="x" x="0" y="0" width="3" height="3"/></TextureAtlas>)");
    struct Case {
        const char* folder;
        const char* message;
    };
    for (const Case c :
         {Case{"textures-bad/2x", "textures-bad/2x/atlas-0.xml: no attribute 'width' in SubTexture 'x'"},
          Case{"textures-nopng/2x", "textures-nopng/2x/atlas-0.png: no such file"}}) {
        auto am = make(2.f);
        am.enqueue(c.folder);
        am.loadQueue({});
        try {
            runFrames();
            FAIL() << c.folder;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A step that throws must also end the load; otherwise the manager would report loading
        // for ever and refuse the next loadQueue.
        EXPECT_FALSE(am.isLoading());
    }
}

// The two cases fail at different points without a failure callback: the missing folder inside
// loadQueue, the damaged atlas in a frame. With the callback both take the same way, one report
// from a later frame and no exception, so a caller handles errors in one place.
TEST_F(AssetManagerTest, WithAFailureCallbackEveryLoadErrorIsReportedInALaterFrame) {
    dir.writeText(
        "textures-bad/1x/atlas-0.xml",
        R"(<TextureAtlas imagePath="atlas-0.png"><SubTexture name="x" x="0" y="0" height="3"/></TextureAtlas>)");
    struct Case {
        const char* folder;
        const char* message;
    };
    for (const Case c : {Case{"textures-mars/1x", "textures-mars/1x: no such asset folder"},
                         Case{"textures-bad/1x", "textures-bad/1x/atlas-0.xml: no attribute 'width'"}}) {
        SCOPED_TRACE(c.folder);
        auto am = make();
        am.enqueue(c.folder);
        std::vector<std::string> failures;
        int progress = 0;
        ASSERT_NO_THROW(am.loadQueue([&](double) { ++progress; },
                                     [&](const std::string& what) { failures.push_back(what); }));
        EXPECT_TRUE(failures.empty()) << "nothing is reported inside the call";
        EXPECT_TRUE(am.isLoading());
        EXPECT_NO_THROW(runFrames());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find(c.message), std::string::npos) << failures[0];
        EXPECT_EQ(progress, 0);
        EXPECT_FALSE(am.isLoading());
        // The manager is usable again afterwards.
        am.enqueue("audio");
        bool done = false;
        // The second load reports into the same list, so a size that stays at 1 shows both that
        // the old failure is not repeated and that the new load has none.
        am.loadQueue([&](double r) { done = r == 1.0; },
                     [&](const std::string& what) { failures.push_back(what); });
        runFrames();
        EXPECT_TRUE(done);
        EXPECT_EQ(failures.size(), 1u);
    }
    // A purge before the report abandons it with the load.
    auto am = make();
    am.enqueue("textures-mars/1x");
    int reports = 0;
    // The missing folder is already known to be an error here, but its report waits for a frame,
    // and the purge comes first.
    am.loadQueue({}, [&](const std::string&) { ++reports; });
    am.purge();
    runFrames();
    EXPECT_EQ(reports, 0);
}

TEST_F(AssetManagerTest, FrameSequencesComeInNameOrderAndSizesFollowTheScale) {
    // A folder of 1x pictures is loaded by a manager at scale 2 on purpose: the size in points
    // follows the manager's scale and not the folder's name, so 16 pixels become 16 / 2 = 8
    // points.
    auto am = make(2.f);
    am.enqueue("textures-test/1x");
    am.loadQueue({});
    runFrames();
    // The numbers are padded with zeros, so the order of the strings is the order of the frames.
    // Without padding, "blast-10" would sort before "blast-2" and an animation would play out of
    // order.
    EXPECT_EQ(am.textureNames("blast-"), (std::vector<std::string>{"blast-01", "blast-02", "blast-10"}));
    const auto frames = am.getTextures("blast-");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], am.getTexture("blast-01"));
    EXPECT_EQ(frames[2], am.getTexture("blast-10"));
    EXPECT_FLOAT_EQ(am.getTexture("ship")->width(), 8.f); // 16 px at scale 2
}

// The message lists the loaded folders in the order they were queued, which tells a misspelt name
// from a folder that was not loaded. A prefix that matches nothing is an error too, not an empty
// list.
TEST_F(AssetManagerTest, MissingNameThrowsNamingFoldersInStrictMode) {
    auto am = make();
    loadStrict(am);
    try {
        am.getTexture("shipp");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "AssetManager [textures-test/1x, audio]: no texture 'shipp'");
    }
    EXPECT_THROW(am.getTextures("nothing-"), std::out_of_range);
    EXPECT_THROW(am.playSound("armour strike"), std::out_of_range);
}

// Names asked for in play are views of text the caller keeps: a view finds the entry its
// name's string finds, whether or not it ends the text it is part of, and a long name makes no
// string on the way.
TEST_F(AssetManagerTest, NamesLookedUpByViewsFindTheSameEntriesWithoutAllocating) {
    auto am = make();
    loadStrict(am);
    const std::string buffer = "pilot/pilot-stand-left|armor strike|blast-";
    const std::string_view all(buffer);
    // The first name fills characters 0 to 21, the second 23 to 34, and the prefix runs from 36 to
    // the end. The first two views are followed by '|' and not by a terminating zero, so a lookup
    // that read them as C strings would run on into the next name.
    const std::string_view pilot = all.substr(0, 22), hit = all.substr(23, 12), blast = all.substr(36);

    // Only lookups may stand between the two readings of the counter. Calls that build vectors or
    // strings, and the checks themselves, may allocate and so come afterwards. The whole buffer
    // has 42 characters, too long for the usual small-string storage, so a temporary string made
    // from it would be counted.
    std::size_t before = support::allocationCount();
    const auto byView = am.getTexture(pilot);
    const auto soundByView = am.getSound(hit);
    const bool has = am.hasTexture(pilot) && am.hasSound(hit) && !am.hasTexture(all) && !am.hasSound(all);
    EXPECT_EQ(support::allocationCount() - before, 0u) << "a long name looked up makes no string";
    EXPECT_TRUE(has);
    EXPECT_EQ(byView, am.getTexture(std::string("pilot/pilot-stand-left")));
    EXPECT_EQ(soundByView, am.getSound(std::string("armor strike")));
    EXPECT_EQ(am.getTextures(blast), am.getTextures("blast-"));
    EXPECT_EQ(am.textureNames(blast), (std::vector<std::string>{"blast-01", "blast-02", "blast-10"}));
    EXPECT_TRUE(am.playSound(hit));
    EXPECT_EQ(audio->loadCount(), 1) << "the view plays the sound decoded with its folder";

    // A view that is only the front of a name is another name, and the error quotes the view alone.
    try {
        am.getTexture(pilot.substr(0, 11));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "AssetManager [textures-test/1x, audio]: no texture 'pilot/pilot'");
    }
    EXPECT_THROW(am.getSound(hit.substr(0, 5)), std::out_of_range);
}

// Five failed requests give three log lines: 'shipp' is asked for twice and logged once, the
// prefix once, and the sound twice but logged once. A name missed in every frame therefore does
// not flood the log.
TEST_F(AssetManagerTest, MissingNameInGameModeGivesAPlaceholderAndOneLogLine) {
    auto am = make();
    am.setMissingNames(AssetManager::MissingNames::Placeholder);
    am.enqueue("textures-test/1x");
    am.loadQueue({});
    runFrames();
    auto a = am.getTexture("shipp");
    auto b = am.getTexture("shipp");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_GT(a->width(), 0.f);
    // An unknown prefix gives one placeholder and not an empty list, so code that takes the first
    // frame of a sequence still finds one.
    EXPECT_EQ(am.getTextures("nothing-").size(), 1u);
    EXPECT_EQ(am.playSound("no such sound"), nullptr);
    EXPECT_EQ(am.playSound("no such sound"), nullptr);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("no texture 'shipp'"), std::string::npos);
    EXPECT_NE(log[2].find("no sound 'no such sound'"), std::string::npos);
}

// A short sound is decoded with its folder (no disk read when it first plays in a level); a long
// one on its first play.
TEST_F(AssetManagerTest, ShortSoundsDecodeWithTheirFolderLongOnesOnFirstPlay) {
    auto am = make();
    am.enqueue("audio");
    am.loadQueue({});
    runFrames();
    EXPECT_EQ(audio->loadCount(), 1) << "the short hit only";
    // After the name come the start in milliseconds, the loop count and the volume. The loop count
    // is the total number of plays, so 1 and the default 0 both play once and 1000 plays a
    // thousand times.
    auto hit = am.playSound("armor strike", 0, 1, 0.7f);
    auto hit2 = am.playSound("armor strike");
    EXPECT_EQ(audio->loadCount(), 1) << "a decoded sound is kept";
    auto music = am.playSound("music_loop", 1500, 1000, 0.3f);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio->loadCount(), 2) << "the music on its first play";
    // The records stand in the order of the calls: 0 and 1 are the two hits, 2 is the music.
    ASSERT_EQ(audio->plays().size(), 3u);
    EXPECT_EQ(audio->plays()[2].startMs, 1500);
    EXPECT_EQ(audio->plays()[2].plays, 1000);
    EXPECT_FLOAT_EQ(audio->plays()[2].volume, 0.3f);
    EXPECT_EQ(audio->plays()[0].plays, 1); // loop count 1: once
    EXPECT_EQ(audio->plays()[1].plays, 1); // the default 0: once
    EXPECT_NEAR(am.getSound("music_loop")->lengthMs(), 4000.0, 0.1);

    music->setVolume(1.f);
    EXPECT_FLOAT_EQ(audio->volumeOf(music->id()), 1.f);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    audio->stopAll();
    EXPECT_FALSE(hit->isPlaying());

    am.purge();
    EXPECT_EQ(audio->loadedCount(), 0) << "purge frees decoded sounds";
    EXPECT_FALSE(hit2->isPlaying());
    hit2->stop(); // a stale handle stays safe
}

// Built with false, the backend acts as if there were no device. A known sound then gives null
// without an exception, and the count of 0 shows that even the short sound, otherwise decoded with
// its folder, is left alone.
TEST_F(AssetManagerTest, NoAudioDeviceMeansNoChannelAndNoDecoding) {
    auto silent = std::make_shared<engine::NullAudioBackend>(false);
    AssetManager am(render, silent, 1.f, dir.root, tasks);
    am.enqueue("audio");
    am.loadQueue({});
    runFrames();
    EXPECT_EQ(am.playSound("armor strike"), nullptr);
    EXPECT_EQ(silent->loadCount(), 0);
}

TEST_F(AssetManagerTest, ChannelOutlivesItsBackend) {
    // The channel is declared outside the scope, so it is still held when the manager and then the
    // backend are destroyed. Afterwards it must report that it is not playing, and its other calls
    // must return without reaching for the backend.
    std::shared_ptr<engine::SoundChannel> channel;
    {
        auto backend = std::make_shared<engine::NullAudioBackend>();
        AssetManager am(render, backend, 1.f, dir.root, tasks);
        am.enqueue("audio");
        am.loadQueue({});
        runFrames();
        channel = am.playSound("armor strike");
        ASSERT_TRUE(channel);
    }
    EXPECT_FALSE(channel->isPlaying());
    channel->setVolume(0.5f);
    channel->stop();
}

// A length of 0.0 means that the header could not be read. The second file starts like a WAV file
// but holds no usable header, so the backend falls back to 1000 ms for it and a sound never has
// zero length there.
TEST(NullAudioBackendTest, ReadsWavLengthFromTheHeader) {
    enginetest::TempInstall dir;
    dir.writeWav("a.wav", 750);
    dir.writeText("b.wav", "RIFF....junk");
    EXPECT_NEAR(engine::NullAudioBackend::wavLengthMs(dir.root / "a.wav"), 750.0, 0.05);
    EXPECT_EQ(engine::NullAudioBackend::wavLengthMs(dir.root / "b.wav"), 0.0);
    engine::NullAudioBackend backend;
    const auto id = backend.load(dir.root / "b.wav");
    EXPECT_EQ(backend.lengthMs(id), 1000.0); // unknown format: the fixed stand-in length
}

} // namespace
