/*
 * Maps part names to array slots and keeps one state text per slot. Columns count from 1 and
 * segments from 0, so a bad column name gives 0 but a bad segment name -1. Column texts are empty
 * until reset() runs.
 */
#include "game/view/game/stage/neptune/FortressState.h"

#include <charconv>

namespace {

/// Reads all of `text` as a whole number; false when it is anything else.
bool readNumber(const std::string& text, int& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    // Overflow shows in ec; for "12a" ptr stops at the "a", so the text is refused.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

} // namespace

int FortressState::startLevel(int position) {
    static constexpr std::array<int, COLUMNS> levels = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1};
    if (position < 1 || position > COLUMNS)
        return 0;
    // Position 6 reads index 5, level 6; positions 7 to 12 give 7, and 13 drops to 6.
    return levels[static_cast<std::size_t>(position - 1)];
}

std::string FortressState::columnName(int position) {
    return "column " + std::to_string(position);
}

int FortressState::columnPosition(const std::string& name) {
    static const std::string prefix = "column ";
    int position = 0;
    if (name.rfind(prefix, 0) != 0 || !readNumber(name.substr(prefix.size()), position))
        return 0;
    // Rebuilding the name refuses other spellings: "column 07" parses as 7 but differs from
    // "column 7", so it gives 0.
    return position >= 1 && position <= COLUMNS && columnName(position) == name ? position : 0;
}

int FortressState::segmentPosition(const std::string& name) {
    int index = -1;
    if (!readNumber(name, index) || index < 0 || index >= SEGMENTS || std::to_string(index) != name)
        return -1;
    return index;
}

int FortressState::hitsOf(const std::optional<std::string>& saved) {
    if (!saved)
        return 0;
    // "remove" gives 0 just as an unhit segment does, so callers must tell those apart from the
    // saved text.
    return *saved == "1" ? 1 : *saved == "2" ? 2 : 0;
}

void FortressState::reset() {
    for (int p = 1; p <= COLUMNS; ++p)
        _columns[static_cast<std::size_t>(p - 1)] = std::to_string(startLevel(p));
    _segments.fill(std::nullopt);
}

bool FortressState::saveColumn(const std::string& name, const std::string& state) {
    const int position = columnPosition(name);
    if (position == 0)
        return false;
    // The state text is stored as given, without a check.
    _columns[static_cast<std::size_t>(position - 1)] = state;
    return true;
}

bool FortressState::saveSegment(const std::string& name, const std::string& state) {
    const int index = segmentPosition(name);
    if (index < 0)
        return false;
    _segments[static_cast<std::size_t>(index)] = state;
    return true;
}
