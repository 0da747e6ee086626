#pragma once

namespace engine {

/// The width to make a texture of 4-byte pixels at (the columns past `width` are never drawn)
/// so that SDL's plain copy of it goes row by row through memcpy. With 16-byte aligned rows SDL
/// copies with non-temporal stores, which bypass the cache: here several times slower than a
/// cached copy, and the frame is read back at once by the next blend anyway.
inline int plainCopyWidth(int width) {
    return width % 4 == 0 ? width + 1 : width;
}

} // namespace engine
