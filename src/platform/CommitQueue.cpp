#include "platform/CommitQueue.h"

#include "platform/AtomicFile.h"

#include <exception>
#include <utility>

namespace lumatype {

CommitQueue::~CommitQueue()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void CommitQueue::Push(std::unique_ptr<AtomicFile> file)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return waitingFiles_ < kMaxQueued; });
        queue_.push_back({ std::move(file), {} });
        ++waitingFiles_;
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void CommitQueue::After(Then then)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back({ nullptr, std::move(then) });
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void CommitQueue::Wait()
{
    std::unique_lock lock(mutex_);
    ++waiters_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    --waiters_;
}

void CommitQueue::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, nothing left
        // A file that would be synced alone waits a moment for others to share its sync.
        if (waitingFiles_ < kGroup)
            changed_.wait_for(lock, kGather, [this] { return stopping_ || waiters_ > 0 || waitingFiles_ >= kGroup; });
        // Everything waiting now is one group: one sync for all its files.
        std::vector<Entry> group(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        const std::size_t files = waitingFiles_;
        busy_ = true;
        lock.unlock();
        commit(group);
        lock.lock();
        waitingFiles_ -= files;
        busy_ = false;
        changed_.notify_all();
    }
}

void CommitQueue::commit(std::vector<Entry>& group)
{
    std::vector<AtomicFile*> files;
    for (const Entry& entry : group)
        if (entry.file)
            files.push_back(entry.file.get());
    if (!files.empty())
        AtomicFile::SyncSealed(files);
    for (Entry& entry : group) {
        if (!entry.file) {
            entry.then(std::exchange(errors_, {}));
            continue;
        }
        try {
            entry.file->Place();
        } catch (const std::exception& e) {
            errors_.push_back(e.what());
        }
        entry.file.reset();  // a file not placed removes its temporary file
    }
}

}  // namespace lumatype
