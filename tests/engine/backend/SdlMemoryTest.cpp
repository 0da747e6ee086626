// SDL's memory comes from the engine's arena: what SDL does in a frame (make a texture, blit
// through a new plan, flip a picture) asks the C heap for nothing, and the arena behaves as a
// heap must.
#include "engine/sdl/SdlMemory.h"

#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "support/AllocationCount.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::SdlMemory;

TEST(SdlMemory, ServesAsAHeap) {
    struct Case {
        std::size_t bytes;
    };
    for (const Case c : {Case{1}, Case{15}, Case{16}, Case{100}, Case{4096}, Case{70000}, Case{3 << 20}}) {
        SCOPED_TRACE(c.bytes);
        auto* p = static_cast<std::uint8_t*>(SdlMemory::allocate(c.bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        EXPECT_GE(SdlMemory::usableSize(p), c.bytes);
        std::memset(p, 0xAB, c.bytes);
        p = static_cast<std::uint8_t*>(SdlMemory::reallocate(p, c.bytes * 3)); // kept what it held
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 0xAB);
        EXPECT_EQ(p[c.bytes - 1], 0xAB);
        SdlMemory::release(p);
        auto* z = static_cast<std::uint8_t*>(SdlMemory::allocateZeroed(c.bytes, 2));
        ASSERT_NE(z, nullptr);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < c.bytes * 2; ++i)
            nonZero += z[i] != 0;
        EXPECT_EQ(nonZero, 0u) << "a reused block is cleared";
        SdlMemory::release(z);
    }
    void* a = SdlMemory::allocate(200);
    SdlMemory::release(a);
    void* b = SdlMemory::allocate(180); // the same size of block: the freed one serves again
    if (SdlMemory::installed()) {       // (the C heap, in a sanitizer's build, keeps it away)
        EXPECT_EQ(a, b);
    }
    SdlMemory::release(b);
    SdlMemory::release(nullptr);
    // A size no block holds is refused, as the C heap refuses it.
    EXPECT_EQ(SdlMemory::allocate(SIZE_MAX - 8), nullptr);
    EXPECT_EQ(SdlMemory::allocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// A large block (a picture's pixels) gives every page back when it is freed: kept for its size
// class, a session's pictures of one planet's sizes stayed with the process after it was left
// (a whole session in a window peaked at 75 MiB against 61 on the C heap).
TEST(SdlMemory, AFreedLargeBlockGivesEveryPageBack) {
    if (!SdlMemory::installed())
        GTEST_SKIP() << "SDL keeps the C heap in this build";
    const std::size_t inUse = SdlMemory::bytesInUse();
    for (const std::size_t bytes : {std::size_t(20000), std::size_t(70000), std::size_t(3) << 20}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<std::uint8_t*>(SdlMemory::allocate(bytes));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5A, bytes);
        EXPECT_GE(SdlMemory::bytesInUse(), inUse + bytes);
        const auto page = reinterpret_cast<std::uintptr_t>(p) / 4096 * 4096;
        SdlMemory::release(p);
        EXPECT_EQ(SdlMemory::bytesInUse(), inUse);
        unsigned char resident[4] = {};
        const std::size_t span = std::min<std::size_t>(bytes, 4 * 4096);
        EXPECT_NE(mincore(reinterpret_cast<void*>(page), span, resident), 0) << "the pages are still mapped";
        EXPECT_EQ(errno, ENOMEM);
    }
}

TEST(SdlMemory, WhatSdlDoesInAFrameAsksTheHeapForNothing) {
    if (!support::heapCallsCounted())
        GTEST_SKIP() << "the heap's calls are not counted in this build";
    ASSERT_TRUE(SdlMemory::installed());
    engine::WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.headless = true;
    engine::SdlWindow window(config);
    SDL_Renderer* renderer = window.renderBackend()->renderer();
    std::vector<std::uint32_t> pixels(32 * 32, 0x80FF8040u);
    auto frame = [&] {
        // A texture made and dropped, blits through plans made anew (tint switched on and off,
        // another target), and SDL's own flipping blit, which makes pictures of its own.
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 32, 32);
        SDL_UpdateTexture(t, nullptr, pixels.data(), 32 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer, window.renderBackend()->target());
        const SDL_Rect at{3, 3, 20, 20};
        for (int tint = 0; tint < 4; ++tint) {
            SDL_SetTextureColorMod(t, 255, tint % 2 ? 128 : 255, 255);
            SDL_RenderCopy(renderer, t, nullptr, &at);
        }
        SDL_RenderCopyEx(renderer, t, nullptr, &at, 180.0, nullptr, SDL_FLIP_VERTICAL);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(t);
    };
    frame(); // SDL's first use of each path
    const std::size_t before = support::heapCallCount();
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(support::heapCallCount() - before, 0u);
}

} // namespace
