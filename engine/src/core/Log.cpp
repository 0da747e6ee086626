/*
 * Puts the source in brackets before a line and hands it to the installed sink, or to stderr when
 * none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
Log::Sink& sink() {
    static Log::Sink s_sink;
    return s_sink;
}
} // namespace

void Log::write(std::string_view line) {
    write("engine", line);
}

void Log::write(std::string_view source, std::string_view line) {
    std::string full;
    // The 3 covers the two brackets and the space.
    full.reserve(source.size() + line.size() + 3);
    full.append("[").append(source).append("] ").append(line);
    if (sink()) {
        sink()(full);
        return;
    }
    std::fprintf(stderr, "%s\n", full.c_str());
}

void Log::setSink(Sink s) {
    sink() = std::move(s);
}

} // namespace engine
