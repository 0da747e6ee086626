#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

/// `text` as it may appear inside quotes in an error message: at most `limit` characters of it,
/// control and non-ASCII bytes written as \xNN (quotes and backslashes escaped too), and "..."
/// when it was cut.
std::string excerpt(std::string_view text, std::size_t limit = 40);

} // namespace app
