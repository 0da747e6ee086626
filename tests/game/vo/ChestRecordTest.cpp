// Saved chests: the text of the list in the store, and lists written by earlier builds.
#include "game/vo/ChestRecord.h"
#include "game/model/SharedObjectModel.h"
#include "platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using SOM = SharedObjectModel;

namespace {

void execSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

} // namespace

TEST(ChestRecord, ListsAreWrittenInTheSavedFormat) {
    struct Case {
        ChestList chests;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{}, "[]"},
        {{{"silver", "aZ09aZ09aZ09aZ09aZ09", true, 0.0}, {"card", "x", false, 1234.5}},
         R"([["silver","aZ09aZ09aZ09aZ09aZ09",true,0.0],["card","x",false,1234.5]])"},
        {{{"card", "y", false, std::numeric_limits<double>::infinity()}},
         R"([["card","y",false,"Infinity"]])"},
    };
    for (const auto& c : cases) {
        const auto document = ChestRecord::encodeList(c.chests);
        EXPECT_EQ(document.kind, "chest-list");
        EXPECT_EQ(document.json, c.text);
        std::string error;
        EXPECT_EQ(ChestRecord::decodeList(document.json, error), c.chests) << c.text << ": " << error;
    }
}

TEST(ChestRecord, ListsOfAnotherShapeAreRefusedWithAReason) {
    for (const char* text : {R"({"a": 1})", R"([["silver","id",1,0]])", R"([["silver","id",true]])",
                             R"([["silver",7,true,0]])", R"([["silver","id",true,"soon"]])", "[1,"}) {
        std::string error;
        EXPECT_FALSE(ChestRecord::decodeList(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ChestRecord, ASaveOfAnEarlierBuildReadsBackAndABrokenListIsReplaced) {
    support::TempDir dir;
    { platform::KeyValueStore created(dir.path(), "PHOENIX"); }
    // Rows exactly as earlier builds wrote them.
    execSql(dir / "PHOENIX.sqlite",
            R"(INSERT INTO kv VALUES('CHEST_COLLECTION', 'chest-list', '[["silver","AAAA",true,0.0],)"
            R"(["card","BBBB",false,99.5]]');)");
    SOM::open(dir.path());
    EXPECT_EQ(SOM::get_chests_collection(),
              (ChestList{{"silver", "AAAA", true, 0.0}, {"card", "BBBB", false, 99.5}}));
    SOM::open_chest("AAAA");
    SOM::close();
    {
        platform::KeyValueStore store(dir.path(), "PHOENIX", {ChestRecord::listKind()});
        EXPECT_EQ(store.getDocument("CHEST_COLLECTION", "chest-list"),
                  (platform::StoreDocument{"chest-list", R"([["card","BBBB",false,99.5]])"}));
    }

    execSql(dir / "PHOENIX.sqlite",
            R"(UPDATE kv SET value = '[["a","b",1,0]]' WHERE key = 'CHEST_COLLECTION';)");
    support::LogCapture log;
    SOM::open(dir.path());
    EXPECT_EQ(log.count("\"CHEST_COLLECTION\" (chest-list) is unreadable"), 1u);
    EXPECT_TRUE(SOM::get_chests_collection().empty());
    EXPECT_EQ(SOM::store().getDocument("CHEST_COLLECTION", "chest-list"), ChestRecord::encodeList({}));
    SOM::close();
}
