#include "SqliteMemory.h"

#include <engine/animation/BlockPool.h>

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace platform {
namespace {

using engine::BlockPool;

// Each block starts with the size SQLite asked for (it asks for it back through xSize), in
// room that keeps what follows aligned as the pool's blocks are.
constexpr std::size_t kHeader = 16;
static_assert(kHeader >= sizeof(std::size_t) && kHeader % alignof(std::max_align_t) == 0);

std::size_t& sizeOf(void* user) {
    return *static_cast<std::size_t*>(static_cast<void*>(static_cast<char*>(user) - kHeader));
}

void* poolMalloc(int n) {
    if (n <= 0)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(n);
    void* block = nullptr;
    try {
        block = BlockPool::allocate(kHeader + bytes);
    } catch (const std::bad_alloc&) {
        return nullptr; // SQLite answers SQLITE_NOMEM
    }
    void* user = static_cast<char*>(block) + kHeader;
    sizeOf(user) = bytes;
    return user;
}

void poolFree(void* user) {
    if (user == nullptr)
        return;
    BlockPool::deallocate(static_cast<char*>(user) - kHeader, kHeader + sizeOf(user));
}

int poolSize(void* user) {
    return user == nullptr ? 0 : static_cast<int>(sizeOf(user));
}

void* poolRealloc(void* user, int n) {
    if (user == nullptr)
        return poolMalloc(n);
    if (n <= 0) {
        poolFree(user);
        return nullptr;
    }
    const std::size_t held = sizeOf(user);
    const auto wanted = static_cast<std::size_t>(n);
    // The same block serves when the new size is served by the same pooled block size.
    if (wanted <= BlockPool::kLargestBlock - kHeader &&
        BlockPool::blockSize(kHeader + wanted) == BlockPool::blockSize(kHeader + held)) {
        sizeOf(user) = wanted;
        return user;
    }
    void* moved = poolMalloc(n);
    if (moved == nullptr)
        return nullptr; // SQLite keeps the old block
    std::memcpy(moved, user, held < wanted ? held : wanted);
    poolFree(user);
    return moved;
}

int roundUp(int n) {
    return (n + 7) & ~7;
}

int init(void*) {
    return SQLITE_OK;
}

void shutdown(void*) {}

bool g_installed = false;

bool route() {
    sqlite3_mem_methods methods{poolMalloc, poolFree, poolRealloc, poolSize,
                                roundUp,    init,     shutdown,    nullptr};
    g_installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    return g_installed;
}

// Before main: SQLite is first used when a save store opens, long after.
[[maybe_unused]] const bool g_routedAtStart = route();

} // namespace

bool SqliteMemory::install() {
    return g_installed || route();
}

void SqliteMemory::reserveForWrites() {
    if (!g_installed)
        return;
    // A write's statement takes a handful of small blocks and one of its record's size.
    constexpr std::size_t kSmall = 256;
    for (std::size_t bytes = BlockPool::kGranule; bytes <= BlockPool::kLargestBlock;
         bytes += BlockPool::kGranule)
        BlockPool::reserve(bytes, bytes <= kSmall ? 4 : 2);
}

} // namespace platform
