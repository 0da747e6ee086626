#pragma once

#include "engine/animation/BlockPool.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

/// A standard allocator drawing on the BlockPool: for `std::allocate_shared` (see `makePooled`)
/// and for containers made per event. Stateless; every instance serves every other's memory.
template <class T> class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {} // NOLINT: rebinding

    [[nodiscard]] T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        } else {
            return static_cast<T*>(BlockPool::allocate(n * sizeof(T)));
        }
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete (p, std::align_val_t{alignof(T)});
        } else {
            BlockPool::deallocate(p, n * sizeof(T));
        }
    }

    template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

/// `std::make_shared` with the object and its control block in one pooled block. Every
/// shared_ptr and weak_ptr rule holds as with make_shared: a fresh object each time, and the
/// block goes back to the pool when the last weak reference is gone.
template <class T, class... Args> std::shared_ptr<T> makePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

/// Leaves at least `count` blocks of the size `makePooled<T>` takes on this thread's free list
/// (up to BlockPool::kKeptPerSize): it makes that many T from `args` at once and lets them go.
/// For the time a level is built, not for play.
template <class T, class... Args> void reservePooled(std::size_t count, const Args&... args) {
    std::vector<std::shared_ptr<T>> made;
    made.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        made.push_back(makePooled<T>(args...));
}

} // namespace engine
