#include "engine/gtFileCommitter.h"

#include "engine/gtOutputFile.h"

#include <utility>

namespace lumatype {

TgtFileCommitter::~TgtFileCommitter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TgtFileCommitter::Push(TgtOutputFile& file)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < kMaxQueued; });
        queue_.push_back(&file);
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void TgtFileCommitter::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::optional<std::string> TgtFileCommitter::TakeFailure()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void TgtFileCommitter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, nothing left
        TgtOutputFile* file = queue_.front();
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        bool failed = false;
        try {
            file->Close();
        } catch (...) {
            failed = true;
        }
        lock.lock();
        if (failed && !failure_)
            failure_ = file->FileName();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace lumatype
