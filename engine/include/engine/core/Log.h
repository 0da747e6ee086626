#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// One line of the engine's log. Lines go to stderr unless a sink is installed.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    /// Writes `line` (no trailing newline) prefixed with "[engine] ".
    static void write(std::string_view line);
    /// Replaces the destination of every line; an empty sink restores stderr. Tests capture with it.
    static void setSink(Sink sink);
};

} // namespace engine
