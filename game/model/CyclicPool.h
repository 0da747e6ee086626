#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// A fixed set of objects built in advance and handed out in turn: index n-1 down to 0, then
/// n-1 again, for as long as the pool lives. Nothing is given back and nothing checks whether an
/// object is still in play: its user parks it when done, and its next user places it anew.
/// The object type may be incomplete where the pool is declared; it must be complete where
/// `build` is called.
template <class T> class CyclicPool {
public:
    explicit CyclicPool(std::string name = {}) : _name(std::move(name)) {}

    /// Builds `n` new objects, constructed with `args`, from the last place down to the first;
    /// `freezeEach` parks every object as it is made. A second build replaces the old objects.
    template <class C = T, class... Args> void build(unsigned int n, bool freezeEach, Args&&... args) {
        _capacity = _counter = n;
        std::vector<std::shared_ptr<T>> objects(n);
        for (unsigned int i = n; i-- > 0;) {
            auto object = std::make_shared<C>(args...);
            if (freezeEach)
                object->freeze();
            objects[i] = std::move(object);
        }
        _objects = std::move(objects);
        _built = true;
    }

    /// The next object in turn. Throws std::logic_error for a pool that was never built (or is empty).
    std::shared_ptr<T> next() {
        if (_capacity == 0)
            throw std::logic_error("cyclic pool " + (_name.empty() ? std::string("(unnamed)") : _name) +
                                   ": an object was asked for before the pool was built");
        if (_counter == 0)
            _counter = _capacity;
        --_counter;
        return _objects[_counter];
    }

    bool built() const { return _built; }
    unsigned int capacity() const { return _capacity; }
    /// How many objects are left before the pool starts again at the last place.
    unsigned int counter() const { return _counter; }
    /// Every object, index 0 first (for parking them all, last index first).
    const std::vector<std::shared_ptr<T>>& objects() const { return _objects; }
    /// Drops every object (a planet's pools when its state is left).
    void clear() {
        _objects.clear();
        _capacity = _counter = 0;
        _built = false;
    }

private:
    std::string _name;
    std::vector<std::shared_ptr<T>> _objects;
    unsigned int _capacity = 0;
    unsigned int _counter = 0;
    bool _built = false;
};
