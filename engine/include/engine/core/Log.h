#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The program's one log: the engine's lines and those of the layers above it, each line prefixed
/// with the name of the part that wrote it. Lines go to stderr unless a sink is installed.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    /// Writes `line` (no trailing newline) prefixed with "[engine] ".
    static void write(std::string_view line);
    /// Writes `line` prefixed with "[<source>] ": Log::write("platform", ...) gives "[platform] ...".
    static void write(std::string_view source, std::string_view line);
    /// Replaces the destination of every line; an empty sink restores stderr. Tests capture with it.
    static void setSink(Sink sink);
};

} // namespace engine
