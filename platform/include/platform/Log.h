#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// One line of the platform's log. Lines go to stderr unless a sink is installed.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    /// Writes `line` (without a trailing newline) prefixed with "[platform] ".
    static void write(std::string_view line);
    /// Replaces the destination of every line; an empty sink restores stderr. Tests capture with it.
    static void setSink(Sink sink);
};

} // namespace platform
