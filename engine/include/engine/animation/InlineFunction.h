#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

/// A `void()` callable held in place: anything up to `kInlineSize` bytes (a lambda capturing a
/// few weak or shared pointers, a std::function) is stored inside the object, so making and
/// moving one allocates nothing; larger callables are boxed on the heap, never refused.
/// Move-only, so it also takes callables that cannot be copied. An empty std::function or a
/// null function pointer gives an empty one. Calling an empty one throws std::bad_function_call.
class InlineFunction {
public:
    static constexpr std::size_t kInlineSize = 64;

    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {} // NOLINT: implicit by design, as std::function

    template <class F, class Fn = std::decay_t<F>>
    requires(!std::is_same_v<Fn, InlineFunction> && std::is_invocable_v<Fn&>)
        InlineFunction(F&& fn) { // NOLINT: implicit by design, as std::function
        if constexpr (kNullable<Fn>) {
            if (fn == nullptr)
                return;
        }
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(fn));
            _ops = &kOps<InPlace<Fn>>;
        } else {
            ::new (static_cast<void*>(_storage))
                std::unique_ptr<Fn>(std::make_unique<Fn>(std::forward<F>(fn)));
            _ops = &kOps<Boxed<Fn>>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { take(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            clear();
            take(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        clear();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { clear(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }
    /// True when the callable sits inside this object (false when empty or boxed).
    bool isInline() const noexcept { return _ops != nullptr && _ops->inPlace; }

    void operator()() {
        if (_ops == nullptr)
            throw std::bad_function_call();
        _ops->call(_storage);
    }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to) noexcept; // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
        bool inPlace;
    };

    template <class Fn>
    static constexpr bool kNullable = std::is_pointer_v<Fn> || std::is_same_v<Fn, std::function<void()>>;
    template <class Fn>
    static constexpr bool
        kFitsInline = sizeof(Fn) <= kInlineSize &&
                      alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;

    // How a callable of type Fn is kept: in the storage itself, or behind a unique_ptr there.
    template <class Fn> struct InPlace {
        using Stored = Fn;
        static Fn& target(Stored& s) { return s; }
        static constexpr bool inPlace = true;
    };
    template <class Fn> struct Boxed {
        using Stored = std::unique_ptr<Fn>;
        static Fn& target(Stored& s) { return *s; }
        static constexpr bool inPlace = false;
    };
    template <class Holder> static typename Holder::Stored& stored(void* storage) {
        return *std::launder(static_cast<typename Holder::Stored*>(storage));
    }
    template <class Holder>
    static constexpr Ops kOps{
        [](void* s) { static_cast<void>(std::invoke(Holder::target(stored<Holder>(s)))); },
        [](void* from, void* to) noexcept {
            using Stored = typename Holder::Stored;
            Stored& source = stored<Holder>(from);
            ::new (to) Stored(std::move(source));
            source.~Stored();
        },
        [](void* s) noexcept {
            using Stored = typename Holder::Stored;
            stored<Holder>(s).~Stored();
        },
        Holder::inPlace,
    };

    void take(InlineFunction& other) noexcept {
        if (other._ops != nullptr) {
            other._ops->move(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }
    void clear() noexcept {
        if (const Ops* ops = _ops) {
            _ops = nullptr; // empty before the callable's destructor runs
            ops->destroy(_storage);
        }
    }

    alignas(std::max_align_t) unsigned char _storage[kInlineSize];
    const Ops* _ops = nullptr;
};

} // namespace engine
