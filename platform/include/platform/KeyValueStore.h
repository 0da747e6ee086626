#pragma once

#include "platform/StoreValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class WalCheckpointer;

/// A named key-value store kept as one SQLite file, "<folder>/<name>.sqlite", in WAL mode.
///
/// Reads are answered from an in-memory copy. `set` writes one key in one committed statement
/// before it returns, so a crash or a kill never loses an acknowledged value; the commit does not
/// wait for the disk: a thread of the store flushes the log to the disk at checkpoints (a power cut
/// may lose the values of the last seconds, never the file).
/// Opening never throws for a bad file: a damaged file is moved aside under a new name (logged) and
/// the store starts empty; an unwritable folder leaves the store working in memory only (logged),
/// with whatever could still be read from an existing file. Besides the plain kinds it keeps the
/// documents of the kinds it was opened with.
///
/// A write that does not reach the file (a full disk, an I/O error) stays pending: it is retried
/// with the next write and every `kRetrySeconds` of `tick`, once more when the store closes, and
/// the keys still unsaved then are named in one log line.
class KeyValueStore {
public:
    /// `name` may hold letters, digits, '_', '-' and '.' only (std::invalid_argument otherwise).
    KeyValueStore(std::filesystem::path folder, std::string name,
                  std::vector<StoreDocumentKind> documentKinds = {});
    /// Tries the pending writes once more; logs the keys that could still not be saved.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& name() const { return _name; }
    const std::filesystem::path& filePath() const { return _file; }
    /// True while writes reach the file; false: the store runs in memory only (see problem()).
    bool isPersistent() const { return static_cast<bool>(_db); }
    /// Why the store is memory-only or what last went wrong; empty when all is well.
    const std::string& problem() const { return _problem; }
    /// Where a damaged file was moved on opening; empty when nothing was moved.
    const std::filesystem::path& movedAsideTo() const { return _movedAside; }

    bool has(const std::string& key) const { return _values.count(key) != 0; }
    /// The value as stored, whatever its kind; nullptr when absent.
    const StoreValue* find(const std::string& key) const;
    /// Typed reads: absent when the key is absent or holds another kind (logged once per key and kind).
    template <class T> std::optional<T> get(const std::string& key) const;
    std::optional<std::string> getText(const std::string& key) const { return get<std::string>(key); }
    std::optional<bool> getBool(const std::string& key) const { return get<bool>(key); }
    std::optional<std::int32_t> getInt(const std::string& key) const { return get<std::int32_t>(key); }
    std::optional<double> getDouble(const std::string& key) const { return get<double>(key); }
    std::optional<TextList> getTextList(const std::string& key) const { return get<TextList>(key); }
    /// A document of `kind`; absent as the typed reads are.
    std::optional<StoreDocument> getDocument(const std::string& key, const std::string& kind) const;
    std::vector<std::string> keys() const;

    /// Stores one key and commits it before returning. The in-memory copy always takes the value;
    /// false means it could not be made durable now (logged; retried, see below).
    /// A document of a kind the store was not opened with is std::invalid_argument.
    ///
    /// Play writes without the heap: a value held as the same kind is assigned in place (the copy
    /// from a const value goes into the held text's capacity), a key not yet stored takes one of
    /// the spare entries reserveNewKeys() keeps, and the row is written from a buffer the store
    /// keeps.
    bool set(const std::string& key, StoreValue&& value);
    bool set(const std::string& key, const StoreValue& value);

    /// Spare entries kept for keys not yet stored, each with room for a key of kSpareKeyRoom
    /// characters: that many first writes of a key take no heap. The store makes them when it
    /// opens; call again outside play (a level being built) to top them up.
    void reserveNewKeys(std::size_t count = kSpareKeys);
    static constexpr std::size_t kSpareKeys = 16;
    static constexpr std::size_t kSpareKeyRoom = 64;
    /// Spare entries left (tests).
    std::size_t spareKeys() const { return _spares.size(); }
    /// Room for `capacity` characters in the text or document text `key` holds, so that writing a
    /// longer one in place needs no heap; nothing for an absent key or another kind.
    void reserveText(const std::string& key, std::size_t capacity);

    /// Keys whose latest value is in memory but not in the file, in name order.
    const std::set<std::string>& unsavedKeys() const { return _unsaved; }
    /// Writes the pending keys now; true when none is left pending.
    bool retryUnsaved();
    /// Seconds between retries of pending writes while the program runs.
    static constexpr double kRetrySeconds = 1.0;
    /// Called once a frame: retries pending writes every kRetrySeconds.
    void tick(double dt);
    /// Tests: while `fault` answers true for a key, writing it fails as on a full disk.
    void setWriteFault(std::function<bool(const std::string& key)> fault) { _writeFault = std::move(fault); }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    enum class OpenResult { Ok, Damaged, Unwritable };

    OpenResult openFile(std::string& reason);
    void closeFile();
    bool moveAside(const std::string& reason);
    void loadReadOnly();
    bool loadRows(sqlite3* db, std::string& reason, bool& damaged);
    using Values = std::map<std::string, StoreValue>;
    template <class V> bool put(const std::string& key, V&& value);
    template <class V> Values::iterator insertNew(const std::string& key, V&& value);
    void checkDocumentKind(const std::string& key, const StoreValue& value) const;
    bool commit(Values::iterator entry);
    bool writeRow(const std::string& key, const StoreValue& value);
    void goMemoryOnly(const std::string& why);
    void reportUnsavedAtClose();
    void logWrongKind(const std::string& key, const std::string& wanted, const StoreValue& held) const;

    std::string _name;
    std::vector<StoreDocumentKind> _documentKinds;
    std::filesystem::path _folder;
    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    std::string _problem;
    Db _db; // declared before _upsert, so the statement is finalised first
    Stmt _upsert;
    std::unique_ptr<WalCheckpointer> _checkpointer; // runs while _db is open
    Values _values;
    std::vector<Values::node_type> _spares; // entries for keys not yet stored (reserveNewKeys)
    std::string _encoded;                   // the text of the row being written (capacity kept)
    std::set<std::string> _unsaved;         // keys whose last write did not reach the file
    bool _warnedMemoryOnly = false;
    std::size_t _failedWrites = 0; // since nothing was pending; only the first of them is logged
    double _sinceRetry = 0.0;
    std::function<bool(const std::string&)> _writeFault;
    mutable std::set<std::pair<std::string, std::string>> _wrongKindLogged;
};

template <class T> std::optional<T> KeyValueStore::get(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    logWrongKind(key, storeKindName(StoreValue(T{}).index()), it->second);
    return std::nullopt;
}

} // namespace platform
