#include "engine/sdl/SdlMemory.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kReserved = std::size_t(4) << 30; // address space only: pages come as written
constexpr std::size_t kHeader = 16;                     // the block's class, then its free-list link
constexpr int kSmallestClass = 5;                       // 32-byte blocks
constexpr int kClasses = 40;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kMapFrom = 16 * 1024; // blocks from this size map pages of their own
constexpr std::uint64_t kFromHeap = 0xFF;   // a block the C heap made (the arena was full)
constexpr std::uint64_t kMapped = 0xFE;     // a large block with pages of its own

struct Arena {
    std::mutex mutex;
    char* base = nullptr;
    std::size_t used = 0;
    std::size_t live = 0; // bytes of the blocks handed out
    void* free[kClasses] = {};
};

Arena& arena() {
    // Never destroyed: SDL may free a block after the program's static objects are gone (a
    // thread of its own, an exit handler).
    alignas(Arena) static unsigned char storage[sizeof(Arena)];
    static Arena* a = new (storage) Arena;
    return *a;
}

constexpr std::size_t kLargestBlock = std::size_t(1) << (kClasses - 1);

/// The class of a block for `bytes`; kClasses for a size no class holds.
int classOf(std::size_t bytes) {
    if (bytes > kLargestBlock - kHeader)
        return kClasses;
    int k = kSmallestClass;
    while ((std::size_t(1) << k) < bytes + kHeader)
        ++k;
    return k;
}

std::uint64_t& classField(void* block) {
    return *static_cast<std::uint64_t*>(block);
}
void*& linkField(void* block) {
    return *reinterpret_cast<void**>(static_cast<char*>(block) + 8);
}

void* user(void* block) {
    return static_cast<char*>(block) + kHeader;
}
void* blockOf(const void* user) {
    return const_cast<char*>(static_cast<const char*>(user)) - kHeader;
}

bool install() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers watch the C heap, SDL's blocks included, and find no pointers in an arena
    // of their own: SDL keeps the C heap there, and so do the functions below.
    return false;
#else
    void* base =
        mmap(nullptr, kReserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        return false;
    arena().base = static_cast<char*>(base);
    return SDL_SetMemoryFunctions(
               [](std::size_t n) { return SdlMemory::allocate(n); },
               [](std::size_t c, std::size_t n) { return SdlMemory::allocateZeroed(c, n); },
               [](void* p, std::size_t n) { return SdlMemory::reallocate(p, n); },
               [](void* p) { SdlMemory::release(p); }) == 0;
#endif
}

// Before main: SDL allocates nothing before its first call, and every block it ever frees must
// have come from here.
const bool g_installed = install();

} // namespace

bool SdlMemory::installed() {
    return g_installed;
}

namespace {

/// A block of its own pages for `bytes`, given back whole when it is freed; nullptr when the
/// system has none.
void* mapBlock(std::size_t bytes) {
    const std::size_t length = (bytes + kHeader + kPage - 1) / kPage * kPage;
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    classField(block) = kMapped;
    linkField(block) = reinterpret_cast<void*>(length);
    Arena& a = arena();
    std::lock_guard lock(a.mutex);
    a.live += length;
    return user(block);
}

} // namespace

void* SdlMemory::allocate(std::size_t bytes) {
    if (bytes == 0)
        bytes = 1;
    Arena& a = arena();
    const int k = classOf(bytes);
    // A large block maps pages of its own and unmaps them when freed: kept on a free list by
    // its size, its pages (the first one at least) would stay with the process while blocks of
    // other sizes come and go, as pictures of one planet's sizes give way to another's.
    if (a.base && bytes >= kMapFrom && bytes <= SIZE_MAX - kHeader - kPage)
        return mapBlock(bytes);
    if (a.base && k < kClasses) {
        const std::size_t size = std::size_t(1) << k;
        std::lock_guard lock(a.mutex);
        void* block = a.free[k];
        if (block) {
            a.free[k] = linkField(block);
            a.live += size;
            return user(block);
        }
        const std::size_t at = (a.used + kHeader - 1) / kHeader * kHeader;
        if (at + size <= kReserved) {
            a.used = at + size;
            a.live += size;
            block = a.base + at;
            classField(block) = std::uint64_t(k);
            return user(block);
        }
    }
    if (bytes > SIZE_MAX - kHeader)
        return nullptr;
    void* block = std::malloc(bytes + kHeader); // the arena is full (or absent): the C heap serves
    if (!block)
        return nullptr;
    classField(block) = kFromHeap;
    linkField(block) = reinterpret_cast<void*>(bytes);
    return user(block);
}

void* SdlMemory::allocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    void* p = allocate(count * size);
    if (p)
        std::memset(p, 0, count * size);
    return p;
}

std::size_t SdlMemory::usableSize(const void* p) {
    void* block = blockOf(p);
    const std::uint64_t k = classField(block);
    if (k == kFromHeap)
        return reinterpret_cast<std::size_t>(linkField(block));
    if (k == kMapped)
        return reinterpret_cast<std::size_t>(linkField(block)) - kHeader;
    return (std::size_t(1) << k) - kHeader;
}

void* SdlMemory::reallocate(void* p, std::size_t bytes) {
    if (!p)
        return allocate(bytes);
    const std::size_t held = usableSize(p);
    if (bytes <= held && classField(blockOf(p)) != kFromHeap)
        return p;
    void* moved = allocate(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, held < bytes ? held : bytes);
    release(p);
    return moved;
}

void SdlMemory::release(void* p) {
    if (!p)
        return;
    void* block = blockOf(p);
    const std::uint64_t k = classField(block);
    if (k == kFromHeap) {
        std::free(block);
        return;
    }
    Arena& a = arena();
    if (k == kMapped) {
        const std::size_t length = reinterpret_cast<std::size_t>(linkField(block));
        munmap(block, length);
        std::lock_guard lock(a.mutex);
        a.live -= length;
        return;
    }
    const std::size_t size = std::size_t(1) << k;
    std::lock_guard lock(a.mutex);
    linkField(block) = a.free[k];
    a.free[k] = block;
    a.live -= size;
}

std::size_t SdlMemory::bytesInUse() {
    Arena& a = arena();
    std::lock_guard lock(a.mutex);
    return a.live;
}

} // namespace engine
