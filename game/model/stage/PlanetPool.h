#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

/// One cyclic pool of a planet's asset model: `MAX_VALUE` objects built in advance, handed out
/// from the last index down to the first and then from the last again, with no return and no
/// in-use check. The pool owns its objects; levels and containers only borrow them.
/// `T` must offer `freeze()` and `garbage()` (every pooled game object does).
template <class T> class PlanetPool {
public:
    explicit PlanetPool(std::string name) : _name(std::move(name)) {}

    /// Builds `n` new objects, from the last index down to 0; enemies are parked as they are
    /// made (`freezeEach`). A pool that exists is replaced and its old objects released.
    template <class... Args> void build(unsigned int n, bool freezeEach, Args&&... args) {
        release();
        std::vector<std::shared_ptr<T>> made(n);
        for (unsigned int i = n; i-- > 0;) {
            auto object = std::make_shared<T>(args...);
            if (freezeEach)
                object->freeze();
            made[i] = std::move(object);
        }
        objects = std::move(made);
        MAX_VALUE = counter = n;
    }

    /// The next object in turn (index n-1 first). Throws std::logic_error naming the pool when
    /// it was never built.
    std::shared_ptr<T> next() {
        if (MAX_VALUE == 0)
            throw std::logic_error("planet pool " + _name +
                                   ": an object was asked for before the pool was built");
        if (counter == 0)
            counter = MAX_VALUE;
        --counter;
        current = objects[counter];
        return current;
    }

    /// Parks, releases and detaches every object from the last index down, then drops them.
    void release() {
        while (!objects.empty()) {
            auto object = std::move(objects.back());
            objects.pop_back();
            if (!object)
                continue;
            object->freeze();
            object->garbage();
            object->removeFromParent(true);
        }
        current.reset();
        MAX_VALUE = counter = 0;
    }

    const std::string& name() const { return _name; }

    std::vector<std::shared_ptr<T>> objects; ///< the pool's array (index 0 first)
    unsigned int MAX_VALUE = 0;              ///< pool size
    unsigned int counter = 0;                ///< hand-out counter: the next object is index counter-1
    std::shared_ptr<T> current;              ///< the object handed out last

private:
    std::string _name;
};
