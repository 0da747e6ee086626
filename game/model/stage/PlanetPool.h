#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class PoolObject;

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

/// One row of a planet asset model's kind table: the pool of one kind with its public flag, and
/// for an enemy bullet the bullet kind the bullet spawner hands it out under while it exists (the
/// planet's stage controller registers the table's bullet kinds with the spawner).
struct PlanetKind {
    std::string kind;                                  ///< "Warrior_1" ...
    bool* flag = nullptr;                              ///< the model's `IS_<kind>`
    std::function<void(unsigned int)> build;           ///< replaces the pool with n new objects
    std::function<void()> release;                     ///< drops the pool's objects
    std::function<unsigned int()> size;                ///< the pool's size
    std::string bulletKind;                            ///< enemy bullets: `ModelLocator::BULLET_...`
    std::function<std::shared_ptr<PoolObject>()> next; ///< the next object in turn
};

/// The row of the pool of `T`: its objects made from `args` (copied into the row: a reference goes
/// in as `std::cref`), each parked as it is made when `freezeEach`.
template <class T, class... Args>
PlanetKind planetPoolKind(PlanetPool<T>& pool, bool& flag, bool freezeEach, Args... args) {
    PlanetKind k;
    k.kind = pool.name();
    k.flag = &flag;
    k.build = [&pool, freezeEach, args...](unsigned int n) { pool.build(n, freezeEach, args...); };
    k.release = [&pool] { pool.release(); };
    k.size = [&pool] { return pool.MAX_VALUE; };
    k.next = [&pool] { return std::static_pointer_cast<PoolObject>(pool.next()); };
    return k;
}

/// The row of an enemy pool: its objects are made from `args` (as `planetPoolKind` says) and
/// parked as they are made; levels find the pool by its kind.
template <class T, class... Args> PlanetKind enemyPoolKind(PlanetPool<T>& pool, bool& flag, Args... args) {
    return planetPoolKind(pool, flag, true, std::move(args)...);
}

/// The row of an enemy bullet pool: its objects are made from `args` (as `planetPoolKind` says)
/// and stored as made, and once the pool is built the bullet spawner hands them out for
/// `bulletKind`.
template <class T, class... Args>
PlanetKind bulletPoolKind(PlanetPool<T>& pool, bool& flag, std::string bulletKind, Args... args) {
    PlanetKind k = planetPoolKind(pool, flag, false, std::move(args)...);
    k.bulletKind = std::move(bulletKind);
    return k;
}
