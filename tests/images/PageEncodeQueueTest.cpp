// The queue that encodes page images on other threads: pages come back in page order whatever
// order their encoders finish in, a full queue makes the caller wait, and an encoder's failure
// reaches the caller.
#include "images/gtPageEncodeQueue.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace lumatype;

namespace {

// Encodes a page as its number, after sleeping longer for earlier pages so later ones finish first.
TgtPageEncoder slowerForEarlierPages(int page, int pages)
{
    return [page, pages](Bitmap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * (pages - page)));
        return std::to_string(page);
    };
}

}  // namespace

TEST(PageEncodeQueue, PagesComeBackInPageOrder)
{
    constexpr int kPages = 6;
    TgtPageEncodeQueue queue(3);
    std::vector<int> written;
    for (int page = 1; page <= kPages; ++page) {
        queue.Push(page, slowerForEarlierPages(page, kPages), Bitmap(4, 4));
        while (auto done = queue.Pop(queue.Full())) {
            EXPECT_EQ(done->Bytes, std::to_string(done->Page));
            written.push_back(done->Page);
        }
        EXPECT_FALSE(queue.Full());
    }
    while (auto done = queue.Pop(true))
        written.push_back(done->Page);
    EXPECT_EQ(written, (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
}

TEST(PageEncodeQueue, AnEncoderFailureReachesTheCallerAndLaterPagesStillFinish)
{
    TgtPageEncodeQueue queue(2);
    queue.Push(
        1, [](Bitmap) -> std::string { throw Error("disk full"); }, Bitmap(1, 1));
    queue.Push(
        2, [](Bitmap b) { return std::to_string(b.width()); }, Bitmap(7, 1));
    EXPECT_THROW(queue.Pop(true), Error);
    auto second = queue.Pop(true);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Bytes, "7");
    EXPECT_FALSE(queue.Pop(true));
}
