#pragma once
// Runs the external formatter (a console program) while keeping the window responsive: polls
// the child every 100 ms, drains its standard output so it never blocks, and stops waiting
// after 151 passes. The output is not used: callers read the files the formatter writes.
#include "platform/Process.h"

#include <chrono>
#include <functional>
#include <string>

namespace lumatype {

struct RunCallbacks {
    // Stands for "process the window's pending messages"; may be empty.
    std::function<void()> processMessages;
    // Receives the pass number on each pass (the progress bar position); may be empty.
    std::function<void(int)> progress;
};

struct RunLimits {
    int maxPasses = 150;  // the loop goes on while the pass counter is at most this: 151 passes
    std::chrono::milliseconds passWait { 100 };
    std::chrono::milliseconds progressSleep { 50 };
    size_t outputLimit = 0x100000;
    // Stop the program when it is still running at the limit, instead of leaving it to finish
    // on its own. For runs whose files are all scratch files that the caller removes.
    bool stopAtLimit = false;
};

struct RunResult {
    bool started = false;   // false when the program could not be started
    bool finished = false;  // the program ended within the passes
    int passes = 0;
    int exitCode = -1;   // when finished
    std::string error;   // why it could not be started
    std::string output;  // what it wrote, at most outputLimit bytes
    std::chrono::milliseconds elapsed { 0 };
};

RunResult RunHiddenCommand(
    const CommandLine& command, const RunCallbacks& callbacks = {}, const RunLimits& limits = {});

// The same, stepping the progress callback each pass (with a 50 ms pause per pass).
RunResult RunHiddenCommandWithProgress(
    const CommandLine& command, const RunCallbacks& callbacks, const RunLimits& limits = {});

}  // namespace lumatype
