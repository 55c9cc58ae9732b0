#pragma once
// Puts a document's finished output files in place behind the writer. Putting a file in place
// waits for the disk (the file is made safe on disk before it replaces the target), which for
// a document of a thousand page files costs more than drawing them; done by the queue, it
// overlaps the next pages, and pages that wait together share one sync. The first file that
// fails is kept for the document to report.
#include "platform/CommitQueue.h"

#include <mutex>
#include <optional>
#include <string>

namespace lumatype {

class TgtOutputFile;

class TgtFileCommitter {
public:
    TgtFileCommitter() = default;
    TgtFileCommitter(const TgtFileCommitter&) = delete;
    TgtFileCommitter& operator=(const TgtFileCommitter&) = delete;

    // Closes the file on the queue's behalf (it is flushed here, put in place there); the
    // writer may drop it at once. Waits while the queue is full.
    void Push(TgtOutputFile& file);
    // Waits until every file handed over is in place or has failed.
    void Wait() { queue_.Wait(); }
    // The name of the first file that could not be put in place, once known; forgotten once taken.
    std::optional<std::string> TakeFailure();

private:
    void failed(const std::string& name);

    std::mutex mutex_;
    std::optional<std::string> failure_;
    CommitQueue queue_;  // last: it finishes its files, and their reports, before the rest goes
};

}  // namespace lumatype
