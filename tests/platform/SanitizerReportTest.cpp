// The test runner's program starter fails the test when the started program prints a sanitizer
// report, so a sanitizer build cannot mistake a crashed command for an expected failure status.
#include "support/TestPaths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using lumatype::test::runProgram;

namespace {

// Each report the sanitizers print when they stop a program (the address check, the leak check at
// exit, an undefined-behaviour check that does not recover).
void runPrinting(const char* text)
{
    runProgram("sh", { "-c", std::string("printf '%s\\n' '") + text + "' >&2; exit 1" });
}

}  // namespace

TEST(SanitizerReport, ReportsFromAStartedProgramFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(runPrinting("==7==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602"),
        "reported a sanitizer error");
    EXPECT_NONFATAL_FAILURE(
        runPrinting("==7==ERROR: LeakSanitizer: detected memory leaks"), "reported a sanitizer error");
    EXPECT_NONFATAL_FAILURE(
        runPrinting("SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:5"), "reported a sanitizer error");
}

TEST(SanitizerReport, AnOrdinaryErrorIsOnlyAFailureStatus)
{
    const auto r = runProgram("sh", { "-c", "echo 'lumatype-cli: cannot read x.rtf' >&2; exit 2" });
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lumatype-cli: cannot read x.rtf\n");
}
