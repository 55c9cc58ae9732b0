#pragma once
// Puts sealed files in place on a thread of its own, in the order they were handed over, so a
// writer goes on to its next file instead of waiting for the disk. Files that wait together are
// made safe on disk with one sync of their file system instead of one each: a batch of a
// thousand small documents waits for the disk a few dozen times, not a thousand.
#include "platform/AtomicFile.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lumatype {

class CommitQueue {
public:
    // Told, on the queue's thread, the errors of the files handed over since the last call
    // (empty when every one is in place). It must not throw.
    using Then = std::function<void(std::vector<std::string> errors)>;

    CommitQueue() = default;
    // Puts in place everything handed over first.
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    // Takes a sealed file (AtomicFile::Seal). Waits while kMaxQueued files are waiting: each
    // holds a descriptor and a stream buffer. The thread starts with the first file.
    void Push(std::unique_ptr<AtomicFile> file);
    static constexpr std::size_t kMaxQueued = 16;
    // How many files make a group worth syncing at once, and how long fewer wait for more.
    static constexpr std::size_t kGroup = 8;
    static constexpr std::chrono::milliseconds kGather { 50 };
    // Runs `then` once the files handed over before it are in place or have failed.
    void After(Then then);
    // Waits until everything handed over is done.
    void Wait();

private:
    struct Entry {
        std::unique_ptr<AtomicFile> file;  // or null for a `then`
        Then then;
    };
    void run();
    void commit(std::vector<Entry>& group);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> queue_;
    std::size_t waitingFiles_ = 0;
    int waiters_ = 0;  // callers in Wait(): no group is gathered while someone waits
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> errors_;  // since the last `then`; the queue's thread's only
    std::thread thread_;
};

}  // namespace lumatype
