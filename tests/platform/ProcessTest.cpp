#include "platform/Process.h"

#include <gtest/gtest.h>
#include <signal.h>

using namespace lumatype;
using namespace std::chrono_literals;

TEST(Process, RunsWithArgumentVectorNotAShell)
{
    // A file name full of shell syntax is one argument, passed through untouched.
    Process p;
    ASSERT_TRUE(p.start({ "printf", { "%s", "a; rm -rf / $(x) `y` \"q\"" } }));
    ASSERT_TRUE(p.waitForExit(5s));
    std::string out;
    p.readAvailable(out, 1 << 20);
    EXPECT_EQ(out, "a; rm -rf / $(x) `y` \"q\"");
    EXPECT_EQ(p.exitCode(), 0);
}

TEST(Process, MissingProgramFailsToStart)
{
    Process p;
    std::string error;
    EXPECT_FALSE(p.start({ "/nonexistent/formatter", {} }, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(p.start({ "", {} }, &error));
}

TEST(Process, ExitCodesAndSignals)
{
    Process a;
    ASSERT_TRUE(a.start({ "sh", { "-c", "exit 3" } }));
    ASSERT_TRUE(a.waitForExit(5s));
    EXPECT_EQ(a.exitCode(), 3);

    Process b;
    ASSERT_TRUE(b.start({ "sleep", { "30" } }));
    EXPECT_FALSE(b.waitForExit(20ms));
    b.kill();
    EXPECT_TRUE(b.hasExited());
    EXPECT_EQ(b.exitCode(), 128 + SIGKILL);
}

TEST(Process, OutputBeyondTheLimitIsDrainedAndDropped)
{
    Process p;
    ASSERT_TRUE(p.start({ "head", { "-c", "3000000", "/dev/zero" } }));
    std::string out;
    size_t total = 0;
    while (!p.waitForExit(10ms))
        total += p.readAvailable(out, 1000);
    total += p.readAvailable(out, 1000);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(out.size(), 1000u);
    EXPECT_EQ(total, 3000000u);
}
