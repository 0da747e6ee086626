/*
 * Keeps named values in a map in memory and mirrors them to a one-table SQLite file. Opening loads
 * the rows into the map; after that reads use the map alone, and a set changes the map first and
 * then writes its row. A key whose write fails stays in _unsaved and is tried again by tick(),
 * after a later successful write and at destruction. A damaged file is renamed aside and replaced
 * by a new one, while a file that cannot be written is read if possible and the store goes on in
 * memory only.
 */
#include "platform/KeyValueStore.h"

#include "SqliteMemory.h"
#include "WalCheckpointer.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;
/// Room kept for the text of a written row: plain values and short lists fit without the heap.
constexpr std::size_t kEncodedRoom = 256;

bool isDamageCode(int rc) {
    // The low byte of an extended result code is its primary code, so the detailed variants match
    // too: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA;
}

/// Whether a failure comes from a full disk (or a full quota): SQLite's own code for it, or the
/// system's error behind a disk I/O error (growing a log's shared memory reports no more than that).
bool isFullDisk(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL)
        return true;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return false;
    const int error = db ? sqlite3_system_errno(db) : 0;
    return error == ENOSPC || error == EDQUOT;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (SQLite code " + std::to_string(rc) + ")";
}

/// Runs `sql` and answers the first column of its first row ("" when it has none).
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        return rc;
    }
    rc = sqlite3_step(raw);
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(raw, 0))
            out = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

std::string sqliteUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // These characters have a meaning in a URI, and left alone they would cut the path short
        // or change it. "a#1.sqlite" becomes "file:a%231.sqlite" before the query is added.
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// Local time to the second, so two calls can give the same text; moveAside adds a number when the
// name is taken.
std::string timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool validName(const std::string& name) {
    // Refusing a leading dot rules out "." and "..", and the loop refuses path separators, so the
    // file stays inside its folder.
    if (name.empty() || name.front() == '.')
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void KeyValueStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

KeyValueStore::KeyValueStore(fs::path folder, std::string name, std::vector<StoreDocumentKind> documentKinds)
    : _name(std::move(name)), _documentKinds(std::move(documentKinds)), _folder(std::move(folder)) {
    // A bad name is a programming error and throws before anything is created. Troubles with the
    // disk do not throw here: they end in a memory-only store.
    if (!validName(_name))
        throw std::invalid_argument("save store name \"" + _name +
                                    "\" may hold only letters, digits, '_', '-' and '.'");
    _file = _folder / (_name + ".sqlite");
    SqliteMemory::install(); // done before main already; this keeps it linked with the store
    reserveNewKeys();
    _encoded.reserve(kEncodedRoom);

    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        goMemoryOnly("cannot create the save folder " + _folder.string() + ": " + ec.message());
        return;
    }
    std::string reason;
    OpenResult result = openFile(reason);
    if (result == OpenResult::Damaged) {
        // The connection has to be closed before the rename, or it would still be attached to the
        // file under its new name.
        closeFile();
        if (!moveAside(reason)) {
            goMemoryOnly("the file is damaged (" + reason + ") and could not be moved aside");
            return;
        }
        // One new start is tried. If this file is damaged too, the store gives up on the disk
        // instead of moving files aside again and again.
        result = openFile(reason);
    }
    if (result == OpenResult::Damaged) {
        goMemoryOnly("a new file is damaged at once: " + reason);
    } else if (result == OpenResult::Unwritable) {
        closeFile();
        // The values are read before goMemoryOnly, so the player's earlier progress can still be
        // seen even though changes will not be saved.
        loadReadOnly();
        goMemoryOnly(reason);
    }
}

KeyValueStore::~KeyValueStore() {
    // This must come first, since its last attempt to write needs the connection that closeFile
    // ends.
    reportUnsavedAtClose();
    closeFile();
}

void KeyValueStore::reportUnsavedAtClose() {
    // The retry is the last chance for pending keys. What is logged below is the keys still
    // pending after it, or those of a store with no file.
    if (_unsaved.empty() || (_db && retryUnsaved()))
        return;
    std::string keys;
    for (const std::string& key : _unsaved)
        keys += (keys.empty() ? "" : ", ") + key;
    engine::Log::write("platform", "save store \"" + _name + "\": could not save " + keys + " to " +
                                       _file.string() + "; their latest values are lost (" + _problem + ")");
}

bool KeyValueStore::retryUnsaved() {
    // Restarted before the attempt, so a failure waits a full interval before tick() tries again.
    _sinceRetry = 0.0;
    if (!_db)
        return _unsaved.empty();
    // Stops at the first failure: keys already written leave the set, the failed one and those
    // after it stay. With a, b and c pending and b failing, b and c remain. Each pending key is in
    // the map, because commit takes it from there, and it is the value held now that gets written.
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        if (!writeRow(*it, _values.at(*it)))
            return false;
        it = _unsaved.erase(it);
    }
    if (_failedWrites > 0) {
        engine::Log::write("platform", "save store \"" + _name + "\": writes reach " + _file.string() +
                                           " again after " + std::to_string(_failedWrites) + " failed");
        _failedWrites = 0;
    }
    // The problem is forgotten once nothing is pending; until then it is what the report at
    // closing quotes.
    _problem.clear();
    return true;
}

void KeyValueStore::tick(double dt) {
    if (_unsaved.empty() || !_db)
        return;
    _sinceRetry += dt;
    // The small allowance covers rounding: a sum of many steps such as 1/60 can end a hair below
    // the interval and would cost one more tick.
    if (_sinceRetry >= kRetrySeconds - 1e-9)
        retryUnsaved();
}

void KeyValueStore::closeFile() {
    // The order matters: the checkpointer goes first so that this connection is the last one, and
    // the statement goes before the connection, which would otherwise linger until the statement
    // was finalized. Calling this again on a closed store does nothing.
    _checkpointer.reset();
    _upsert.reset();
    // The session ran with synchronous=OFF. Without the change, the final move of the log into the
    // file would not wait for the disk.
    if (_db) // the last connection flushes the log into the file as it closes
        sqlite3_exec(_db.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    _db.reset();
}

KeyValueStore::OpenResult KeyValueStore::openFile(std::string& reason) {
    // A result of Damaged lets the caller move the file aside, while Unwritable means it must be
    // left where it is. Clearing the map first drops rows left from an attempt that broke off.
    _values.clear();
    auto fail = [&](int rc, const std::string& what) {
        if (isFullDisk(_db.get(), rc)) {
            // Said as it is: the step that met it (a check, a switch) would read like damage.
            reason = "the disk is full: " + describe(_db.get(), rc);
            return OpenResult::Unwritable;
        }
        reason = what + ": " + describe(_db.get(), rc);
        return isDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unwritable;
    };
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Owning it before the check
    // lets fail() read its message and gets it closed.
    _db.reset(raw);
    if (rc != SQLITE_OK)
        return fail(rc, "cannot open");
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(raw, 2000);
    // SQLite may fall back to a read-only connection although writing was asked for, so a
    // successful open does not prove that the file can be written.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        reason = "the file or its folder is read-only";
        return OpenResult::Unwritable;
    }
    // Everything that only reads comes first: a file that is not ours is moved aside untouched.
    std::string text;
    // Opening does not yet read the file's content, so a file that is not a database is first
    // noticed here.
    if ((rc = queryText(raw, "PRAGMA quick_check", text)) != SQLITE_OK)
        return fail(rc, "integrity check failed");
    if (text != "ok") {
        reason = "integrity check: " + text;
        return OpenResult::Damaged;
    }
    if ((rc = queryText(raw, "PRAGMA user_version", text)) != SQLITE_OK)
        return fail(rc, "cannot read the format version");
    // A new file has version 0 and goes on, as does 1; 2 would stop here.
    if (std::stoi(text.empty() ? "0" : text) > kFormatVersion) {
        // A newer game wrote this file: keep it untouched rather than risk its values.
        reason =
            "the file has format " + text + ", newer than this program's " + std::to_string(kFormatVersion);
        return OpenResult::Unwritable;
    }
    // In a new file the count is "0" and there is nothing to load. The table is created further
    // down, after the checks.
    if ((rc = queryText(raw, "SELECT count(*) FROM sqlite_master WHERE name = 'kv'", text)) != SQLITE_OK)
        return fail(rc, "cannot read the table list");
    bool damaged = false;
    if (text != "0" && !loadRows(raw, reason, damaged))
        return damaged ? OpenResult::Damaged : OpenResult::Unwritable;

    // A commit goes into the log without waiting for the disk: the value is safe from a kill of
    // the program at once, and the flushes to the disk happen at checkpoints, on their own thread.
    // Set before the switch to the log, so that a new file is not flushed on the game's thread
    // either (its first checkpoint flushes it).
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=OFF; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                           nullptr)) != SQLITE_OK)
        return fail(rc, "cannot set unflushed writes");
    if ((rc = queryText(raw, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return fail(rc, "cannot switch to WAL");
    // When the switch is not possible, SQLite can answer with the mode still in force and no error
    // code, so the text decides.
    if (text != "wal") {
        reason = "cannot switch to WAL (journal mode stays \"" + text + "\"); is the folder writable?";
        return OpenResult::Unwritable;
    }
    // Runs at each successful opening: an existing table is left as it is, and the version is set
    // to 1 again.
    rc = sqlite3_exec(raw,
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                      "value TEXT NOT NULL) WITHOUT ROWID; PRAGMA user_version=1;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return fail(rc, "cannot create the table");
    sqlite3_stmt* stmt = nullptr;
    // One prepared statement serves both new and existing keys, so a write need not first ask
    // whether the row is there.
    rc = sqlite3_prepare_v2(raw,
                            "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &stmt, nullptr);
    _upsert.reset(stmt);
    if (rc != SQLITE_OK)
        return fail(rc, "cannot prepare writes");
    // Automatic checkpoints were switched off above, so from here on the log is brought into the
    // file by this object. It is created last, when nothing more can fail.
    _checkpointer = std::make_unique<WalCheckpointer>(_file);
    _checkpointer->noteWrite(); // the table and the format version of a new file
    return OpenResult::Ok;
}

bool KeyValueStore::loadRows(sqlite3* db, std::string& reason, bool& damaged) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM kv", -1, &raw, nullptr);
    Stmt select(raw);
    if (rc != SQLITE_OK) {
        // A kv table of another shape is not our file.
        reason = "cannot read the values: " + describe(db, rc);
        // A missing column is reported as the general SQLITE_ERROR, so here that code counts as
        // damage and the file is moved aside. A busy or unreadable disk does not.
        damaged = (rc & 0xff) == SQLITE_ERROR || isDamageCode(rc);
        return false;
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* t = sqlite3_column_text(raw, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = column(0), kind = column(1), error;
        // One bad value does not condemn the file: the row is skipped, the others load, and the
        // row stays in the file until a set of its key overwrites it.
        if (auto value = decodeStoreValue(kind, column(2), error, _documentKinds)) {
            _values.insert_or_assign(key, std::move(*value));
        } else {
            engine::Log::write("platform", _file.string() + ": key \"" + key + "\" (" + kind +
                                               ") is unreadable: " + error +
                                               "; it reads as absent until it is written again");
        }
    }
    // The loop also ends on an error. Rows read until then are still in the map, which is why
    // openFile and loadReadOnly clear it before reading afresh.
    if (rc != SQLITE_DONE) {
        reason = "cannot read the values: " + describe(db, rc);
        damaged = isDamageCode(rc);
        return false;
    }
    return true;
}

bool KeyValueStore::moveAside(const std::string& reason) {
    fs::path target = _file;
    target += ".damaged-" + timestamp();
    std::error_code ec;
    // Counts up from 2 until the name is free, so an earlier damaged file from the same second is
    // not overwritten by the rename.
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = _file;
        target += ".damaged-" + timestamp() + "-" + std::to_string(n);
    }
    // The main file goes first: if it cannot be moved, its journal files stay beside it and the
    // caller goes on in memory.
    fs::rename(_file, target, ec);
    if (ec) {
        engine::Log::write("platform", "save store \"" + _name + "\" at " + _file.string() + " is damaged (" +
                                           reason + ") and cannot be moved aside to " + target.string() +
                                           ": " + ec.message());
        return false;
    }
    // The journal files belong to the damaged file: a new file must never replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = _file, to = target;
        // += appends to the file name itself, giving "name.sqlite-wal", where /= would add a
        // folder level.
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec))
            fs::rename(from, to, ec);
    }
    _movedAside = target;
    engine::Log::write("platform", "save store \"" + _name + "\" at " + _file.string() + " is damaged (" +
                                       reason + "): moved it aside to " + target.string() +
                                       " and starting with an empty store");
    return true;
}

void KeyValueStore::loadReadOnly() {
    _values.clear();
    std::error_code ec;
    if (!fs::exists(_file, ec))
        return;
    // The plain read-only open comes first because it takes account of the log. In a read-only
    // folder that can fail, as the log's shared memory file may have to be created; immutable=1
    // then reads the main file alone, without locks.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(sqliteUri(_file, query).c_str(), &raw,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Db db(raw);
        std::string reason;
        bool damaged = false;
        if (rc == SQLITE_OK && loadRows(raw, reason, damaged))
            return;
        // Rows from a broken attempt are dropped, so the second attempt or an empty start does not
        // mix with them.
        _values.clear();
    }
    engine::Log::write("platform", "save store \"" + _name + "\": cannot read " + _file.string() +
                                       " either; starting empty");
}

void KeyValueStore::goMemoryOnly(const std::string& why) {
    closeFile();
    _problem = "save store \"" + _name + "\" at " + _file.string() + " cannot be written: " + why;
    engine::Log::write("platform", _problem + "; this session's progress is kept in memory only");
    // Tells commit that the player's log already has the warning, so later writes do not repeat
    // it.
    _warnedMemoryOnly = true;
}

// The pointer leads into the map, so a later set of the same key changes the value it points to.
// Null means the key is absent.
const StoreValue* KeyValueStore::find(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(_values.size());
    for (const auto& [key, value] : _values)
        out.push_back(key);
    return out;
}

std::optional<StoreDocument> KeyValueStore::getDocument(const std::string& key,
                                                        const std::string& kind) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    const auto* document = std::get_if<StoreDocument>(&it->second);
    // A document of another kind is treated like a value of another type: logged and answered as
    // absent, with the stored value untouched.
    if (document && document->kind == kind)
        return *document;
    logWrongKind(key, kind, it->second);
    return std::nullopt;
}

void KeyValueStore::logWrongKind(const std::string& key, const std::string& wanted,
                                 const StoreValue& held) const {
    // The pair is remembered, so a read repeated every frame logs once, while reading the same key
    // as another kind logs again.
    if (!_wrongKindLogged.emplace(key, wanted).second)
        return;
    engine::Log::write("platform", "save store \"" + _name + "\": key \"" + key + "\" holds " +
                                       storeKindName(held) + ", read as " + wanted + ": answering absent");
}

void KeyValueStore::reserveNewKeys(std::size_t count) {
    _spares.reserve(count);
    while (_spares.size() < count) {
        Values maker;
        // A map node cannot be made by itself, so an empty entry is put into a throwaway map and
        // taken out again. Done ahead of time, this spares insertNew the allocation of the node
        // and of a key up to kSpareKeyRoom long.
        Values::node_type node = maker.extract(maker.emplace().first);
        node.key().reserve(kSpareKeyRoom);
        _spares.push_back(std::move(node));
    }
    SqliteMemory::reserveForWrites();
}

void KeyValueStore::reserveText(const std::string& key, std::size_t capacity) {
    // The key must already exist, since the room belongs to the value's own text. Values without
    // text are left alone.
    auto it = _values.find(key);
    if (it == _values.end())
        return;
    if (auto* document = std::get_if<StoreDocument>(&it->second))
        document->json.reserve(capacity);
    else if (auto* text = std::get_if<std::string>(&it->second))
        text->reserve(capacity);
}

void KeyValueStore::checkDocumentKind(const std::string& key, const StoreValue& value) const {
    if (const auto* document = std::get_if<StoreDocument>(&value)) {
        const bool known = std::any_of(_documentKinds.begin(), _documentKinds.end(),
                                       [&](const StoreDocumentKind& k) { return k.name == document->kind; });
        // Thrown before the map or the file is touched, so a refused set leaves the old value in
        // both.
        if (!known)
            throw std::invalid_argument("save store \"" + _name + "\": key \"" + key + "\" would hold a \"" +
                                        document->kind + "\" document, a kind the store was not opened with");
    }
}

bool KeyValueStore::set(const std::string& key, StoreValue&& value) {
    return put(key, std::move(value));
}

bool KeyValueStore::set(const std::string& key, const StoreValue& value) {
    return put(key, value);
}

template <class V> bool KeyValueStore::put(const std::string& key, V&& value) {
    checkDocumentKind(key, value);
    // The map takes the value before the file does, so a read after a failed write already gives
    // the new value.
    auto it = _values.find(key);
    if (it == _values.end())
        it = insertNew(key, std::forward<V>(value));
    else
        it->second = std::forward<V>(value); // the same kind: its texts are assigned in place
    return commit(it);
}

template <class V>
KeyValueStore::Values::iterator KeyValueStore::insertNew(const std::string& key, V&& value) {
    // Running out of spares is no error: the entry is then allocated in the ordinary way.
    if (_spares.empty())
        return _values.emplace(key, std::forward<V>(value)).first;
    Values::node_type node = std::move(_spares.back());
    _spares.pop_back();
    node.key().assign(key);
    node.mapped() = std::forward<V>(value);
    // put has just found the key absent, so the map takes the node. With the key present, the node
    // and its new value would be dropped.
    return _values.insert(std::move(node)).position;
}

bool KeyValueStore::commit(Values::iterator entry) {
    const std::string& key = entry->first;
    // False means that the value is not in the file; it is in the map all the same and counts for
    // this session.
    if (!_db) {
        _unsaved.insert(key);
        if (!_warnedMemoryOnly)
            engine::Log::write("platform",
                               "save store \"" + _name + "\": writes stay in memory only (" + _problem + ")");
        _warnedMemoryOnly = true;
        return false;
    }
    if (!writeRow(key, entry->second)) {
        _unsaved.insert(key);
        return false;
    }
    // The row now holds the latest value, so an older failure of this key is settled. It has to
    // leave the set before the retry, which would write it a second time.
    _unsaved.erase(key);
    // Keys that failed earlier are written again now that the file takes writes.
    retryUnsaved();
    return true;
}

bool KeyValueStore::writeRow(const std::string& key, const StoreValue& value) {
    // A document's text is written as it stands; the texts bound here outlive the statement's
    // step (the bindings are cleared before returning), so none of them is copied.
    const auto* document = std::get_if<StoreDocument>(&value);
    if (!document)
        encodeStoreValueInto(value, _encoded);
    const std::string& json = document ? document->json : _encoded;
    const std::string_view kind = storeKindView(value);
    sqlite3_stmt* stmt = _upsert.get();
    // SQLite refuses new bindings on a statement that is still in the middle of a run, so it is
    // reset first.
    sqlite3_reset(stmt);
    // SQLITE_STATIC promises that the text stays in place while bound. It holds because key, kind
    // and json live until the bindings are cleared below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 3, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
    // When the hook answers true for a key, the statement is not run and the write is handled as a
    // full disk would be, so the retry path can be exercised without filling one.
    const bool faulted = _writeFault && _writeFault(key);
    const int rc = faulted ? SQLITE_FULL : sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        _checkpointer->noteWrite();
        return true; // the problem and the count of failures go once nothing is pending (retryUnsaved)
    }
    // For an injected failure the connection has no error of its own to report, so the text is
    // taken from the code alone.
    _problem = "cannot write key \"" + key + "\" to " + _file.string() + ": " +
               describe(faulted ? nullptr : _db.get(), rc);
    // The first failure in a series is logged and later ones are just counted. After three
    // failures the log has one line from here, and retryUnsaved adds the count of 3 once writes
    // succeed and nothing is pending.
    if (_failedWrites++ == 0)
        engine::Log::write("platform",
                           "save store \"" + _name + "\": " + _problem + "; kept in memory and retried");
    return false;
}

} // namespace platform
