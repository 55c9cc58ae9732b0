#include "images/gtPageEncodeQueue.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace lumatype {

TgtPageEncodeQueue::TgtPageEncodeQueue(std::size_t limit)
    : limit_(std::max<std::size_t>(limit, 1))
{
}

TgtPageEncodeQueue::~TgtPageEncodeQueue()
{
    for (Pending& p : pending_)
        p.bytes.wait();
}

void TgtPageEncodeQueue::Push(int page, TgtPageEncoder encode, Bitmap bitmap)
{
    pending_.push_back(
        { page, std::async(std::launch::async, [encode = std::move(encode), bitmap = std::move(bitmap)]() mutable {
             return encode(std::move(bitmap));
         }) });
}

std::optional<TgtEncodedPage> TgtPageEncodeQueue::Pop(bool wait)
{
    if (pending_.empty())
        return std::nullopt;
    Pending& oldest = pending_.front();
    if (!wait && oldest.bytes.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    Pending done = std::move(oldest);
    pending_.pop_front();
    return TgtEncodedPage { done.page, done.bytes.get() };
}

std::size_t TgtPageEncodeQueue::DefaultLimit()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}

}  // namespace lumatype
