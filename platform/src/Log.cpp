/*
 * Prefixes each line and hands it to one process-wide sink, or writes it to stderr while no sink
 * is set.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {
Log::Sink& sink() {
    static Log::Sink s_sink;
    return s_sink;
}
} // namespace

void Log::write(std::string_view line) {
    std::string full = "[platform] ";
    full.append(line);
    if (sink()) {
        sink()(full);
        return;
    }
    std::fprintf(stderr, "%s\n", full.c_str());
}

void Log::setSink(Sink sink_) {
    sink() = std::move(sink_);
}

} // namespace platform
