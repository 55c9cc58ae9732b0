/*
 * Brings a text model's lines up to date on a thread in stretches of kStretch lines, publishing
 * how far it got in parsed_ under the mutex; LineAttrs waits on the condition variable until that
 * passes the line asked for. The destructor sets stopping_ and joins, so the thread ends after its
 * current stretch.
 */
#include "export/dcParseAhead.h"

#include "export/dcMemo.h"

#include <algorithm>

namespace lumatype {

TDCParseAhead::TDCParseAhead(TDCMemo& memo)
    : memo_(memo)
{
    const int count = memo.LineCount();
    if (count >= kMinLines && memo.SyntaxParser() && std::thread::hardware_concurrency() > 1)
        thread_ = std::thread([this, count] { run(count); });
}

TDCParseAhead::~TDCParseAhead()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

std::string_view TDCParseAhead::LineAttrs(int i)
{
    if (!thread_.joinable())
        return memo_.LineAttrs(i);
    if (i > known_) {
        std::unique_lock lock(mutex_);
        // Woken by each stretch or by the end of the thread, including a failure.
        changed_.wait(lock, [&] { return parsed_ >= i || finished_; });
        if (parsed_ < i) {
            if (error_)
                std::rethrow_exception(error_);
            lock.unlock();
            return memo_.LineAttrs(i);  // past the end of what the thread was given
        }
        known_ = parsed_;
    }
    return memo_.LineAttrsAsParsed(i);
}

void TDCParseAhead::run(int count)
{
    try {
        for (int last = kStretch - 1;; last += kStretch) {
            last = std::min(last, count - 1);
            memo_.UpdateLines(last);
            const std::lock_guard lock(mutex_);
            parsed_ = last;
            changed_.notify_all();
            if (last == count - 1 || stopping_)
                break;
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        error_ = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

}  // namespace lumatype
