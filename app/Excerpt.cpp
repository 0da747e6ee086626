/*
 * Builds a printable excerpt of a text in one pass over its first `limit` bytes, escaping as it
 * goes.
 */
#include "Excerpt.h"

#include <cstdio>

namespace app {

std::string excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    // Counts input bytes, not output: 40 control bytes come out as 160 characters, plus any dots.
    const std::size_t shown = text.size() > limit ? limit : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size())
        out += "...";
    return out;
}

} // namespace app
