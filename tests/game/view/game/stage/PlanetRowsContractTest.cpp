// The rules every planet's rows keep, walked over the planet registry so that a planet or level
// added there is held to them without a test of its own: a planet's stages have ids of their own
// and a first stage among them; every level's id is its own across the campaign; every pool kind
// a row names has its pool once the level is made; every routing target is a stage of the same
// planet, a bonus game leads to a bonus game's state and a planet return to the planet; and the
// routes from the first stage pass every stage once (through the shop behind levels 2 and 5 and
// the planet's bonus game behind level 4, Neptune's behind 1, 4 and 3), in the registered order, to the
// planet's end on its last stage. A squadron level's kill target is the members its maps lay out, and its
// pools hold them, and its squadron 1 sets no separation or lone-member shot of its own (it takes the
// level's); a meteor shower's clock runs its spawns, rampage, completion and fallback in
// that order.
#include "game/view/game/stage/RegistryFixture.h"

#include "game/view/game/stage/BirdCycleLevel.h"
#include "game/view/game/stage/MeteorShowerLevel.h"
#include "game/view/game/stage/SquadronLevel.h"
#include "game/view/game/stage/StreamLevel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using ML = ModelLocator;
using registry_test::levelName;
using registry_test::RegistryLevels;

/// What the contract reads of a level's row, whichever engine plays it.
struct RowView {
    std::string levelId;
    const LevelRouting* routing = nullptr;
    std::vector<std::string> kinds; ///< every pool kind the row names
    bool (*isPoolBuilt)(const std::string& kind) = nullptr;
    unsigned bonusPopups = 0, crystals = 0; ///< the shared pools the level asks for
};

void addRequests(RowView& view, const std::vector<PoolRequest>& requests) {
    for (const PoolRequest& r : requests) {
        if (!r.guard.empty())
            view.kinds.push_back(r.guard);
        for (const auto& [kind, count] : r.pools)
            view.kinds.push_back(kind);
    }
}

/// The row of `level`, or nullopt for a level that plays no row (its own test holds it).
std::optional<RowView> rowOf(const AStage& level) {
    RowView view;
    if (auto* l = dynamic_cast<const SquadronLevel*>(&level)) {
        const auto& s = l->settings();
        view = {s.levelId, &s.routing, {}, s.isPoolBuilt, s.bonusPopups, s.crystals};
        for (const SquadronSpec& squadron : s.squadrons)
            view.kinds.push_back(squadron.kind);
        addRequests(view, s.pools);
    } else if (auto* l = dynamic_cast<const MeteorShowerLevel*>(&level)) {
        const auto& s = l->settings();
        view = {s.levelId, &s.routing, {s.meteoriteKind}, s.isPoolBuilt, s.bonusPopups, s.crystals};
    } else if (auto* l = dynamic_cast<const BirdCycleLevel*>(&level)) {
        const auto& s = l->settings();
        view = {s.levelId, &s.routing, {s.kind}, s.isPoolBuilt, s.bonusPopups, s.crystals};
        addRequests(view, {s.pools});
    } else if (auto* l = dynamic_cast<const StreamLevel*>(&level)) {
        const auto& s = l->stream();
        view = {s.levelId, &s.routing, {}, s.isPoolBuilt, s.bonusPopups, s.crystals};
        for (const StreamKind& kind : s.kinds)
            view.kinds.push_back(kind.name);
        addRequests(view, s.pools);
    } else {
        return std::nullopt;
    }
    return view;
}

int members(const std::vector<std::vector<int>>& map) {
    int n = 0;
    for (const auto& cells : map)
        for (int c : cells)
            n += c;
    return n;
}

/// The size a row's pool requests give `kind` (0: none).
unsigned requested(const std::vector<PoolRequest>& requests, const std::string& kind) {
    for (const PoolRequest& r : requests)
        for (const auto& [k, n] : r.pools)
            if (k == kind)
                return n;
    return 0;
}

/// The kills a level's boss adds to its members' (the boss stands on no spawn map).
const std::map<std::string, int> kBossKills = {{"Jupiter Level 6", 1}};

/// The shape of a planet's campaign: the levels (1..) that lead to the shop when it is ready,
/// the level behind which its bonus game stands, and that game. Every other level leads to the
/// next, the last to the planet's end.
struct CampaignShape {
    std::vector<int> shopLevels;
    int bonusLevel = 0; ///< 0: none
    std::string bonusState;
};

CampaignShape shapeOf(const std::string& state) {
    if (state == ML::APP_STATE_NEPTUNE)
        return {{1, 4}, 3, ML::APP_STATE_SHOOTER};
    if (state == ML::APP_STATE_ENDLESS)
        return {};
    const std::map<std::string, std::string> bonus = {{ML::APP_STATE_EARTH, ML::APP_STATE_SHOOTER},
                                                      {ML::APP_STATE_MARS, ML::APP_STATE_MEMORY},
                                                      {ML::APP_STATE_JUPITER, ML::APP_STATE_ASTEROIDS},
                                                      {ML::APP_STATE_SATURN, ML::APP_STATE_MEMORY},
                                                      {ML::APP_STATE_URANUS, ML::APP_STATE_SHOOTER}};
    const auto it = bonus.find(state);
    return {{2, 5}, 4, it == bonus.end() ? "" : it->second};
}

/// "Mars Level 2": a campaign level's id by its planet and place (the fortress battle writes
/// its "level" small).
std::string levelIdOf(const PlanetDescriptor& planet, const PlanetStage& stage) {
    std::string name = planet.state.substr(std::string("APP_STATE_").size());
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    const int number = static_cast<int>(&stage - planet.stages.data()) + 1;
    if (planet.state == ML::APP_STATE_NEPTUNE && number == 5)
        return "Neptune level 5";
    return name + " Level " + std::to_string(number);
}

bool isBonusGame(const std::string& state) {
    return state == ML::APP_STATE_SHOOTER || state == ML::APP_STATE_MEMORY ||
           state == ML::APP_STATE_ASTEROIDS;
}

class PlanetRows : public RegistryLevels {};

} // namespace

TEST(PlanetRowsRegistry, EveryPlanetsStagesHaveTheirOwnIdsAFirstStageAndWhatTheLoaderNeeds) {
    std::set<std::string> states;
    for (const PlanetDescriptor* planet : registry_test::planets()) {
        SCOPED_TRACE(planet->state);
        EXPECT_TRUE(states.insert(planet->state).second) << "a planet registered twice";
        EXPECT_FALSE(planet->artName.empty());
        EXPECT_TRUE(planet->manager && planet->purge) << "the loader needs the art's slot and purge";
        EXPECT_TRUE(planet->kinds) << "the controller needs the kind table whose bullet kinds it registers";
        ASSERT_FALSE(planet->stages.empty());
        std::set<std::string> ids, intros;
        for (const PlanetStage& stage : planet->stages) {
            EXPECT_TRUE(ids.insert(stage.id).second) << stage.id << " stands twice";
            EXPECT_FALSE(stage.introState.empty()) << stage.id << " sets no backdrop intro";
            EXPECT_TRUE(intros.insert(stage.introState).second) << stage.introState << " serves two stages";
            EXPECT_TRUE(stage.create) << stage.id << " has no level";
            EXPECT_EQ(planet->stage(stage.id), &stage);
        }
        EXPECT_EQ(planet->firstStage, planet->stages.front().id) << "the first stage is the first registered";
    }
}

TEST_F(PlanetRows, EveryRowsPoolsRoutesAndIdKeepThePlanetsRules) {
    std::map<std::string, std::string> levelIds; // level id -> the level that has it
    std::vector<std::string> spareCells;         // squadron levels whose maps lay out more members
    int rows = 0, firstSquadrons = 0;
    for (const PlanetDescriptor* planet : registry_test::planets()) {
        std::map<std::string, LevelRouting> routes; // copies: each level goes before the next
        std::set<std::string> rowless;
        for (const PlanetStage& stage : planet->stages) {
            const std::string name = levelName(*planet, stage);
            SCOPED_TRACE(name);
            auto level = enter(*planet, stage, false);
            ASSERT_TRUE(level) << "the level could not be made";
            const std::optional<RowView> row = rowOf(*level);
            if (!row) {
                rowless.insert(stage.id);
                continue;
            }
            ++rows;
            EXPECT_FALSE(row->levelId.empty());
            if (planet->state != ML::APP_STATE_ENDLESS) {
                EXPECT_EQ(row->levelId, levelIdOf(*planet, stage))
                    << "a campaign level is \"<Planet> Level <n>\"";
            }
            const auto [at, fresh] = levelIds.emplace(row->levelId, name);
            EXPECT_TRUE(fresh) << "the level id \"" << row->levelId << "\" is " << at->second << "'s too";

            // Pools: the shared pools of four bonus popups and ten crystals, and every kind the
            // row names, built with the level.
            EXPECT_EQ(row->bonusPopups, 4u);
            EXPECT_EQ(row->crystals, 10u);
            ASSERT_TRUE(row->isPoolBuilt) << "the row names no kind table";
            EXPECT_FALSE(row->kinds.empty()) << "a row that names no pool kind";
            for (const std::string& kind : row->kinds)
                EXPECT_TRUE(row->isPoolBuilt(kind))
                    << "the row names the kind " << kind << " but no pool of it";

            // A squadron level is won when its squadrons' kills add up to its kill target: its
            // maps lay out that many members (a boss that stands on no map counts one kill more),
            // and each kind's pool holds every member of that kind the level can have in play
            // (the pools hand out cyclically: a smaller one would hand one member out twice).
            if (auto* squadronLevel = dynamic_cast<const SquadronLevel*>(level.get())) {
                const auto& settings = squadronLevel->settings();
                int all = 0;
                std::map<std::string, int> byKind;
                for (const SquadronSpec& sq : settings.squadrons) {
                    all += members(sq.map);
                    byKind[sq.kind] += members(sq.map);
                    // Squadron 1 separates and fires alone by the level's columns 5 and 7: a
                    // rule of its own would be ignored.
                    if (sq.index == 1) {
                        ++firstSquadrons;
                        EXPECT_TRUE(sq.separation == SeparationRule::none())
                            << "squadron 1 (" << sq.kind
                            << ") sets a separation of its own, which is never read";
                        EXPECT_FALSE(sq.loneMemberFires)
                            << "squadron 1 (" << sq.kind
                            << ") sets a lone-member shot of its own, which is never read";
                    }
                }
                const int boss = kBossKills.count(settings.levelId) ? kBossKills.at(settings.levelId) : 0;
                EXPECT_LE(settings.enemiesNumber, all + boss) << "a kill target the level cannot reach";
                if (settings.enemiesNumber != all + boss)
                    spareCells.push_back(settings.levelId);
                for (const auto& [kind, n] : byKind)
                    EXPECT_GE(requested(settings.pools, kind),
                              static_cast<unsigned>(std::min(n, settings.enemiesNumber)))
                        << "the pool of " << kind << " is smaller than the members in play";
            }

            // A meteor shower's clock: the spawns end before the rampage check, which comes
            // before the completion, which comes before the fallback's attempts.
            if (auto* shower = dynamic_cast<const MeteorShowerLevel*>(level.get())) {
                const auto& m = shower->settings();
                EXPECT_LT(m.rampageSecond, m.completionSecond);
                EXPECT_LT(m.completionSecond, m.fallbackAfter);
                EXPECT_LE(m.lastSpawnSecond, m.rampageSecond);
            }

            // Routing: the kind the planet's campaign gives the level, to a target on the same
            // planet.
            const LevelRouting& r = *row->routing;
            const CampaignShape shape = shapeOf(planet->state);
            const int number = static_cast<int>(&stage - planet->stages.data()) + 1;
            const bool last = &stage == &planet->stages.back();
            const LevelRouting::Kind kind =
                last                         ? LevelRouting::Kind::PlanetEnd
                : number == shape.bonusLevel ? LevelRouting::Kind::BonusGame
                : std::count(shape.shopLevels.begin(), shape.shopLevels.end(), number)
                    ? LevelRouting::Kind::ShopWhenReady
                    : LevelRouting::Kind::NextStage;
            EXPECT_EQ(static_cast<int>(r.kind), static_cast<int>(kind))
                << "level " << number << ": 0 next stage, 1 the shop when ready, 2 the bonus game, 3 the end";
            if (r.kind == LevelRouting::Kind::BonusGame) {
                EXPECT_EQ(r.bonusState, shape.bonusState);
            }
            routes[stage.id] = r;
            switch (r.kind) {
            case LevelRouting::Kind::BonusGame:
                EXPECT_TRUE(isBonusGame(r.bonusState)) << r.bonusState << " is no bonus game";
                [[fallthrough]];
            case LevelRouting::Kind::ShopWhenReady:
                EXPECT_EQ(r.planetState, planet->state) << "the return from the screen comes back here";
                [[fallthrough]];
            case LevelRouting::Kind::NextStage:
                EXPECT_TRUE(planet->stage(r.next))
                    << "routes to \"" << r.next << "\", no stage of " << planet->state;
                EXPECT_NE(r.next, stage.id) << "a level that leads to itself";
                break;
            case LevelRouting::Kind::PlanetEnd:
                // The row's end is its planet's, the one the registry holds.
                ASSERT_TRUE(r.end) << "a planet end without its planet's end";
                EXPECT_EQ(r.end, &planet->end) << "another end than its planet's";
                EXPECT_EQ(stage.id, planet->stages.back().id)
                    << "the planet's end on a level before the last";
                break;
            }
        }
        if (HasFatalFailure())
            return;

        // From the first stage the routes pass every stage once, in order, to the end: a stage
        // that plays no row is taken as leading to the next registered one.
        SCOPED_TRACE(planet->state);
        std::vector<std::string> passed;
        std::string at = planet->firstStage;
        for (std::size_t step = 0; step <= planet->stages.size() && !at.empty(); ++step) {
            passed.push_back(at);
            const auto route = routes.find(at);
            if (route == routes.end()) {
                EXPECT_TRUE(rowless.count(at)) << at;
                const PlanetStage* stage = planet->stage(at);
                at = !stage || stage == &planet->stages.back() ? "" : (stage + 1)->id;
            } else {
                at = route->second.kind == LevelRouting::Kind::PlanetEnd ? "" : route->second.next;
            }
        }
        std::vector<std::string> registered;
        for (const PlanetStage& stage : planet->stages)
            registered.push_back(stage.id);
        EXPECT_EQ(passed, registered) << "the routes from the first stage";
    }
    EXPECT_GE(rows, 30) << "the walk read the rows of the campaign's levels";
    EXPECT_GE(firstSquadrons, 15) << "the walk read the squadron levels' first squadrons";
    // Only Neptune's wide birds and three-hit warriors fill the first cells of a larger map in
    // reading order, as many as the level sends.
    EXPECT_EQ(spareCells, (std::vector<std::string>{"Neptune Level 1", "Neptune Level 4"}))
        << "squadron levels whose kill target is not the members their maps lay out";
}
