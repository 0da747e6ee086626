#include "game/util/ClassSchedulers.h"

#include "game/util/ViewKit.h"

#include "engine/animation/Juggler.h"

#include <utility>

namespace {

struct Enrolled {
    std::string name;
    std::shared_ptr<engine::Juggler> juggler;
};

/// Made on first use: the schedulers are defined in several files, made before `main` in an
/// order the linker picks.
std::vector<Enrolled>& enrolled() {
    static std::vector<Enrolled> all;
    return all;
}

} // namespace

std::shared_ptr<engine::Juggler> ClassSchedulers::make(std::string name) {
    auto juggler = std::make_shared<engine::Juggler>();
    enrolled().push_back({std::move(name), juggler});
    return juggler;
}

void ClassSchedulers::releaseAll() {
    engine::Juggler* root = rootJuggler();
    for (const Enrolled& e : enrolled()) {
        if (root)
            root->remove(e.juggler.get());
        e.juggler->purge();
    }
}

std::vector<std::string> ClassSchedulers::names() {
    std::vector<std::string> out;
    for (const Enrolled& e : enrolled())
        out.push_back(e.name);
    return out;
}
