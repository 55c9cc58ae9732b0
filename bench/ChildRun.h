#pragma once
// Timing other programs for the benchmarks: each run is started with an argument vector (no
// shell), its output dropped, and measured alone (wall time, peak resident memory).
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace lumatype::bench {

struct Timing {
    bool ok = true;
    double seconds = 0;
    long peakKiB = 0;
};

// Runs the programs one after the other; the sum of their times, the highest peak memory.
inline Timing RunSteps(const std::vector<std::vector<std::string>>& steps)
{
    Timing total;
    for (const auto& argv : steps) {
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = 1;
        struct rusage usage { };
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
            wait4(pid, &status, 0, &usage);
        posix_spawn_file_actions_destroy(&actions);
        total.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total.peakKiB = std::max(total.peakKiB, usage.ru_maxrss);
        total.ok = total.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return total;
}

// The best of three runs (stops at the first failing one).
inline Timing BestOfThree(const std::vector<std::vector<std::string>>& steps)
{
    Timing result { false };
    for (int i = 0; i < 3; ++i) {
        Timing t = RunSteps(steps);
        if (!t.ok)
            return t;
        if (!result.ok || t.seconds < result.seconds)
            result = t;
    }
    return result;
}

}  // namespace lumatype::bench
