// Every formation of every planet against the maps and layouts of its level's design: each
// member's slot, cell by cell in build order (and its entry group where the cells name one), the
// container's place at the start, and what the rebuild after a lost ship puts back: which cells
// come back after three kills that are not the first three, where the container stands, and the
// look and hit count the rebuilt members start with. A level of the registry with a formation
// and no row here fails, and so does a level said to have none that builds one.
#include "game/view/game/stage/RegistryFixture.h"

#include "game/view/game/enemy/EggBornBird.h"

#include <array>
#include <functional>
#include <sstream>

using namespace registry_test;
using ML = ModelLocator;

namespace {

using Map = std::vector<std::vector<int>>;

/// Rows of cells as the design writes them, "1 0 0 1", row 0 first.
Map cells(std::initializer_list<const char*> rows) {
    Map map;
    for (const char* row : rows) {
        std::istringstream in(row);
        map.emplace_back();
        for (int v; in >> v;)
            map.back().push_back(v);
    }
    return map;
}

/// Rows given by the columns that hold a 1.
Map columns(int width, std::initializer_list<std::initializer_list<int>> rows) {
    Map map;
    for (const auto& row : rows) {
        map.emplace_back(static_cast<std::size_t>(width), 0);
        for (int c : row)
            map.back()[static_cast<std::size_t>(c)] = 1;
    }
    return map;
}

/// Rows written as runs of digits, one run a row: "10 00 01".
Map runs(const char* text) {
    Map map;
    std::istringstream in(text);
    for (std::string run; in >> run;) {
        map.emplace_back();
        for (char c : run)
            map.back().push_back(c - '0');
    }
    return map;
}

/// `rows` rows of `width` cells, the listed rows all 1, the others all 0.
Map stripes(int rows, int width, std::initializer_list<int> full) {
    Map map(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(width), 0));
    for (int r : full)
        map[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(width), 1);
    return map;
}

const char* const kLeftFirstColumn = "10 00 01 00 10 00 01 00 10 00 01 00 10 00 01 00 10 00 01";
const char* const kRightFirstColumn = "01 00 10 00 01 00 10 00 01 00 10 00 01 00 10 00 01 00 10";

/// Where a container stands, by the rule of its design.
enum class X {
    Any,           ///< not told, or moved by the opening at once
    CentreWidth,   ///< (W - container width) / 2
    CentreContent, ///< W / 2 - (content width + content left) / 2
    LeftOfScreen,  ///< - container width
    AsAtStart,     ///< where the full formation stood at the start
};
enum class Y {
    Any,
    Units,           ///< at `units`
    Above,           ///< - (container height) - `units`
    AboveHalfScreen, ///< - (container height) - H / 2
    Bottom,          ///< H
};
struct Place {
    X x = X::Any;
    Y y = Y::Any;
    float units = 0.f;
};
Place at(X x, Y y, float u = 0.f) {
    return {x, y, u};
}

/// What comes back after a lost ship with kills.
enum class Rebuild {
    DropFirst, ///< the whole map, less its first k cells in build order
    Whole,     ///< the whole map, whatever was killed
    FirstSlots ///< the survivors, in the first slots of the layout
};

/// A layout not given by a map: the slot of member i, in pixels.
using Layout = std::function<engine::Point(int i, const AEnemy& member)>;

struct FormationRow {
    std::string planet, stage;
    int squadron;
    Map map;       ///< empty: `layout` gives the slots
    float across;  ///< slot x = column x across x the member's width
    float down;    ///< slot y = row x down x the member's height
    float width;   ///< the member's width in units, where the design gives it (0: not told)
    Layout layout; ///< the slots of a layout (birds), member by member
    int slots;     ///< the layout's slots
    Place start, rebuilt;
    Rebuild rebuild;
    std::string rebuiltLook; ///< the look every rebuilt member shows at once (empty: not told;
                             ///< "invisible": none)
    int rebuiltHits = -1;    ///< the hit count of every rebuilt member (-1: not told)
    bool groups = false;     ///< the cells name entry groups, kept as the member's `id`
};

FormationRow mapRow(const std::string& planet, const std::string& stage, int squadron, Map map, float across,
                    float down, float width, Place start, Place rebuilt, Rebuild rebuild,
                    std::string look = {}, int hits = -1, bool groups = false) {
    return {planet, stage, squadron, std::move(map), across,          down, width, {},
            0,      start, rebuilt,  rebuild,        std::move(look), hits, groups};
}

FormationRow layoutRow(const std::string& planet, const std::string& stage, int slots, Layout layout,
                       Place start, Place rebuilt) {
    return {
        planet, stage, 1,    {}, 0.f, 0.f, 0.f, std::move(layout), slots, start, rebuilt, Rebuild::FirstSlots,
        {},     -1,    false};
}

float screenW() {
    return static_cast<float>(ML::landscapeWidth);
}

const std::vector<FormationRow>& formationRows() {
    const Map earth1 =
        cells({"1 0 0 0 0 0 0 0 1", "0 1 0 0 1 0 0 1 0", "0 0 1 0 0 0 1 0 0", "0 0 0 1 1 1 0 0 0"});
    const Map chevrons = cells({"1 0 0 0 1 0 0 0", "0 1 0 1 0 0 0 0", "0 0 1 0 0 0 0 0", "0 0 0 0 0 0 0 0",
                                "0 0 0 0 0 0 0 0", "0 0 0 1 0 0 0 1", "0 0 0 0 1 0 1 0", "0 0 0 0 0 1 0 0"});
    const Map mars1 = cells({"1 0 0 0 1 0 0 0 1", "0 0 0 0 0 0 0 0 0", "0 1 0 1 0 1 0 1 0",
                             "0 0 0 0 0 0 0 0 0", "0 0 1 0 1 0 1 0 0", "0 0 0 1 0 1 0 0 0"});
    const Layout jupiterDiagonal = [](int i, const AEnemy&) {
        return engine::Point{units(120 * i), units(140 * (i + 1) + 10 * i)};
    };
    const Layout jupiterColumns = [](int i, const AEnemy&) {
        return engine::Point{i % 2 == 0 ? 0.f : screenW() - units(200), units(140 * (i + 1) + 10 * i)};
    };
    // One body height a row; the second, third and fourth slots 20, 30 and 40 units lower still.
    const Layout saturnColumns = [](int i, const AEnemy& m) {
        const std::array<float, 4> gaps{0.f, 20.f, 30.f, 40.f}; // the level lays four
        return engine::Point{i % 2 == 0 ? 0.f : screenW() - units(200),
                             static_cast<float>(i + 1) * m.objectHeight +
                                 units(gaps.at(static_cast<std::size_t>(i)))};
    };
    static const std::vector<FormationRow> rows = {
        // Earth
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_1", 1, earth1, 1.f, 0.5f, 0.f,
               at(X::CentreWidth, Y::Units, 600), at(X::CentreContent, Y::Units, 600), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_2", 1,
               cells({"0 0 0 0 0 0 0 0 0", "1 0 0 0 1 0 0 0 1", "0 1 0 1 0 1 0 1 0", "0 0 1 0 0 0 1 0 0",
                      "0 0 0 0 1 0 0 0 0"}),
               1.f, 0.5f, 0.f, at(X::CentreWidth, Y::Units, 600), at(X::CentreContent, Y::Units, 600),
               Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_3", 1,
               cells({"1 0 0 0 1 0 0 0 0 0", "0 1 0 1 0 0 0 0 0 0", "0 0 1 0 0 0 0 0 0 0",
                      "0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0", "0 0 0 1 0 0 0 1 0 0",
                      "0 0 0 0 1 0 1 0 0 0", "0 0 0 0 0 1 0 0 0 0"}),
               1.f, 0.5f, 0.f, at(X::CentreWidth, Y::Above, 100), at(X::CentreContent, Y::Above, 100),
               Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_4", 1, chevrons, 1.f, 0.5f, 0.f,
               at(X::LeftOfScreen, Y::AboveHalfScreen), at(X::LeftOfScreen, Y::AboveHalfScreen),
               Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_5", 1, earth1, 1.f, 0.5f, 0.f,
               at(X::CentreWidth, Y::Units, 600), at(X::CentreContent, Y::Units, 600), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_EARTH, "EARTH_STAGE_5", 2,
               cells({"0 0 0 0 0 0 0", "1 0 0 0 0 0 1", "0 0 0 0 0 0 0", "0 0 1 0 1 0 0"}), 1.f, 0.5f, 0.f,
               at(X::CentreWidth, Y::Above, 200), at(X::CentreContent, Y::Above, 200), Rebuild::DropFirst,
               "spawn"),
        // Mars
        mapRow(ML::APP_STATE_MARS, "STAGE_1", 1, mars1, 1.f, 0.5f, 220.f, at(X::CentreWidth, Y::Units, 265),
               at(X::CentreContent, Y::Units, 265), Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_MARS, "STAGE_2", 1,
               cells({"1 0 0 0 0 0 0 0 0 0 1", "0 0 1 0 0 0 0 0 1 0 0", "0 0 0 0 0 0 0 0 0 0 0",
                      "0 0 0 0 1 0 1 0 0 0 0", "0 0 0 0 0 0 0 0 0 0 0", "1 0 1 0 0 0 0 0 1 0 1",
                      "0 0 0 0 0 1 0 0 0 0 0"}),
               0.5f, 0.5f, 0.f, at(X::CentreWidth, Y::Units, 300), at(X::CentreContent, Y::Units, 300),
               Rebuild::DropFirst, "invisible"),
        mapRow(ML::APP_STATE_MARS, "STAGE_2", 2,
               cells({"1 0 0 0 1", "0 1 0 1 0", "0 0 1 0 0", "0 1 0 1 0", "1 0 0 0 1"}), 1.f, 0.5f, 0.f,
               at(X::CentreWidth, Y::Units, 900), at(X::CentreWidth, Y::Units, 900), Rebuild::DropFirst,
               "invisible"),
        mapRow(ML::APP_STATE_MARS, "STAGE_4", 1, runs(kLeftFirstColumn), 0.5f, 0.5f, 200.f,
               at(X::Any, Y::Bottom), at(X::Any, Y::Bottom), Rebuild::DropFirst),
        mapRow(ML::APP_STATE_MARS, "STAGE_4", 2, runs(kRightFirstColumn), 0.5f, 0.5f, 220.f,
               at(X::Any, Y::Bottom), at(X::Any, Y::Bottom), Rebuild::DropFirst),
        mapRow(ML::APP_STATE_MARS, "STAGE_5", 1,
               cells({"0 1 0 0 0 0 0 0 0 1 0", "0 0 0 1 0 1 0 1 0 0 0", "1 0 0 0 0 0 0 0 0 0 1",
                      "0 0 1 0 0 0 0 0 1 0 0", "0 0 0 0 1 0 1 0 0 0 0"}),
               1.f / 1.5f, 0.5f, 220.f, at(X::CentreWidth, Y::Units, 400),
               at(X::CentreContent, Y::Units, 400), Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_MARS, "STAGE_5", 2, runs(kRightFirstColumn), 0.5f, 0.5f, 200.f,
               at(X::Any, Y::Bottom), at(X::Any, Y::Bottom), Rebuild::DropFirst),
        mapRow(ML::APP_STATE_MARS, "STAGE_6", 1,
               cells({"0 0 0 0 0 1 0 0 0 0 0", "0 0 0 0 1 0 1 0 0 0 0", "0 0 0 1 0 0 0 1 0 0 0",
                      "0 0 1 0 0 1 0 0 1 0 0", "0 0 0 1 0 0 0 1 0 0 0", "0 1 0 0 0 1 0 0 0 1 0",
                      "0 0 1 0 0 0 0 0 1 0 0", "0 0 0 1 0 0 0 1 0 0 0", "0 0 0 0 1 0 1 0 0 0 0",
                      "0 0 0 0 0 1 0 0 0 0 0"}),
               1.f / 1.5f, 0.5f, 220.f, at(X::CentreWidth, Y::Units, 400),
               at(X::CentreContent, Y::Units, 400), Rebuild::DropFirst),
        mapRow(ML::APP_STATE_MARS, "STAGE_6", 2, runs(kRightFirstColumn), 1.f, 0.5f, 200.f,
               at(X::Any, Y::Bottom), at(X::Any, Y::Bottom), Rebuild::DropFirst),
        // Jupiter
        mapRow(ML::APP_STATE_JUPITER, "STAGE_1", 1, mars1, 1.f, 0.5f, 148.f,
               at(X::CentreWidth, Y::Units, 265), at(X::AsAtStart, Y::Units, 265), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_JUPITER, "STAGE_2", 1,
               cells({"0 0 0 0 1 0 1 0 0 0 0", "0 0 0 0 0 1 0 0 0 0 0", "0 0 1 0 0 0 0 0 1 0 0",
                      "0 1 0 1 0 1 0 1 0 1 0", "1 0 0 0 1 0 1 0 0 0 1", "0 0 0 0 0 1 0 0 0 0 0",
                      "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 1 0 0 0 0 0"}),
               1.f, 0.5f, 148.f, at(X::CentreWidth, Y::Units, 265), at(X::CentreContent, Y::Units, 265),
               Rebuild::DropFirst, "spawn"),
        layoutRow(ML::APP_STATE_JUPITER, "STAGE_3", 8, jupiterDiagonal, at(X::CentreWidth, Y::Units, 100),
                  at(X::CentreWidth, Y::Units, 100)),
        layoutRow(ML::APP_STATE_JUPITER, "STAGE_5", 8, jupiterColumns, at(X::CentreWidth, Y::Units, 100),
                  at(X::CentreWidth, Y::Units, 100)),
        mapRow(ML::APP_STATE_JUPITER, "STAGE_6", 2,
               cells({"1 0 0 0 0 0 0 0 0 0 1", "0 0 1 0 0 0 0 0 1 0 0", "0 0 0 0 1 0 1 0 0 0 0",
                      "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 1 0 0 0 0 0"}),
               1.f, 0.5f, 148.f, at(X::CentreWidth, Y::Units, 650), at(X::CentreWidth, Y::Units, 650),
               Rebuild::DropFirst, "spawn"),
        // Saturn
        mapRow(ML::APP_STATE_SATURN, "STAGE_1", 1, stripes(5, 9, {0, 2, 4}), 1.f, 0.5f, 148.f,
               at(X::CentreWidth, Y::Units, 365), at(X::AsAtStart, Y::Units, 365), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_SATURN, "STAGE_2", 1, stripes(5, 9, {0, 2, 4}), 1.f, 0.5f, 180.f,
               at(X::CentreWidth, Y::Units, 365), at(X::AsAtStart, Y::Units, 465), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_SATURN, "STAGE_3", 1, stripes(7, 14, {0, 2, 4, 6}), 1.f, 0.5f, 120.f,
               at(X::CentreWidth, Y::Units, 365), at(X::AsAtStart, Y::Units, 365), Rebuild::DropFirst,
               "spawn"),
        layoutRow(ML::APP_STATE_SATURN, "STAGE_5", 4, saturnColumns, at(X::CentreWidth, Y::Units, 0),
                  at(X::CentreWidth, Y::Units, 0)),
        // Neptune
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_1", 1,
               cells({"2 0 0 0 0 0 0 0 1", "0 2 0 2 0 1 0 1 0", "0 0 0 0 0 0 0 0 0", "0 0 2 0 2 0 1 0 0",
                      "0 0 0 0 0 0 0 0 0", "0 2 0 2 0 1 0 1 0", "2 0 0 0 0 0 0 0 1", "0 0 0 0 1 0 0 0 0"}),
               0.5f, 0.5f, 402.f, at(X::CentreWidth, Y::Units, 400), at(X::CentreWidth, Y::Units, 400),
               Rebuild::DropFirst, "invisible", -1, true),
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_2", 1,
               cells({"0 0 0 0 1 0 1 0 0 0 0", "0 0 0 0 0 1 0 0 0 0 0", "0 0 1 0 0 0 0 0 1 0 0",
                      "0 1 0 1 0 1 0 1 0 1 0", "1 0 0 0 1 0 1 0 0 0 1", "0 0 0 0 0 1 0 0 0 0 0",
                      "0 0 0 0 0 0 0 0 0 0 0", "0 0 0 0 1 0 1 0 0 0 0", "0 0 0 0 0 1 0 0 0 0 0",
                      "0 0 1 0 0 0 0 0 1 0 0", "0 1 0 1 0 1 0 1 0 1 0", "1 0 0 0 1 0 1 0 0 0 1",
                      "0 0 0 0 0 1 0 0 0 0 0"}),
               1.f, 0.5f, 148.f, at(X::CentreWidth, Y::Units, 365), at(X::CentreContent, Y::Units, 365),
               Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_3", 1,
               columns(11, {{0, 10},
                            {1, 9},
                            {2, 8},
                            {1, 3, 7, 9},
                            {2, 4, 6, 8},
                            {3, 5, 7},
                            {4, 6},
                            {2, 5, 8},
                            {3, 7},
                            {4, 6},
                            {5},
                            {},
                            {4, 5, 6}}),
               1.f, 0.5f, 120.f, at(X::CentreWidth, Y::Units, 160), at(X::CentreContent, Y::Units, 160),
               Rebuild::DropFirst, "spawn"),
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_3", 2, columns(9, {{0, 2, 4, 6, 8}, {1, 3, 5, 7}}), 0.5f, 0.5f,
               0.f, at(X::CentreWidth, Y::Units, 800), at(X::Any, Y::Units, 800), Rebuild::DropFirst,
               "spawn"),
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_4", 1,
               cells({"0 0 0 0 0 1 0 0 0 0 0", "0 0 0 0 1 0 2 0 0 0 0", "0 0 0 1 0 0 0 2 0 0 0",
                      "0 0 1 0 0 0 0 0 2 0 0", "1 0 0 0 0 0 0 0 0 0 2", "0 4 0 0 0 0 0 0 0 3 0",
                      "0 0 4 0 0 0 0 0 3 0 0", "0 0 0 4 0 0 0 3 0 0 0", "0 0 0 0 4 0 3 0 0 0 0",
                      "0 0 0 0 0 4 0 0 0 0 0"}),
               1.f, 0.5f, 190.f, at(X::CentreContent, Y::Units, 265), at(X::CentreWidth, Y::Any),
               Rebuild::DropFirst, "", 0, true),
        mapRow(ML::APP_STATE_NEPTUNE, "STAGE_5", 2, columns(9, {{4}, {3, 5}, {2, 6}, {1, 7}, {0, 8}}), 1.f,
               0.5f, 190.f, at(X::CentreWidth, Y::Above, 0), at(X::CentreWidth, Y::Above, 0), Rebuild::Whole,
               "invisible", 1),
    };
    return rows;
}

/// The levels designed with no formation: showers, streams and the endless stage (and
/// the boss levels' boss, which is no formation either, in squadron 1).
bool formless(const std::string& planet, const std::string& stage) {
    struct Level {
        std::string planet, stage;
    };
    static const std::vector<Level> none = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_6"}, {ML::APP_STATE_MARS, "STAGE_3"},
        {ML::APP_STATE_JUPITER, "STAGE_4"},     {ML::APP_STATE_SATURN, "STAGE_4"},
        {ML::APP_STATE_SATURN, "STAGE_6"},      {ML::APP_STATE_URANUS, "STAGE_1"},
        {ML::APP_STATE_URANUS, "STAGE_2"},      {ML::APP_STATE_URANUS, "STAGE_3"},
        {ML::APP_STATE_URANUS, "STAGE_4"},      {ML::APP_STATE_URANUS, "STAGE_5"},
        {ML::APP_STATE_URANUS, "STAGE_6"},      {ML::APP_STATE_ENDLESS, "STAGE_1"},
    };
    for (const Level& l : none)
        if (l.planet == planet && l.stage == stage)
            return true;
    return false;
}

struct Cell {
    int row, column, value;
};

std::vector<Cell> cellsOf(const Map& map) {
    std::vector<Cell> out;
    for (std::size_t r = 0; r < map.size(); ++r)
        for (std::size_t c = 0; c < map[r].size(); ++c)
            if (map[r][c] != 0)
                out.push_back({static_cast<int>(r), static_cast<int>(c), map[r][c]});
    return out;
}

class PlanetFormations : public RegistryLevels {
protected:
    /// The expected slot of the `i`-th built member (cells in build order, or the layout).
    static engine::Point slotOf(const FormationRow& row, const std::vector<Cell>& cells, std::size_t i,
                                const AEnemy& member) {
        if (row.layout)
            return row.layout(static_cast<int>(i), member);
        const Cell& c = cells[i];
        return {static_cast<float>(c.column) * row.across * member.objectWidth,
                static_cast<float>(c.row) * row.down * member.objectHeight};
    }

    /// The members of `list` stand on the slots `indices` of the row, in that order.
    static void expectSlots(const FormationRow& row, const AStage::EnemyList& list,
                            const std::vector<std::size_t>& indices) {
        const std::vector<Cell> cells = cellsOf(row.map);
        ASSERT_EQ(list.size(), indices.size()) << "members";
        for (std::size_t k = 0; k < list.size(); ++k) {
            const AEnemy& m = *list[k];
            const std::size_t i = indices[k];
            const engine::Point slot = slotOf(row, cells, i, m);
            SCOPED_TRACE(row.layout ? "slot " + std::to_string(i)
                                    : "cell (" + std::to_string(cells[i].row) + ", " +
                                          std::to_string(cells[i].column) + ")");
            EXPECT_NEAR(m.startPos.x, slot.x, 0.5f);
            EXPECT_NEAR(m.startPos.y, slot.y, 0.5f);
            if (row.width > 0.f) {
                EXPECT_NEAR(m.objectWidth, units(row.width), 0.5f) << "the member's width";
            }
            if (row.groups) {
                EXPECT_EQ(m.id, std::to_string(cells[i].value)) << "the entry group";
            }
        }
    }

    /// The container stands where `place` says; `startX` is where it stood at the start.
    static void expectPlace(AStage& level, int squadron, const Place& place, float startX) {
        const auto& list = level.squadronList(squadron);
        ASSERT_TRUE(!list.empty() && list.front()->parent()) << "no member in a container";
        const engine::DisplayObject& box = *list.front()->parent();
        const engine::Rect own = box.getBounds(&box);
        const float W = screenW(), H = static_cast<float>(ML::landscapeHeight);
        switch (place.x) {
        case X::Any:
            break;
        case X::CentreWidth:
            EXPECT_NEAR(box.x(), (W - box.width()) / 2.f, 1.f) << "x centred by the container's width";
            break;
        case X::CentreContent:
            EXPECT_NEAR(box.x(), W / 2.f - (own.width + own.x) / 2.f, 1.f) << "x centred on the content";
            break;
        case X::LeftOfScreen:
            EXPECT_NEAR(box.x(), -box.width(), 1.f) << "x just left of the screen";
            break;
        case X::AsAtStart:
            EXPECT_NEAR(box.x(), startX, 1.f) << "x where the full formation stood";
            break;
        }
        switch (place.y) {
        case Y::Any:
            break;
        case Y::Units:
            EXPECT_NEAR(box.y(), units(place.units), 1.f) << "y";
            break;
        case Y::Above:
            EXPECT_NEAR(box.y(), -box.height() - units(place.units), 1.f) << "y above the screen";
            break;
        case Y::AboveHalfScreen:
            EXPECT_NEAR(box.y(), -box.height() - H / 2.f, 1.f) << "y half a screen above it";
            break;
        case Y::Bottom:
            EXPECT_NEAR(box.y(), H, 1.f) << "y at the bottom edge";
            break;
        }
    }

    static std::vector<std::size_t> range(std::size_t from, std::size_t to) {
        std::vector<std::size_t> r;
        for (std::size_t i = from; i < to; ++i)
            r.push_back(i);
        return r;
    }
};

} // namespace

TEST_F(PlanetFormations, EachFormationStandsOnItsMapAndComesBackByItsRule) {
    int formations = 0;
    for (const PlanetDescriptor* planet : planets()) {
        for (const PlanetStage& stage : planet->stages) {
            const std::string name = levelName(*planet, stage);
            std::vector<const FormationRow*> rows;
            for (const FormationRow& r : formationRows())
                if (r.planet == planet->state && r.stage == stage.id)
                    rows.push_back(&r);
            SCOPED_TRACE(name);
            ASSERT_TRUE(!rows.empty() || formless(planet->state, stage.id))
                << "no formation row for this level";
            if (rows.empty()) {
                auto level = enter(*planet, stage);
                ASSERT_TRUE(level);
                for (int s = 1; s <= 3; ++s)
                    EXPECT_LE(level->squadronList(s).size(), 1u) << "a formation in squadron " << s;
                continue;
            }
            for (const FormationRow* rowPtr : rows) {
                const FormationRow& row = *rowPtr;
                SCOPED_TRACE("squadron " + std::to_string(row.squadron));
                auto level = enter(*planet, stage);
                ASSERT_TRUE(level);
                shipAside(*level);
                ++formations;
                auto& list = level->squadronList(row.squadron);
                const std::size_t n =
                    row.layout ? static_cast<std::size_t>(row.slots) : cellsOf(row.map).size();
                {
                    SCOPED_TRACE("at the start");
                    expectSlots(row, list, range(0, n));
                    expectPlace(*level, row.squadron, row.start, 0.f);
                }
                const float startX =
                    list.empty() || !list.front()->parent() ? 0.f : list.front()->parent()->x();
                // Three kills that are not the first three: the second member, one in the middle and
                // the last.
                ASSERT_GE(list.size(), 4u);
                const std::vector<std::shared_ptr<AEnemy>> killed = {list[1], list[n / 2], list[n - 1]};
                for (const auto& e : killed)
                    countKill(*level, row.squadron, e);
                ASSERT_EQ(level->squadronKills(row.squadron), 3);
                // The rebuild comes 2 s after the explosion: taken in the frame it happens.
                ASSERT_NO_FATAL_FAILURE(loseShipAndRebuild(*level, row.squadron));
                SCOPED_TRACE("after a lost ship with three kills");
                switch (row.rebuild) {
                case Rebuild::DropFirst:
                    expectSlots(row, list, range(3, n));
                    break;
                case Rebuild::Whole:
                    expectSlots(row, list, range(0, n));
                    break;
                case Rebuild::FirstSlots:
                    expectSlots(row, list, range(0, n - 3));
                    break;
                }
                expectPlace(*level, row.squadron, row.rebuilt, startX);
                for (const auto& m : list) {
                    // "invisible" shows no look and leaves `state` as it was.
                    if (row.rebuiltLook == "invisible") {
                        EXPECT_EQ(m->view->numChildren(), 0) << "a rebuilt member shows a look";
                    } else if (!row.rebuiltLook.empty()) {
                        EXPECT_EQ(m->state, row.rebuiltLook) << "the rebuilt members' look";
                    }
                    if (row.rebuiltHits >= 0) {
                        EXPECT_EQ(m->hitCount, row.rebuiltHits) << "the rebuilt members' hits";
                    }
                }
                ModelLocator::lives = 3;
            }
        }
    }
    EXPECT_EQ(formations, static_cast<int>(formationRows().size())) << "every row met its level";
}

// The egg-born members' birth delays as laid out at the start and again by the rebuild after a
// lost ship: a drawn fraction on top of the kind's own delay, or in its place.
TEST_F(PlanetFormations, EggsHatchAfterTheirLevelsDelaysAtTheStartAndAfterARebuild) {
    struct Row {
        std::string planet, stage;
        double startMin, startMax;     ///< [min, max) s; min == max: exactly
        double rebuiltMin, rebuiltMax; ///< the same after the rebuild
    };
    const Row rows[] = {
        {ML::APP_STATE_JUPITER, "STAGE_3", 3.0, 6.0, 0.0, 1.0},
        {ML::APP_STATE_JUPITER, "STAGE_5", 3.0, 6.0, 3.0, 6.0},
        {ML::APP_STATE_SATURN, "STAGE_5", 1.0, 4.0, 1.0, 4.0},
        {ML::APP_STATE_NEPTUNE, "STAGE_1", 4.0, 4.0, 4.0, 4.0},
    };
    auto expectDelays = [](const AStage::EnemyList& list, double lo, double hi) {
        ASSERT_FALSE(list.empty());
        for (const auto& e : list) {
            auto* egg = dynamic_cast<EggBornBird*>(e.get());
            ASSERT_TRUE(egg) << "an egg-born member";
            if (lo == hi) {
                EXPECT_DOUBLE_EQ(egg->timeToBorn, lo);
            } else {
                EXPECT_GE(egg->timeToBorn, lo);
                EXPECT_LT(egg->timeToBorn, hi);
            }
        }
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.planet + " " + row.stage);
        const PlanetDescriptor* planet = Planets::of(row.planet);
        ASSERT_TRUE(planet);
        auto level = enter(*planet, *planet->stage(row.stage));
        ASSERT_TRUE(level);
        shipAside(*level);
        auto& list = level->enemiesCollection_squadron_1;
        {
            SCOPED_TRACE("at the start");
            expectDelays(list, row.startMin, row.startMax);
        }
        ASSERT_NO_FATAL_FAILURE(loseShipAndRebuild(*level, 1));
        SCOPED_TRACE("after the rebuild");
        expectDelays(list, row.rebuiltMin, row.rebuiltMax);
        ModelLocator::lives = 3;
    }
}
