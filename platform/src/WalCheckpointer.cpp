/*
 * Copies the save file's log into the file from a background thread. noteWrite raises _dirty, run
 * wakes on a timer and takes the flag down, and checkpoint tells whether the whole log was copied;
 * if not, the flag goes up again. The destructor raises _stop under the mutex, wakes the thread
 * and waits for it to end.
 */
#include "WalCheckpointer.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace platform {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : _file(std::move(file)) {
    // Started in the body, when all the members that run uses have been built.
    _thread = std::thread([this] { run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        // Changed under the mutex, so the thread cannot miss the wake-up between testing _stop and
        // going to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void WalCheckpointer::run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        engine::Log::write("platform", "save file " + _file.string() +
                                           ": cannot open it for flushing: " + sqlite3_errmsg(db) +
                                           "; its log is flushed when the program closes");
        // A failed open can still hand back a connection, which holds the error message and has to
        // be closed.
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        const bool stopping =
            _wake.wait_for(lock, std::chrono::duration<double>(kSeconds), [this] { return _stop; });
        // Taken down before the checkpoint: a write noted while it runs raises the flag again and
        // gets the next round.
        if (_dirty.exchange(false)) {
            lock.unlock();
            if (!checkpoint(db))
                _dirty.store(true); // tried again next time
            lock.lock();
        }
        // Tested after the flush, so writes noted before the stop still get one attempt.
        if (stopping)
            break;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

bool WalCheckpointer::checkpoint(sqlite3* db) {
    int logged = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        engine::Log::write("platform", "save file " + _file.string() + ": flushing its log failed: " +
                                           sqlite3_errmsg(db) + " (SQLite code " + std::to_string(rc) + ")");
        return false;
    }
    ++_checkpoints;
    // A passive checkpoint waits for nobody and may copy only part: 7 of 10 frames gives false and
    // a retry.
    return rc == SQLITE_OK && copied >= logged;
}

} // namespace platform
