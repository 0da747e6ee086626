#pragma once

#include <array>
#include <optional>
#include <string>

/// The damage done to the space fortress, kept by its level across lost ships: the armour
/// level of each of the eighteen shield columns ("1" .. "7", or "remove") under its own name
/// ("column 1" .. "column 18"), and the state of each of the eighteen band positions (none
/// until hit, then "1", "2" or "remove") under its name ("0" .. "17"), which both copies of a
/// segment share.
class FortressState {
public:
    static constexpr int COLUMNS = 18;
    static constexpr int SEGMENTS = 18;

    /// The starting armour level of each column position (1 .. 18): a ridge, thickest in the
    /// middle.
    static int startLevel(int position);
    /// "column 1" .. "column 18" for positions 1 .. 18.
    static std::string columnName(int position);
    /// The position (1 .. 18) a column name stands for; 0 for any other text.
    static int columnPosition(const std::string& name);
    /// The band position (0 .. 17) a segment name stands for; -1 for any other text.
    static int segmentPosition(const std::string& name);
    /// The hits a saved segment state records: 1 for "1", 2 for "2", else 0.
    static int hitsOf(const std::optional<std::string>& saved);

    /// Every column at its starting level, every segment unhit.
    void reset();
    /// Stores a column's state under its name; false (nothing stored) for an unknown name.
    bool saveColumn(const std::string& name, const std::string& state);
    /// Stores a segment's state under its name; false (nothing stored) for an unknown name.
    bool saveSegment(const std::string& name, const std::string& state);

    /// The saved state of the column at `position` (1 .. 18).
    const std::string& column(int position) const {
        return _columns.at(static_cast<std::size_t>(position - 1));
    }
    /// The saved state of band position `index` (0 .. 17); empty until its first hit.
    const std::optional<std::string>& segment(int index) const {
        return _segments.at(static_cast<std::size_t>(index));
    }

private:
    std::array<std::string, COLUMNS> _columns;
    std::array<std::optional<std::string>, SEGMENTS> _segments;
};
