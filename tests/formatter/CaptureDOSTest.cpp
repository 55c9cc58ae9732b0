/*
 * Checks RunHiddenCommand, which starts a program and waits for it in passes of passWait. It calls
 * the first callback once per pass and keeps at most outputLimit bytes of output. After maxPasses
 * + 1 passes it stops waiting and returns with finished false while the program goes on.
 * RunHiddenCommandWithProgress hands each pass number to the second callback instead.
 */
#include "formatter/CaptureDOS.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace std::chrono_literals;

namespace {

// The pass logic with short waits, so a run past the limit takes about a second.
RunLimits quickLimits()
{
    RunLimits l;
    // 151 passes of about 5 ms plus 1 ms each come to roughly a second, instead of the default's
    // 151 × 100 ms.
    l.passWait = 5ms;
    l.progressSleep = 1ms;
    return l;
}

}  // namespace

TEST(RunHiddenCommand, DefaultLimitsAre151PassesOf100ms)
{
    RunLimits l;
    EXPECT_EQ(l.maxPasses, 150);
    EXPECT_EQ(l.passWait, 100ms);
    EXPECT_EQ(l.progressSleep, 50ms);
    // 0x100000 is 1,048,576 bytes, one mebibyte.
    EXPECT_EQ(l.outputLimit, 0x100000u);
}

TEST(RunHiddenCommand, ProgramThatExitsAtOnceEndsAfterFirstPass)
{
    int pumps = 0;
    RunResult r = RunHiddenCommand({ "true", {} }, { [&] { ++pumps; }, {} });
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.passes, 1);
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(RunHiddenCommand, MoreThanOneMebibyteOfOutputRunsToItsEnd)
{
    RunResult r = RunHiddenCommand({ "head", { "-c", "3000000", "/dev/zero" } });
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    // 3,000,000 bytes are written but only the first 1,048,576 are kept. The program still runs to
    // its end with status 0.
    EXPECT_EQ(r.output.size(), 0x100000u);
}

TEST(RunHiddenCommand, LongRunStopsWaitingAfter151PassesAndLeavesItRunning)
{
    RunResult r = RunHiddenCommand({ "sleep", { "20" } }, {}, quickLimits());
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    // maxPasses 150 gives 151 passes.
    EXPECT_EQ(r.passes, 151);
    EXPECT_LT(r.elapsed, 15s);
}

TEST(RunHiddenCommand, MissingProgramReturnsAtOnce)
{
    int pumps = 0;
    RunResult r = RunHiddenCommand({ "/nonexistent/tidy", { "-config", "x" } }, { [&] { ++pumps; }, {} });
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.passes, 0);
    EXPECT_EQ(pumps, 0);
}

TEST(RunHiddenCommandWithProgress, StepsTheBarEachPassUpTo150)
{
    std::vector<int> positions;
    RunResult r = RunHiddenCommandWithProgress(
        { "sleep", { "20" } }, { {}, [&](int p) { positions.push_back(p); } }, quickLimits());
    EXPECT_EQ(r.passes, 151);
    ASSERT_EQ(positions.size(), 151u);
    EXPECT_EQ(positions.front(), 1);
    // Pass n reports position n; the 151st entry exists but its value is not checked here.
    EXPECT_EQ(positions[149], 150);

    positions.clear();
    // A program that ends at once ends the steps early (a busy machine may take a pass or two).
    r = RunHiddenCommandWithProgress({ "true", {} }, { {}, [&](int p) { positions.push_back(p); } }, quickLimits());
    EXPECT_TRUE(r.finished);
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.size(), 10u);
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], static_cast<int>(i) + 1);
}
