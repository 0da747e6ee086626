#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace platform {

/// Flushes a store's write-ahead log into its file on a thread of its own.
///
/// The store commits each value into the log without waiting for the disk (the value is in the
/// system's hands then and survives a kill of the program); this thread, with its own connection,
/// runs a checkpoint every `kSeconds` after a write: the log is flushed to the disk, copied into
/// the file and the file flushed. No frame waits for those flushes.
class WalCheckpointer {
public:
    static constexpr double kSeconds = 2.0;

    explicit WalCheckpointer(std::filesystem::path file);
    /// Stops the thread, after a last checkpoint when something was written since the one before.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called after each commit; cheap, never blocks.
    void noteWrite() { _dirty.store(true, std::memory_order_relaxed); }
    /// Checkpoints run so far (tests).
    int checkpoints() const { return _checkpoints.load(); }

private:
    void run();
    bool checkpoint(sqlite3* db);

    std::filesystem::path _file;
    std::atomic<bool> _dirty{false};
    std::atomic<int> _checkpoints{0};
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::thread _thread;
};

} // namespace platform
