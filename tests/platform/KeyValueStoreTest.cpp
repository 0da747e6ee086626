/*
 * Exercises a typed key-value store kept in one SQLite file per name. Values go through set, are
 * answered from memory by the typed getters, and are written to the table kv as a key, a kind and
 * a JSON text. Most tests close a store by leaving a block and open a second one on the same
 * folder, or read the file through a connection of their own. The rest cover files that are
 * damaged, locked or full, writes in play that must not use the heap, the copying of the
 * write-ahead log into the file, and a writer process that is killed while it writes.
 */
#include "platform/KeyValueStore.h"
#include "engine/core/Log.h"

#include "support/AllocationCount.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using support::LogCapture;
using support::TempDir;

namespace {

// Binary mode keeps the bytes exact, which the comparisons of whole files depend on.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Changes the file behind the store's back. The ASSERT needs a function that returns void, so a
// caller is not told when the open fails.
void execSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // The message pointer stays null on success, and streaming a null char pointer is not allowed,
    // hence the fallback text.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

/// The value of `key` in the file itself, the write-ahead log left out; nullopt when absent or unreadable.
std::optional<std::string> readFileOnly(const std::filesystem::path& file, const std::string& key) {
    // With immutable=1 SQLite takes the file as unchanging and does not look at the log beside it,
    // so a value shows up here only after a checkpoint. The "file:" form works because
    // SQLITE_OPEN_URI is passed.
    const std::string uri = "file:" + file.string() + "?mode=ro&immutable=1";
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement, so it is copied into the result before the
            // statement is finalised.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Finalising comes before closing, because sqlite3_close refuses a connection with open
        // statements. Both calls accept null, so the failure paths need no checks of their own.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

/// A document kind of the program's own, as a store is opened with it: lists of [name, count].
const StoreDocumentKind& pairList() {
    // A kind is a name and a check that fills in the error text. The check looks at the first
    // character only: "[]" passes and "{...}" does not, while the store itself has to notice JSON
    // that breaks off later.
    static const StoreDocumentKind kind{"pair-list", [](const std::string& json, std::string& error) {
                                            const bool ok = !json.empty() && json.front() == '[';
                                            if (!ok)
                                                error = "value does not hold a list of pairs";
                                            return ok;
                                        }};
    return kind;
}

// The key is a borrowed pointer, so the string behind it must outlive the table that holds it.
struct RoundTrip {
    const char* key;
    StoreValue value;
};

const std::vector<RoundTrip>& roundTrips() {
    // Each value is written with its exact type, because the type is part of what must come back.
    // The table holds the edges of each kind: empty text and lists, both ends of int32, the
    // smallest positive double and both infinities. NaN is left out, since it does not equal
    // itself and would fail the comparisons.
    static const std::vector<RoundTrip> cases = {
        {"CONTROL", std::string("CONTROL_TILT")},
        {"EMPTY_TEXT", std::string()},
        {"UNICODE_TEXT", std::string("Saturn \xc3\xa9t\xc3\xa9 \"quoted\" \\ back\nline")},
        {"IS_INTRO_PLAYED", true},
        {"IS_MARS_REVEAL", false},
        {"COINS", std::int32_t{-395}},
        {"INT_MAX", std::numeric_limits<std::int32_t>::max()},
        {"INT_MIN", std::numeric_limits<std::int32_t>::min()},
        {"ZERO_INT", std::int32_t{0}},
        {"REAL", 0.1 + 0.2},
        {"REAL_ZERO", 0.0},
        {"REAL_TINY", 4.9e-324},
        {"REAL_INF", std::numeric_limits<double>::infinity()},
        {"REAL_NEG_INF", -std::numeric_limits<double>::infinity()},
        {"CARDS", TextList{"CARD_SIN_MAGNETIC", "CARD_SIN_EXTRA_LIFE"}},
        {"EMPTY_CARDS", TextList{}},
        {"PAIRS", StoreDocument{"pair-list", R"([["silver",3],["card",-1.5e300]])"}},
        {"EMPTY_PAIRS", StoreDocument{"pair-list", "[]"}},
    };
    return cases;
}

} // namespace

TEST(KeyValueStore, EveryKindComesBackWithItsTypeAfterReopen) {
    TempDir dir;
    {
        // The block closes this store, so the one below has to load from the file and cannot
        // profit from anything in memory.
        KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
        ASSERT_TRUE(store.isPersistent()) << store.problem();
        for (const auto& c : roundTrips())
            EXPECT_TRUE(store.set(c.key, c.value)) << c.key;
    }
    KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
    EXPECT_EQ(store.keys().size(), roundTrips().size());
    for (const auto& c : roundTrips()) {
        const StoreValue* got = store.find(c.key);
        ASSERT_NE(got, nullptr) << c.key;
        // The index tells which alternative is held, so a count that came back as a real would
        // fail here even if the numbers agreed.
        EXPECT_EQ(got->index(), c.value.index()) << c.key;
        EXPECT_EQ(*got, c.value) << c.key;
    }
    // Exact bits of reals survive (0.1 + 0.2 is not 0.3).
    EXPECT_EQ(store.getDouble("REAL").value(), 0.1 + 0.2);
}

TEST(KeyValueStore, NanSurvivesReopen) {
    TempDir dir;
    // The unnamed store is destroyed at the end of this statement, so the file is already closed
    // when the next line opens it.
    KeyValueStore(dir.path(), "PHOENIX").set("NAN", std::numeric_limits<double>::quiet_NaN());
    KeyValueStore store(dir.path(), "PHOENIX");
    ASSERT_TRUE(store.getDouble("NAN").has_value());
    EXPECT_TRUE(std::isnan(*store.getDouble("NAN")));
}

TEST(KeyValueStore, AbsentIsNotFalse) {
    TempDir dir;
    KeyValueStore store(dir.path(), "PHOENIX");
    EXPECT_FALSE(store.has("IS_INTRO_PLAYED"));
    EXPECT_FALSE(store.getBool("IS_INTRO_PLAYED").has_value());
    store.set("IS_INTRO_PLAYED", false);
    EXPECT_TRUE(store.has("IS_INTRO_PLAYED"));
    ASSERT_TRUE(store.getBool("IS_INTRO_PLAYED").has_value());
    EXPECT_FALSE(*store.getBool("IS_INTRO_PLAYED"));
    // Opened while the first store is still open: a value that was set is visible to another
    // connection at once, not only after closing.
    KeyValueStore again(dir.path(), "PHOENIX");
    EXPECT_EQ(again.getBool("IS_INTRO_PLAYED"), std::optional<bool>(false));
    EXPECT_FALSE(again.has("IS_MARS_REVEAL"));
}

TEST(KeyValueStore, WrongKindReadsAsAbsentWithOneLogLinePerKeyAndKind) {
    TempDir dir;
    KeyValueStore store(dir.path(), "PHOENIX");
    store.set("COINS", std::int32_t{12});
    LogCapture log;
    // Ten wrong reads, five of each kind, must leave two lines. Without that limit a read made
    // every frame would flood the log.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(store.getText("COINS").has_value());
        EXPECT_FALSE(store.getBool("COINS").has_value());
    }
    EXPECT_EQ(log.count("\"COINS\" holds int32, read as text"), 1u);
    EXPECT_EQ(log.count("\"COINS\" holds int32, read as bool"), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store.getInt("COINS"), 12);
}

TEST(KeyValueStore, DocumentsAreReadByTheirKindAndWrittenOnlyInKnownKinds) {
    TempDir dir;
    KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
    const StoreDocument pairs{"pair-list", "[]"};
    store.set("PAIRS", pairs);
    store.set("COINS", std::int32_t{12});
    LogCapture log;
    EXPECT_EQ(store.getDocument("PAIRS", "pair-list"), pairs);
    EXPECT_FALSE(store.getDocument("PAIRS", "chest-list").has_value());
    EXPECT_FALSE(store.getDocument("COINS", "pair-list").has_value());
    EXPECT_FALSE(store.getText("PAIRS").has_value());
    EXPECT_EQ(log.count("\"PAIRS\" holds pair-list, read as chest-list"), 1u);
    EXPECT_EQ(log.count("\"COINS\" holds int32, read as pair-list"), 1u);
    EXPECT_EQ(log.count("\"PAIRS\" holds pair-list, read as text"), 1u);

    // An unknown kind throws where a failed write returns false. The refused key must not appear
    // in memory either, or reads would answer a value that was never stored.
    EXPECT_THROW(store.set("OTHER", StoreDocument{"chest-list", "[]"}), std::invalid_argument);
    EXPECT_FALSE(store.has("OTHER"));
    // A store opened without the kind refuses it too.
    KeyValueStore plain(dir.path(), "games-service");
    EXPECT_THROW(plain.set("PAIRS", pairs), std::invalid_argument);
}

TEST(KeyValueStore, ReplacingAValueWithAnotherKindKeepsTheNewKind) {
    TempDir dir;
    {
        KeyValueStore store(dir.path(), "PHOENIX");
        // The second value changes the kind as well as the text. If the row kept its old kind,
        // int32, the reopened store could not read the card name.
        store.set("SLOT_1_CARD", std::int32_t{3});
        store.set("SLOT_1_CARD", std::string("CARD_SIN_MAGNETIC"));
    }
    KeyValueStore store(dir.path(), "PHOENIX");
    EXPECT_EQ(store.getText("SLOT_1_CARD"), "CARD_SIN_MAGNETIC");
}

TEST(KeyValueStore, StoresWithDifferentNamesAreSeparateFiles) {
    TempDir dir;
    KeyValueStore a(dir.path(), "PHOENIX");
    KeyValueStore b(dir.path(), "games-service");
    a.set("K", true);
    EXPECT_FALSE(b.has("K"));
    EXPECT_TRUE(std::filesystem::exists(dir / "PHOENIX.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir / "games-service.sqlite"));
}

TEST(KeyValueStore, CreatesAMissingSaveFolder) {
    TempDir dir;
    // Three levels are missing, so the store has to create the parent folders as well as the last
    // one.
    auto nested = dir / "a" / "b" / "c";
    KeyValueStore(nested, "PHOENIX").set("K", true);
    EXPECT_EQ(KeyValueStore(nested, "PHOENIX").getBool("K"), true);
}

TEST(KeyValueStore, RejectsNamesThatAreNotPlainFileNames) {
    TempDir dir;
    // The empty name, a path upwards, a subfolder, a leading dot and a space: none of them may be
    // turned into a file name.
    for (const char* bad : {"", "../x", "a/b", ".hidden", "sp ace"})
        EXPECT_THROW(KeyValueStore(dir.path(), bad), std::invalid_argument) << bad;
}

// A file that is not a store at all, or a store of another shape, is moved aside, never overwritten.
TEST(KeyValueStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // Three ways to fail: bytes that SQLite does not recognise, a sound database whose kv table
    // has other columns, and a real store with its start destroyed. The last one first writes 200
    // values of 100 characters and closes, so that the data is in the main file and not in the
    // log.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { writeFile(f, std::string(8192, '\x5a') + "not a database"); }},
        {"foreign table shape", [](const auto& f) { execSql(f, "CREATE TABLE kv(a INTEGER, b BLOB);"); }},
        {"torn header",
         [](const auto& f) {
             {
                 KeyValueStore s(f.parent_path(), "PHOENIX");
                 for (int i = 0; i < 200; ++i)
                     s.set("K" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 4096u);
             // SQLite keeps its header in the first 100 bytes. They become 0xff, 0xfe and so on
             // down to 0x9c, while the pages behind them stay intact.
             for (std::size_t i = 0; i < 100; ++i)
                 bytes[i] = static_cast<char>(0xff - i);
             writeFile(f, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "PHOENIX.sqlite";
        c.damage(file);
        // Taken before the store opens the file, as the reference for the copy that is moved
        // aside.
        const std::string damagedBytes = readFile(file);
        LogCapture log;
        {
            KeyValueStore store(dir.path(), "PHOENIX");
            EXPECT_TRUE(store.keys().empty());
            EXPECT_TRUE(store.isPersistent()) << store.problem();
            ASSERT_FALSE(store.movedAsideTo().empty());
            // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the message when it
            // fails.
            EXPECT_TRUE(readFile(store.movedAsideTo()) == damagedBytes)
                << "the damaged file must be kept as it was";
            EXPECT_EQ(log.count("is damaged"), 1u);
            EXPECT_EQ(log.count(store.movedAsideTo().string()), 1u);
            // The empty store that takes the damaged file's place must be fully usable, and the
            // reopening below must find nothing more to move aside.
            EXPECT_TRUE(store.set("COINS", std::int32_t{7}));
        }
        KeyValueStore reopened(dir.path(), "PHOENIX");
        EXPECT_EQ(reopened.getInt("COINS"), 7);
        EXPECT_TRUE(reopened.movedAsideTo().empty());
    }
}

TEST(KeyValueStore, UnreadableRowReadsAsAbsentAndTheRestLoads) {
    TempDir dir;
    {
        KeyValueStore store(dir.path(), "PHOENIX");
        store.set("GOOD", std::int32_t{1});
    }
    // Five rows, each bad in its own way: broken JSON, an unknown kind, an object where the kind's
    // check wants a list, a list that breaks off, and 4294967296, which is 2 to the 32nd and too
    // large for int32. "[1," passes the kind's own check, so the store must parse the JSON as
    // well.
    execSql(dir / "PHOENIX.sqlite",
            "INSERT INTO kv VALUES('BAD_JSON', 'int32', '{nope'),"
            "('BAD_KIND', 'blob', '1'), ('BAD_PAIRS', 'pair-list', '{\"a\": 1}'),"
            "('BAD_PAIRS_JSON', 'pair-list', '[1,'), ('TOO_BIG', 'int32', '4294967296');");
    LogCapture log;
    KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
    EXPECT_EQ(store.getInt("GOOD"), 1);
    EXPECT_EQ(log.count("(pair-list) is unreadable: value does not hold a list of pairs"), 1u);
    for (const char* key : {"BAD_JSON", "BAD_KIND", "BAD_PAIRS", "BAD_PAIRS_JSON", "TOO_BIG"}) {
        EXPECT_FALSE(store.has(key)) << key;
        // One line for each bad key, so the log says exactly which values were dropped.
        EXPECT_EQ(log.count(std::string("\"") + key + "\""), 1u) << key;
    }
    EXPECT_TRUE(store.movedAsideTo().empty()) << "one bad row must not cost the other values";
    // A key that was dropped on loading can be set again, and the new value replaces the bad row.
    store.set("BAD_JSON", std::int32_t{5});
    EXPECT_EQ(KeyValueStore(dir.path(), "PHOENIX").getInt("BAD_JSON"), 5);
}

TEST(KeyValueStore, UncreatableFolderRunsInMemory) {
    TempDir dir;
    // A plain file stands where a parent folder is needed, so creating the folder fails for every
    // user, root included.
    writeFile(dir / "file", "x");
    LogCapture log;
    KeyValueStore store(dir / "file" / "saves", "PHOENIX");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_NE(store.problem().find("cannot create the save folder"), std::string::npos);
    // False means that the value is not on disk; it is still kept and answered from memory, as the
    // next line shows.
    EXPECT_FALSE(store.set("COINS", std::int32_t{3}));
    EXPECT_EQ(store.getInt("COINS"), 3);
    EXPECT_GE(log.count("memory only"), 1u);
}

namespace {

/// The JSON a key holds in the file, read through a connection of its own ("" when absent).
std::string storedJson(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    // An ordinary read-only connection, which also sees what is committed in the log. readFileOnly
    // would miss a value until its checkpoint.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

} // namespace

// A full disk: a write that fails stays pending, is retried while the program runs and once more
// when the store closes; what is still unsaved then is named in one line.
TEST(KeyValueStoreFullDisk, HeldBackWritesAreRetriedWhileRunningAndAtClose) {
    struct Case {
        const char* name;
        double runFor;       ///< seconds of ticks with the disk still full
        bool freedWhileOpen; ///< space comes back, then one second of ticks
        bool freedAtClose;   ///< space comes back just before the store closes
        const char* coinsInFile;
        bool reported; ///< the close names COINS as unsaved
    };
    // COINS is saved as 620 and then held back at 692. The file ends with 692 when space returns
    // in time, and otherwise keeps the older 620.
    const Case cases[] = {
        {"full for a while, then space again", 5.0, true, false, "692", false},
        {"space only when the program ends", 5.0, false, true, "692", false},
        {"full to the end", 5.0, false, false, "620", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "PHOENIX.sqlite";
        LogCapture log;
        {
            KeyValueStore store(dir.path(), "PHOENIX");
            ASSERT_TRUE(store.set("COINS", std::int32_t{620}));
            bool full = true;
            // The hook is asked about each key, and true makes that write fail. Failing COINS
            // alone shows that one stuck key does not hold up SCORE.
            store.setWriteFault([&](const std::string& key) { return full && key == "COINS"; });
            EXPECT_FALSE(store.set("COINS", std::int32_t{692}));
            EXPECT_TRUE(store.set("SCORE", std::int32_t{1500})) << "other keys still reach the file";
            EXPECT_EQ(store.getInt("COINS"), 692) << "reads answer the value in memory";
            // Five seconds at 60 ticks a second are 300 ticks. The key must still be pending
            // afterwards, and the failure logged once rather than at each attempt.
            for (int f = 0; f < static_cast<int>(c.runFor * 60); ++f)
                store.tick(1.0 / 60.0);
            EXPECT_EQ(store.unsavedKeys(), std::set<std::string>{"COINS"});
            EXPECT_EQ(log.count("cannot write key \"COINS\""), 1u) << "one line for a run of failures";
            EXPECT_NE(store.problem().find("disk is full"), std::string::npos) << store.problem();
            if (c.freedWhileOpen) {
                // The value is not set again here: the ticks alone must bring 692 into the file.
                // For that the retry interval may not be longer than this one second.
                full = false;
                for (int f = 0; f < 60; ++f)
                    store.tick(1.0 / 60.0);
                EXPECT_TRUE(store.unsavedKeys().empty());
                EXPECT_EQ(storedJson(file, "COINS"), "692") << "written while the store is open";
                EXPECT_EQ(log.count("again after"), 1u);
            }
            if (c.freedAtClose)
                full = false;
        }
        // Read after the block has closed the store, so the last attempt made on closing is
        // included.
        EXPECT_EQ(storedJson(file, "COINS"), c.coinsInFile);
        EXPECT_EQ(storedJson(file, "SCORE"), "1500");
        EXPECT_EQ(log.count("could not save COINS to " + file.string()), c.reported ? 1u : 0u);
        // The same count without a key name: no second line may appear for SCORE or anything else.
        EXPECT_EQ(log.count("could not save"), c.reported ? 1u : 0u);
    }
}

TEST(KeyValueStoreFullDisk, AMemoryOnlyStoreNamesItsUnsavedKeysWhenItCloses) {
    TempDir dir;
    writeFile(dir / "file", "x");
    LogCapture log;
    {
        KeyValueStore store(dir / "file" / "saves", "PHOENIX");
        store.set("SCORE", std::int32_t{10});
        store.set("COINS", std::int32_t{3});
        // A full retry interval passes, and the warning still has to wait for the close. Until
        // then the values are in use and nothing is lost.
        store.tick(KeyValueStore::kRetrySeconds);
        EXPECT_EQ(log.count("could not save"), 0u);
    }
    // The keys are listed in sorted order, so COINS comes first although SCORE was set before it.
    ASSERT_EQ(log.count("could not save COINS, SCORE to "), 1u);
}

namespace {

/// Runs `scenario` where folder permissions bind: as root, in a child process under "nobody".
/// Answers the scenario's code; 77 means it could not drop privileges.
int runUnprivileged(const std::function<int()>& scenario) {
    // Root is not bound by permission bits, so a read-only folder would still be writable. Any
    // other user can run the scenario directly.
    if (geteuid() != 0)
        return scenario();
    pid_t pid = fork();
    if (pid == 0) {
        // The group is dropped first, because after setuid the process no longer has the right to
        // change it.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(77);
        // _exit leaves without running the parent's exit handlers or flushing its copied buffers a
        // second time. Just the low eight bits of the code reach the parent, so scenarios answer
        // with small numbers.
        _exit(scenario());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that died from a signal has no exit code, and 100 keeps that apart from the
    // scenario's own answers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

} // namespace

TEST(KeyValueStore, ReadOnlyFolderKeepsOldValuesReadableAndWritesInMemory) {
    TempDir dir;
    auto folder = dir / "saves";
    {
        KeyValueStore store(folder, "PHOENIX");
        store.set("COINS", std::int32_t{250});
        store.set("CONTROL", std::string("CONTROL_FINGER"));
    }
    // The unprivileged child must pass through the outer folder to reach the store, so only the
    // inner one is restricted: it can be listed and entered, but not written to.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const std::string before = readFile(folder / "PHOENIX.sqlite");
    // This may run in a child process, where failed gtest checks would not reach the parent. Each
    // step therefore has its own code: 1 for a store that claims to be persistent, 2 for old
    // values that do not read, 3 for a write not kept in memory or reported as saved, and 4 for a
    // wrong message.
    int code = runUnprivileged([&] {
        LogCapture log;
        KeyValueStore store(folder, "PHOENIX");
        if (store.isPersistent())
            return 1;
        if (store.getInt("COINS") != 250 || store.getText("CONTROL") != "CONTROL_FINGER")
            return 2;
        if (store.set("COINS", std::int32_t{300}) || store.getInt("COINS") != 300)
            return 3;
        if (log.count("cannot be written") != 1 ||
            store.problem().find(folder.string()) == std::string::npos) {
            // The captured lines exist in this process only, so they are printed before the code
            // is returned.
            for (const auto& line : log.lines)
                std::fprintf(stderr, "%s\n", line.c_str());
            return 4;
        }
        return 0;
    });
    if (code == 77)
        GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(readFile(folder / "PHOENIX.sqlite") == before) << "a read-only run must not touch the file";
}

// A write is committed into the log and left there; the store's own thread copies it into the file
// at its next checkpoint, and the last one as the store closes.
// ---- Writes made in play: no heap once the store has made room

namespace {

/// Every row of the file as (key, kind, value), in key order; the write-ahead log included.
std::vector<std::tuple<std::string, std::string, std::string>> fileRows(const std::filesystem::path& file) {
    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The rows come in SQLite's key order, and a test compares them with a list sorted by
    // std::sort. The two orders have to agree byte by byte, upper case before lower case.
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv ORDER BY key", -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int i) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        };
        rows.emplace_back(text(0), text(1), text(2));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

} // namespace

TEST(KeyValueStorePlay, FirstWritesAndRewritesTakeNoHeapOnceRoomIsMade) {
    TempDir dir;
    KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
    ASSERT_TRUE(store.isPersistent()) << store.problem();
    // What a level finds stored: a document, a long text and a count.
    StoreValue pairs = StoreDocument{"pair-list", R"([["silver",3],["card",4]])"};
    StoreValue slot = std::string("CARD_SIN_EXTRA_LIFE_FROM_AN_OLD_SAVE");
    store.set("PAIRS", pairs);
    store.set("SLOT_1_CARD", slot);
    store.set("COINS", std::int32_t{10});
    // The document written later is longer than the one stored now, so its room has to be made
    // before counting starts.
    store.reserveText("PAIRS", 256);
    store.reserveNewKeys();
    ASSERT_EQ(store.spareKeys(), KeyValueStore::kSpareKeys);

    // Made before counting: the keys and values play writes.
    std::vector<std::string> keys;
    // These keys are too long for the buffer inside a std::string. A key that did not land in a
    // spare's reserved room would show up as an allocation.
    for (std::size_t i = 0; i < KeyValueStore::kSpareKeys; ++i)
        keys.push_back("IS_CHEST_AWARDED_FROM_COMPLETE_PLANET_NUMBER_" + std::to_string(100 + i));
    keys.back().resize(KeyValueStore::kSpareKeyRoom, 'K'); // the longest key a spare has room for
    const StoreValue flag = true;
    StoreValue grown = StoreDocument{"pair-list", R"([["silver",3],["card",4],["silver",5],["card",6]])"};
    const StoreValue sameLength = std::string("CARD_SIN_PERMANENT_AUTOFIRE_NEW_SAVE");

    // From here to the next check nothing may touch the heap, so keys and values are built above
    // this line. The text value replaces one of equal length, 36 characters, and therefore fits
    // where the old one was.
    const std::size_t before = support::allocationCount();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Even positions pass a kept value, which must be copied; odd ones pass a temporary. Both
        // routes have to manage without the heap.
        if (i % 2 == 0)
            EXPECT_TRUE(store.set(keys[i], flag)); // copied from a kept value
        else
            EXPECT_TRUE(store.set(keys[i], StoreValue(std::int32_t(i)))); // moved in
    }
    EXPECT_TRUE(store.set("PAIRS", grown));            // a longer document, into the room kept
    EXPECT_TRUE(store.set("SLOT_1_CARD", sameLength)); // a text of about the same length, in place
    EXPECT_TRUE(store.set("COINS", std::int32_t{25}));
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(store.spareKeys(), 0u) << "each new key took one spare; rewrites took none";

    // Without spares a new key takes the heap again, until the store is topped up.
    const std::string next = "SCORE_ENDLESS";
    std::size_t mark = support::allocationCount();
    store.set(next, std::int32_t{1});
    // Shows that the count of zero above came from the spares and not from a counter that misses
    // the store's work. Running out is allowed: the write still works, at the price of an
    // allocation.
    EXPECT_GT(support::allocationCount() - mark, 0u);
    store.reserveNewKeys();
    const std::string another = "SCORE";
    mark = support::allocationCount();
    store.set(another, std::int32_t{2});
    EXPECT_EQ(support::allocationCount() - mark, 0u);

    // Opened beside the first store, so these values come from the file and confirm that the
    // writes without heap use were complete.
    KeyValueStore reopened(dir.path(), "PHOENIX", {pairList()});
    EXPECT_EQ(*reopened.find("PAIRS"), grown);
    EXPECT_EQ(*reopened.find("SLOT_1_CARD"), sameLength);
    EXPECT_EQ(reopened.getInt("COINS"), 25);
    EXPECT_EQ(reopened.getBool(keys.front()), true);
    // The last index is odd as long as kSpareKeys is even, so this key holds a count and reading
    // it as a bool gives nothing.
    EXPECT_EQ(reopened.getBool(keys.back()), std::nullopt); // an odd index: a count
    EXPECT_EQ(reopened.getInt(keys.back()), static_cast<std::int32_t>(keys.size() - 1));
}

TEST(KeyValueStorePlay, SpareEntriesChangeNothingStoredReadBackOrReloaded) {
    // More new keys than the spares, so that some take a spare and some do not; keys of every
    // length round the spares' room, the empty key, and keys that sort before and after the rest.
    std::vector<RoundTrip> cases;
    std::vector<std::string> names;
    // Each half of the run brings kSpareKeys + 3 new keys, three more than one top-up provides.
    const std::size_t count = 2 * KeyValueStore::kSpareKeys + 6;
    // The numbers run downwards, so keys are not inserted in sorted order. The first six are then
    // replaced by the special ones: empty, one below, at and one above the spare room, very long,
    // and one that starts with a digit.
    for (std::size_t i = 0; i < count; ++i)
        names.push_back("KEY_" + std::to_string(count - i));
    names[0] = "";
    names[1] = std::string(KeyValueStore::kSpareKeyRoom - 1, 'a');
    names[2] = std::string(KeyValueStore::kSpareKeyRoom, 'b');
    names[3] = std::string(KeyValueStore::kSpareKeyRoom + 1, 'c');
    names[4] = std::string(300, 'Z');
    names[5] = "0_FIRST";
    // The cases point into the strings of names, so from here on that vector must not be changed
    // or reordered.
    for (std::size_t i = 0; i < count; ++i)
        cases.push_back({names[i].c_str(), roundTrips()[i % roundTrips().size()].value});

    TempDir dir;
    std::vector<std::tuple<std::string, std::string, std::string>> expectedRows;
    {
        KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
        ASSERT_TRUE(store.isPersistent()) << store.problem();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            if (i == cases.size() / 2)
                store.reserveNewKeys(); // a top-up half way
            // Every third value is copied from the table and the others are handed over as
            // temporaries, mixed with keys that find a spare and keys that do not.
            if (i % 3 == 0)
                EXPECT_TRUE(store.set(cases[i].key, cases[i].value));
            else
                EXPECT_TRUE(store.set(cases[i].key, StoreValue(cases[i].value)));
            // The row is expected to hold exactly the kind name and text that the store's own
            // encoding gives for the value, whichever way the key was stored.
            expectedRows.emplace_back(cases[i].key, storeKindName(cases[i].value),
                                      encodeStoreValue(cases[i].value));
        }
        std::sort(expectedRows.begin(), expectedRows.end());
        // A copy is sorted, because sorting names itself would move the strings that the cases
        // point to.
        std::vector<std::string> sortedNames = names;
        std::sort(sortedNames.begin(), sortedNames.end());
        EXPECT_EQ(store.keys(), sortedNames);
        for (const auto& c : cases) {
            ASSERT_NE(store.find(c.key), nullptr) << c.key;
            EXPECT_EQ(*store.find(c.key), c.value) << c.key;
        }
        // Checked while the store is open, so the rows must be committed already and not wait for
        // the close.
        EXPECT_EQ(fileRows(store.filePath()), expectedRows);
    }
    KeyValueStore store(dir.path(), "PHOENIX", {pairList()});
    // Loading must not rewrite anything: the same rows are expected after reopening as before
    // closing.
    EXPECT_EQ(fileRows(store.filePath()), expectedRows);
    EXPECT_EQ(store.keys().size(), cases.size());
    for (const auto& c : cases) {
        ASSERT_NE(store.find(c.key), nullptr) << c.key;
        EXPECT_EQ(*store.find(c.key), c.value) << c.key;
    }
}

TEST(KeyValueStoreFlush, CheckpointsCopyCommittedValuesIntoTheFileOffTheWriter) {
    TempDir dir;
    const auto file = dir.path() / "PHOENIX.sqlite";
    {
        KeyValueStore store(dir.path(), "PHOENIX");
        ASSERT_TRUE(store.set("COINS", std::int32_t{42}));
        // The value is committed but still in the log. A nullopt here also covers a main file that
        // does not have the table yet.
        EXPECT_EQ(readFileOnly(file, "COINS"), std::nullopt) << "the writer must not run the checkpoint";
        std::optional<std::string> flushed;
        // Polls every 50 ms, 300 times at most, which makes the 15 seconds of the message. An
        // absent value differs from "42", so the loop goes on until the copy appears.
        for (int i = 0; i < 300 && flushed != "42"; ++i) {
            usleep(50000);
            flushed = readFileOnly(file, "COINS");
        }
        EXPECT_EQ(flushed, "42") << "no checkpoint within 15 s";
        // Written just before the block ends, so closing has to bring it into the file without
        // waiting for the next timed checkpoint.
        ASSERT_TRUE(store.set("COINS", std::int32_t{43}));
    }
    EXPECT_EQ(readFileOnly(file, "COINS"), "43") << "closing flushes the last writes";
    // SQLite removes the log once the last connection has closed and everything in it is copied,
    // so a leftover would mean that the close was not complete.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PHOENIX.sqlite-wal"));
}

// A writer killed at random moments: every write it acknowledged is in the file afterwards.
TEST(KeyValueStoreCrash, KilledWriterLosesNoAcknowledgedValue) {
    TempDir dir;
    // A fixed seed repeats the same delays in each run. The point in the writing where the kill
    // lands still varies with the machine.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int next = 0;       // the first key the next writer writes
    int lastAcked = -1; // the last value any writer acknowledged
    int kills = 0;
    for (int round = 0; round < 12; ++round) {
        // The writer reports through a pipe because bytes already written to it survive the death
        // of the process, unlike anything in its memory.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            engine::Log::setSink([](const std::string&) {});
            KeyValueStore store(dir.path(), "PHOENIX");
            // Each writer continues the list left by the ones before it, so loss in an earlier
            // round would show in later rounds too.
            TextList chests = store.getTextList("CHEST_COLLECTION").value_or(TextList{});
            // Has no end of its own: the process stops when it is killed or when a write fails.
            for (int i = next;; ++i) {
                chests.push_back("c" + std::to_string(i));
                if (!store.set("K" + std::to_string(i), std::int32_t{i}) ||
                    !store.set("CHEST_COLLECTION", chests) || !store.set("COINS", std::int32_t{i}))
                    _exit(4); // a write that did not reach the file must not be acknowledged
                // The acknowledgement follows all three writes of this number. An int is far below
                // the size up to which pipe writes are atomic, so the reader does not get half a
                // number.
                if (write(fds[1], &i, sizeof i) != sizeof i)
                    _exit(3);
            }
        }
        // The parent gives up its own writing end; otherwise the read loop below would wait for
        // ever instead of seeing the end of the data.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // The writer must be gone before the file is opened again, so the store below meets only
        // what it left on disk.
        waitpid(pid, &status, 0);
        // A writer that left through _exit after a failed write is not counted, so the total of 12
        // at the end also proves that no write failed.
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        int v = 0;
        // Drains the pipe and keeps the last number. If the writer was killed before its first
        // acknowledgement, the value from earlier rounds stays.
        while (read(fds[0], &v, sizeof v) == sizeof v)
            lastAcked = v;
        close(fds[0]);
        const int acked = lastAcked;

        LogCapture log;
        KeyValueStore store(dir.path(), "PHOENIX");
        ASSERT_TRUE(store.isPersistent()) << store.problem();
        ASSERT_TRUE(store.movedAsideTo().empty()) << "round " << round;
        // Goes back to key 0 each time, so values from all earlier rounds are checked as well as
        // those of this one.
        for (int i = 0; i <= acked; ++i)
            ASSERT_EQ(store.getInt("K" + std::to_string(i)), i) << "round " << round << " key " << i;
        auto chests = store.getTextList("CHEST_COLLECTION").value_or(TextList{});
        // Nothing committed is lost, and at most the one write in flight at the kill is added.
        const int floor = std::max(next, acked + 1);
        ASSERT_GE(static_cast<int>(chests.size()), floor) << "round " << round;
        ASSERT_LE(static_cast<int>(chests.size()), floor + 1) << "round " << round;
        // The entries must follow on without a gap or a repeat, which a count alone would not
        // show.
        for (std::size_t i = 0; i < chests.size(); ++i)
            ASSERT_EQ(chests[i], "c" + std::to_string(i));
        if (acked >= 0) {
            // COINS may be ahead of the acknowledged number, since it is written just before the
            // acknowledgement is sent.
            ASSERT_GE(store.getInt("COINS").value_or(-1), acked);
        }
        // The next writer picks up after what reached the file, committed or not yet acknowledged.
        next = static_cast<int>(chests.size());
        // Opening after a kill is an ordinary start, so the store has nothing to report.
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(kills, 12);
    EXPECT_GT(next, 0) << "the writer never got a write through";
    RecordProperty("values_written", next);
}
