// Saved chests: the text of the list in the store (the list writer keeps to the JSON document
// writer byte for byte), and lists written by earlier builds.
#include "game/vo/ChestRecord.h"
#include "game/model/SharedObjectModel.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreJson.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using SOM = SharedObjectModel;

namespace {

/// The list's text as the JSON document writer builds it: what the list writer must give.
std::string documentText(const ChestList& chests) {
    // Goes through a JSON tree on purpose, slower but independent of the list writer it is
    // compared with. Times pass through encodeReal because JSON has no number for infinity or NaN.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : chests)
        list.push_back(
            nlohmann::json::array({c.kind, c.id, c.ready, platform::StoreJson::encodeReal(c.openAt)}));
    return platform::StoreJson::dump(list);
}

// Writes to the database file behind the store's back. A failed ASSERT here leaves only this
// helper, not the calling test.
void execSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the error text, so it must be freed through SQLite; freeing null does
    // nothing.
    sqlite3_free(err);
    sqlite3_close(db);
}

} // namespace

TEST(ChestRecord, ListsAreWrittenInTheSavedFormat) {
    struct Case {
        ChestList chests;
        const char* text;
    };
    // Whole times keep their ".0", and infinity is stored as the string "Infinity".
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
        // Reading the text back must give the same chests, so the format loses nothing, infinity
        // included.
        EXPECT_EQ(ChestRecord::decodeList(document.json, error), c.chests) << c.text << ": " << error;
    }
}

TEST(ChestRecord, TheListWriterWritesTheBytesOfTheJsonDocumentWriter) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string id = "aZ09aZ09aZ09aZ09aZ09";
    // The times are picked where number formatting tends to differ: negative zero, values that
    // need about 17 digits such as 0.1 + 0.2, powers of ten around the change to exponent form,
    // and the largest and smallest doubles.
    const std::vector<ChestList> cases = {
        {},
        {{"silver", id, true, 0.0}},
        {{"card", id, false, -0.0}},
        {{"card", "x", false, 1.0}, {"card", "y", false, 17.0}, {"silver", "z", true, -42.0}},
        {{"card", id, false, 1234.5}, {"card", id, false, 0.1 + 0.2}, {"card", id, false, 1.0 / 3.0}},
        {{"card", id, false, 1767225600123.25}, {"card", id, false, 1e15}, {"card", id, false, 1e16}},
        {{"card", id, false, 1e17}, {"card", id, false, 1e300}, {"card", id, false, 1.7976931348623157e308}},
        {{"card", id, false, 1e-4}, {"card", id, false, 1e-5}, {"card", id, false, 4.9e-324}},
        {{"card", id, false, -2.5e-300}, {"card", id, false, -1e21}},
        {{"card", id, false, std::numeric_limits<double>::quiet_NaN()},
         {"card", id, false, inf},
         {"card", id, false, -inf}},
        // Kinds and ids a hand-edited save may hold: the writer falls back on the document writer.
        {{"", "", true, 0.0}},
        {{"silver", "with space", true, 0.0}, {"silver", "under_score-dash", true, 0.0}},
        {{"silver", "quote\"back\\slash", true, 0.0}},
        {{"sil\nver", "tab\there\x01", false, 5.5}},
        {{"silver", "\xc3\xa9t\xc3\xa9", true, 0.0}, {"card", "bad \xff utf-8", true, 0.0}},
    };
    // One string serves for all cases and starts out filled, so the writer must replace the old
    // text and not append to it.
    std::string kept = "left over";
    for (const ChestList& chests : cases) {
        const std::string expected = documentText(chests);
        SCOPED_TRACE(expected);
        ChestRecord::encodeListText(chests, kept);
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(ChestRecord::encodeList(chests).json, expected);
    }
}

TEST(ChestRecord, APlainListIsWrittenIntoAKeptTextWithoutTheHeap) {
    ChestList chests;
    // Building the chests may allocate, which is fine because counting starts later.
    for (int i = 0; i < 12; ++i)
        chests.push_back({i % 2 ? "card" : "silver", "aZ09aZ09aZ09aZ09aZ0" + std::to_string(i % 10),
                          i % 3 == 0, i * 1234.567});
    // NaN takes the special spelling, and that path must not allocate either.
    chests.push_back({"card", "x", false, std::numeric_limits<double>::quiet_NaN()});
    std::string kept;
    // 13 chests at 64 bytes make 832 bytes. A row such as a silver chest with a 20 character id
    // takes about 50, so the text never has to grow.
    kept.reserve(64 * chests.size());
    const std::size_t before = support::allocationCount();
    ChestRecord::encodeListText(chests, kept);
    EXPECT_EQ(support::allocationCount() - before, 0u);
    // Compared only after the count was read, because documentText() allocates.
    EXPECT_EQ(kept, documentText(chests));
}

TEST(ChestRecord, ListsOfAnotherShapeAreRefusedWithAReason) {
    // In turn: not a list, a number for the ready flag, a missing time, a number for the id, a
    // word that is no known time, and text that breaks off.
    for (const char* text : {R"({"a": 1})", R"([["silver","id",1,0]])", R"([["silver","id",true]])",
                             R"([["silver",7,true,0]])", R"([["silver","id",true,"soon"]])", "[1,"}) {
        std::string error;
        EXPECT_FALSE(ChestRecord::decodeList(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ChestRecord, ASaveOfAnEarlierBuildReadsBackAndABrokenListIsReplaced) {
    // The inner block creates the file and its table, and its store is gone before the rows are
    // inserted by hand.
    support::TempDir dir;
    { platform::KeyValueStore created(dir.path(), "PHOENIX"); }
    // Rows exactly as earlier builds wrote them.
    execSql(dir / "PHOENIX.sqlite",
            R"(INSERT INTO kv VALUES('CHEST_COLLECTION', 'chest-list', '[["silver","AAAA",true,0.0],)"
            R"(["card","BBBB",false,99.5]]');)");
    SOM::open(dir.path());
    EXPECT_EQ(SOM::get_chests_collection(),
              (ChestList{{"silver", "AAAA", true, 0.0}, {"card", "BBBB", false, 99.5}}));
    // Opening a chest removes it from the collection, which makes the list be written again by the
    // current writer.
    SOM::open_chest("AAAA");
    // Closed first, so that the file can be read through a separate store.
    SOM::close();
    {
        platform::KeyValueStore store(dir.path(), "PHOENIX", {ChestRecord::listKind()});
        EXPECT_EQ(store.getDocument("CHEST_COLLECTION", "chest-list"),
                  (platform::StoreDocument{"chest-list", R"([["card","BBBB",false,99.5]])"}));
    }

    // The ready field is 1 where true or false is required, so the JSON is valid but the shape is
    // not.
    execSql(dir / "PHOENIX.sqlite",
            R"(UPDATE kv SET value = '[["a","b",1,0]]' WHERE key = 'CHEST_COLLECTION';)");
    // The capture has to exist before open(), as that is when the list is read and the message
    // logged.
    support::LogCapture log;
    SOM::open(dir.path());
    EXPECT_EQ(log.count("\"CHEST_COLLECTION\" (chest-list) is unreadable"), 1u);
    EXPECT_TRUE(SOM::get_chests_collection().empty());
    // The empty list must also be in the store, not just in memory, so the next start finds a
    // readable one.
    EXPECT_EQ(SOM::store().getDocument("CHEST_COLLECTION", "chest-list"), ChestRecord::encodeList({}));
    SOM::close();
}
