#pragma once
#include <utility>
#include <vector>

namespace assetgen {

/// Printable ASCII 32..126 in order.
const std::vector<std::pair<char, const char*>>& glyphTable();
/// Replacement digits of the bold counter face.
const std::vector<std::pair<char, const char*>>& counterDigits();

} // namespace assetgen
