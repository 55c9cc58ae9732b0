#include "formatter/CaptureDOS.h"

#include <thread>

namespace lumatype {
namespace {

RunResult run(const CommandLine& command, const RunCallbacks& cb, const RunLimits& limits, bool withProgress)
{
    RunResult result;
    auto begin = std::chrono::steady_clock::now();
    auto pump = [&] {
        if (cb.processMessages)
            cb.processMessages();
    };
    Process child;
    if (!child.start(command, &result.error))
        return result;
    result.started = true;
    result.output.reserve(4096);

    bool timedOut;
    // A callback that throws (a run the user cancelled) stops the program: nobody waits for it.
    struct StopOnThrow {
        Process& child;
        const bool& running;
        ~StopOnThrow()
        {
            if (running)
                child.kill();
        }
    };
    bool waiting = true;
    StopOnThrow stopOnThrow { child, waiting };
    do {
        ++result.passes;
        timedOut = !child.waitForExit(limits.passWait, &result.output, limits.outputLimit);
        pump();
        if (withProgress) {
            std::this_thread::sleep_for(limits.progressSleep);
            pump();
            if (cb.progress)
                cb.progress(result.passes);
            pump();
            pump();
        }
        child.readAvailable(result.output, limits.outputLimit);
    } while (timedOut && result.passes <= limits.maxPasses);
    waiting = false;

    if (!timedOut) {
        child.readAvailable(result.output, limits.outputLimit);
        result.finished = true;
        result.exitCode = child.exitCode();
        // What the program left running in its group would go on working on our scratch files.
        if (limits.stopAtLimit)
            child.kill();
    } else if (limits.stopAtLimit) {
        child.kill();
    } else {
        child.detach();  // a formatter past the limit finishes on its own
    }
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    return result;
}

}  // namespace

RunResult RunHiddenCommand(const CommandLine& command, const RunCallbacks& callbacks, const RunLimits& limits)
{
    return run(command, callbacks, limits, false);
}

RunResult RunHiddenCommandWithProgress(
    const CommandLine& command, const RunCallbacks& callbacks, const RunLimits& limits)
{
    return run(command, callbacks, limits, true);
}

}  // namespace lumatype
