#pragma once

#include <cstddef>

namespace engine {

/// SDL's memory (SDL_malloc and its kin, for SDL, SDL_image and SDL_mixer on every thread)
/// comes from an arena of the engine's own instead of the C heap: small blocks of powers of two
/// kept on free lists by size, carved from one large reservation of address space whose pages
/// are only taken as they are written; a large block (16 KiB and more: a picture's pixels) maps
/// pages of its own, all given back to the system when it is freed.
/// A frame that makes a texture, blits through a new plan or flips a picture asks the C heap
/// for nothing. Installed before main (SDL allows it only before its first allocation).
class SdlMemory {
public:
    /// True when SDL's allocations come from the arena (false: SDL kept the C heap, in a
    /// sanitizer's build or where the address space could not be reserved). The functions
    /// below serve either way.
    static bool installed();

    static void* allocate(std::size_t bytes);
    static void* allocateZeroed(std::size_t count, std::size_t size);
    static void* reallocate(void* block, std::size_t bytes);
    static void release(void* block);
    /// The bytes a block from `allocate` may hold.
    static std::size_t usableSize(const void* block);
    /// The arena's blocks handed out now, in bytes (a block's untouched pages are not resident).
    static std::size_t bytesInUse();
};

} // namespace engine
