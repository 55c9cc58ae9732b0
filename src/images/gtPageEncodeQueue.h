#pragma once
// Encodes finished page images on other threads while the document's thread draws the next pages,
// and hands the encoded pages back in page order, so files are written in order on the document's
// thread as before. Compressing a page costs several times more than drawing it, so on more than
// one core this is where the second core pays.
#include "platform/Bitmap.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace lumatype {

// A writer's encoding of a page image, holding copies of the settings it needs: it runs on another
// thread and touches nothing of the engine's.
using TgtPageEncoder = std::function<std::string(Bitmap)>;

struct TgtEncodedPage {
    int Page = 0;
    std::string Bytes;
};

class TgtPageEncodeQueue {
public:
    // At most `limit` pages are encoded at once (at least one), which bounds the memory held by
    // page images waiting for their turn.
    explicit TgtPageEncodeQueue(std::size_t limit);
    // Waits for the pages still being encoded; their results are dropped.
    ~TgtPageEncodeQueue();
    TgtPageEncodeQueue(const TgtPageEncodeQueue&) = delete;
    TgtPageEncodeQueue& operator=(const TgtPageEncodeQueue&) = delete;

    // Starts encoding a page.
    void Push(int page, TgtPageEncoder encode, Bitmap bitmap);
    // The oldest page once it is encoded: at once when it is done (or `wait` is set and it gets
    // done), else nothing. An encoder's exception is thrown here.
    std::optional<TgtEncodedPage> Pop(bool wait);
    bool Full() const { return pending_.size() >= limit_; }

    // The number of pages to encode at once on this machine.
    static std::size_t DefaultLimit();

private:
    struct Pending {
        int page;
        std::future<std::string> bytes;
    };
    std::size_t limit_;
    std::deque<Pending> pending_;
};

}  // namespace lumatype
