// The looks that decide a kill's points and whether it is a bonus kill, level by level, as the
// levels' designs give their state-score tables: a member of the level shows the look, a player
// bullet meets its hit box, and the points, the kind of kill (a bonus kill parks the member at
// once, a normal kill explodes it) and the kill count follow from the look alone.
#include "game/view/game/stage/RegistryFixture.h"

#include "engine/display/Quad.h"

using namespace registry_test;
using ML = ModelLocator;

namespace {

enum class Kill { Normal, Bonus };

struct ScoreRow {
    std::string planet, stage;
    int squadron;
    std::string look;
    int points;
    Kill kill;
    bool counted = true; ///< the squadron's kill count rises
};

std::vector<ScoreRow> scoreRows() {
    using K = Kill;
    const std::string E = ML::APP_STATE_EARTH, M = ML::APP_STATE_MARS, J = ML::APP_STATE_JUPITER,
                      S = ML::APP_STATE_SATURN, U = ML::APP_STATE_URANUS, N = ML::APP_STATE_NEPTUNE;
    std::vector<ScoreRow> rows;
    // Earth level 1's table, also levels 3 and 5 (squadron 1).
    for (const char* stage : {"EARTH_STAGE_1", "EARTH_STAGE_3", "EARTH_STAGE_5"}) {
        for (const ScoreRow& r : std::vector<ScoreRow>{{E, stage, 1, "fly-right", 200, K::Bonus},
                                                       {E, stage, 1, "fly-left", 200, K::Bonus},
                                                       {E, stage, 1, "boost-down", 80, K::Normal},
                                                       {E, stage, 1, "warrior-right", 40, K::Normal},
                                                       {E, stage, 1, "patrol-left", 40, K::Normal},
                                                       {E, stage, 1, "warrior-up", 40, K::Normal},
                                                       {E, stage, 1, "patrol-right", 20, K::Normal},
                                                       {E, stage, 1, "spawn", 20, K::Normal}})
            rows.push_back(r);
    }
    // Earth levels 2 and 4.
    for (const char* stage : {"EARTH_STAGE_2", "EARTH_STAGE_4"}) {
        for (const ScoreRow& r : std::vector<ScoreRow>{{E, stage, 1, "fly-right", 250, K::Bonus},
                                                       {E, stage, 1, "fly-left", 250, K::Bonus},
                                                       {E, stage, 1, "rotation-swoop", 100, K::Normal},
                                                       {E, stage, 1, "patrol-right", 40, K::Normal},
                                                       {E, stage, 1, "boost-down", 40, K::Normal}})
            rows.push_back(r);
    }
    const std::vector<ScoreRow> others = {
        // Mars
        {M, "STAGE_1", 1, "rotation-swoop", 100, K::Normal},
        {M, "STAGE_1", 1, "boost-right", 40, K::Normal},
        {M, "STAGE_1", 1, "patrol-left", 40, K::Normal},
        {M, "STAGE_2", 1, "fly-right", 300, K::Bonus},
        {M, "STAGE_2", 1, "fly-left", 300, K::Bonus},
        {M, "STAGE_2", 1, "spawn", 300, K::Bonus},
        {M, "STAGE_2", 1, "rotation-swoop", 120, K::Normal},
        {M, "STAGE_2", 1, "boost-up", 40, K::Normal},
        {M, "STAGE_2", 1, "boost-right", 40, K::Normal},
        {M, "STAGE_2", 1, "patrol-left", 60, K::Normal},
        {M, "STAGE_2", 2, "fly-left", 250, K::Bonus},
        {M, "STAGE_2", 2, "spawn", 250, K::Bonus},
        {M, "STAGE_2", 2, "rotation-swoop", 100, K::Normal},
        {M, "STAGE_2", 2, "boost-down", 40, K::Normal},
        {M, "STAGE_2", 2, "patrol-right", 40, K::Normal},
        {M, "STAGE_4", 1, "boost-up", 0, K::Normal},
        {M, "STAGE_4", 2, "boost-down", 0, K::Normal},
        {M, "STAGE_5", 1, "rotation-swoop", 100, K::Normal},
        {M, "STAGE_5", 1, "boost-down", 40, K::Normal},
        {M, "STAGE_5", 1, "spawn", 40, K::Normal},
        {M, "STAGE_5", 2, "boost-down", 0, K::Normal},
        {M, "STAGE_6", 1, "rotation-swoop", 100, K::Normal},
        {M, "STAGE_6", 1, "spawn", 40, K::Normal},
        {M, "STAGE_6", 1, "boost-up", 40, K::Normal},
        {M, "STAGE_6", 2, "right-down", 0, K::Normal},
        // Jupiter
        {J, "STAGE_1", 1, "fly-right", 300, K::Bonus},
        {J, "STAGE_1", 1, "fly-left", 300, K::Bonus},
        {J, "STAGE_1", 1, "rotation-swoop", 150, K::Normal},
        {J, "STAGE_1", 1, "boost-right", 40, K::Normal},
        {J, "STAGE_1", 1, "boost-up", 40, K::Normal},
        {J, "STAGE_1", 1, "patrol-right", 60, K::Normal},
        {J, "STAGE_1", 1, "spawn", 60, K::Normal},
        {J, "STAGE_2", 1, "fly-right", 270, K::Bonus},
        {J, "STAGE_2", 1, "spawn", 270, K::Bonus},
        {J, "STAGE_2", 1, "rotation-swoop", 120, K::Normal},
        {J, "STAGE_2", 1, "boost-down", 40, K::Normal},
        {J, "STAGE_2", 1, "patrol-left", 40, K::Normal},
        {J, "STAGE_6", 2, "fly-left", 270, K::Bonus},
        {J, "STAGE_6", 2, "spawn", 270, K::Bonus},
        {J, "STAGE_6", 2, "rotation-swoop", 120, K::Normal},
        {J, "STAGE_6", 2, "patrol-right", 40, K::Normal},
        // Saturn
        {S, "STAGE_1", 1, "boost-down", 400, K::Bonus},
        {S, "STAGE_1", 1, "patrol-right", 200, K::Normal},
        {S, "STAGE_1", 1, "spawn", 200, K::Normal},
        {S, "STAGE_2", 1, "boost-down", 450, K::Bonus},
        {S, "STAGE_2", 1, "patrol-left", 250, K::Normal},
        {S, "STAGE_3", 1, "boost-down", 100, K::Normal},
        {S, "STAGE_3", 1, "patrol-right", 100, K::Normal},
        // Uranus: level 1's diver is destroyed for nothing and not counted; level 2's banking
        // diver is a counted bonus kill in "left" and "right", else as level 1's; the warriors of
        // levels 5 and 6 go by the stream levels' table, and none is counted.
        {U, "STAGE_1", 1, "straight", 0, K::Normal, false},
        {U, "STAGE_2", 1, "left", 400, K::Bonus},
        {U, "STAGE_2", 1, "right", 400, K::Bonus},
        {U, "STAGE_2", 1, "straight", 0, K::Normal, false},
        {U, "STAGE_5", 1, "fly-right", 200, K::Bonus, false},
        {U, "STAGE_5", 1, "rotation-swoop", 80, K::Normal, false},
        {U, "STAGE_5", 1, "boost-left", 40, K::Normal, false},
        {U, "STAGE_5", 1, "left-down", 20, K::Normal, false},
        {U, "STAGE_6", 1, "fly-left", 200, K::Bonus, false},
        {U, "STAGE_6", 1, "rotation-swoop", 80, K::Normal, false},
        {U, "STAGE_6", 1, "boost-down", 40, K::Normal, false},
        {U, "STAGE_6", 1, "patrol-right", 20, K::Normal, false},
        // Neptune
        {N, "STAGE_2", 1, "fly-right", 200, K::Bonus},
        {N, "STAGE_2", 1, "fly-left", 200, K::Bonus},
        {N, "STAGE_2", 1, "spawn", 200, K::Bonus},
        {N, "STAGE_2", 1, "rotation-swoop", 80, K::Normal},
        {N, "STAGE_2", 1, "boost-left", 40, K::Normal},
        {N, "STAGE_2", 1, "patrol-right", 20, K::Normal},
        {N, "STAGE_2", 1, "left-down", 20, K::Normal},
        {N, "STAGE_3", 1, "fly-left", 200, K::Bonus},
        {N, "STAGE_3", 1, "spawn", 200, K::Bonus},
        {N, "STAGE_3", 1, "rotation-swoop", 80, K::Normal},
        {N, "STAGE_3", 1, "boost-up", 40, K::Normal},
        {N, "STAGE_3", 1, "patrol-left", 20, K::Normal},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

class PlanetStateScores : public RegistryLevels {
protected:
    static engine::Rect hitBox(const PoolObject& o) {
        return o.quadBounds ? o.quadBounds->getBounds(nullptr) : o.getBounds(nullptr);
    }

    /// `target` alone under the bullet, on the screen: its container moved into view when it
    /// waits off the screen (a column below it), and the members whose hit boxes overlap it
    /// taken out of play uncounted (a stream level's two spawns of a tick).
    static void clearAround(AStage& level, int squadron, const std::shared_ptr<AEnemy>& target) {
        engine::Rect box = hitBox(*target);
        const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
        if (auto* parent = target->parent();
            parent && (box.y < 0.f || box.bottom() > H || box.x < 0.f || box.right() > W)) {
            parent->setX(parent->x() + W / 2.f - (box.x + box.width / 2.f));
            parent->setY(parent->y() + H / 2.f - (box.y + box.height / 2.f));
            box = hitBox(*target);
        }
        const auto others = level.squadronList(squadron);
        for (const auto& o : others)
            if (o != target && hitBox(*o).intersects(box)) {
                o->freeze();
                level.removeEnemy(o.get());
            }
    }

    /// A player bullet laid across the middle of `target`'s hit box.
    static void shootAt(AStage& level, const PoolObject& target) {
        const engine::Rect box = hitBox(target);
        level.bulletSpawner->spawnBullet(ML::SHIP_BULLET,
                                         {box.x + box.width / 2.f, box.y + box.height / 2.f});
        auto bullet = level.bulletSpawner->collection.back();
        bullet->setX(box.x + box.width / 2.f - bullet->width() / 2.f);
        // Its top in the box's lower half: the frame's flight up (and the target's own fall) keep
        // it in the box when the collision pass comes.
        bullet->setY(box.y + box.height * 0.6f);
    }
};

} // namespace

TEST_F(PlanetStateScores, TheLookAtTheHitDecidesThePointsAndTheBonus) {
    const std::vector<ScoreRow> rows = scoreRows();
    int tested = 0;
    for (const PlanetDescriptor* planet : planets()) {
        for (const PlanetStage& stage : planet->stages) {
            for (const ScoreRow& row : rows) {
                if (row.planet != planet->state || row.stage != stage.id)
                    continue;
                SCOPED_TRACE(levelName(*planet, stage) + " squadron " + std::to_string(row.squadron) + " \"" +
                             row.look + "\"");
                auto level = enter(*planet, stage);
                ASSERT_TRUE(level);
                shipAside(*level);
                auto& list = level->squadronList(row.squadron);
                // A stream level has no formation: its first primary spawn comes at the first tick.
                for (int f = 0; f < 3 * 60 && list.empty(); ++f)
                    h().frames(1);
                ASSERT_FALSE(list.empty()) << "no member to hit";
                const std::shared_ptr<AEnemy> member = list.back();
                member->showState(row.look);
                ASSERT_EQ(member->state, row.look);
                clearAround(*level, row.squadron, member);
                const int score = ML::score, kills = level->squadronKills(row.squadron);
                const std::size_t members = list.size();
                shootAt(*level, *member);
                h().frames(1);
                ++tested;
                EXPECT_EQ(ML::score - score, row.points) << "points";
                EXPECT_EQ(list.size(), members - 1) << "the member leaves its squadron";
                if (row.kill == Kill::Bonus) {
                    EXPECT_TRUE(member->isFreeze) << "a bonus kill parks at once";
                    EXPECT_NE(member->state, "explosion");
                } else {
                    EXPECT_FALSE(member->isFreeze) << "a normal kill explodes first";
                    EXPECT_EQ(member->state, "explosion");
                }
                EXPECT_EQ(level->squadronKills(row.squadron) - kills, row.counted ? 1 : 0) << "kill count";
            }
        }
    }
    EXPECT_EQ(tested, static_cast<int>(rows.size())) << "every row met its level";
}
