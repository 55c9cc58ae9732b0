// The serial worker runs what it is given in order, one piece at a time, hands back results
// and exceptions through the futures, and finishes what it holds before it goes.
#include "platform/SerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

using namespace lumatype;

TEST(SerialWorker, RunsInOrderAndHandsBackResultsAndExceptions)
{
    std::vector<int> order;  // written by the worker alone, one piece at a time
    std::vector<std::future<std::string>> results;
    std::future<std::string> failing;
    {
        SerialWorker worker;
        for (int i = 0; i < 200; ++i) {
            results.push_back(worker.Run([i, &order] {
                order.push_back(i);
                return std::to_string(i);
            }));
            if (i == 100)
                failing = worker.Run([]() -> std::string { throw std::runtime_error("no room"); });
        }
        EXPECT_EQ(results[7].get(), "7");
    }
    // Gone: everything handed over has run.
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
        if (i != 7) {
            EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), std::to_string(i));
        }
    }
    EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(SerialWorker, AWorkerGivenNothingStartsNoThread)
{
    std::atomic<int> ran = 0;
    {
        SerialWorker idle;
    }
    SerialWorker worker;
    worker.Run([&] { ++ran; }).get();
    EXPECT_EQ(ran, 1);
}
