#pragma once
// Puts finished output files in place on a thread of its own. Putting a file in place waits for
// the disk (the file is flushed to it before it replaces the target), which for a document of a
// thousand page files costs more than drawing them; done here, it overlaps the next pages.
// Files are put in place in the order they were handed over; the first that fails is kept for
// the document to report.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace lumatype {

class TgtOutputFile;

class TgtFileCommitter {
public:
    TgtFileCommitter() = default;
    // Waits for the files handed over.
    ~TgtFileCommitter();
    TgtFileCommitter(const TgtFileCommitter&) = delete;
    TgtFileCommitter& operator=(const TgtFileCommitter&) = delete;

    // Closes the file on this thread's behalf; it must stay alive and untouched until Wait()
    // returns. The thread starts with the first file. Waits while kMaxQueued files are waiting
    // (each holds a file descriptor and a stream buffer).
    void Push(TgtOutputFile& file);
    static constexpr std::size_t kMaxQueued = 16;
    // Waits until every file handed over is in place or has failed.
    void Wait();
    // The name of the first file that could not be put in place, once known; forgotten once taken.
    std::optional<std::string> TakeFailure();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TgtOutputFile*> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace lumatype
