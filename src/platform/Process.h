#pragma once
// Starting another program: always with an argument vector, never through a shell, so no
// file name or setting can change what is run. Its standard output comes back through a pipe
// that the caller drains; standard input and standard error are /dev/null.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace lumatype {

// A program to start: the program (a path, or a name looked up in PATH) and its arguments.
struct CommandLine {
    std::string program;
    std::vector<std::string> arguments;

    // For messages only: the words joined with blanks, quoted where they hold blanks.
    std::string toDisplayString() const;
};

class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // A child still running is left running (and reaped later); see detach().
    ~Process();

    // Starts the program. False (with `error` set) when it cannot be started, e.g. it is missing.
    bool start(const CommandLine& command, std::string* error = nullptr);

    bool started() const { return pid_ > 0; }
    // Waits for the child to end, at most `timeout`. True once it has ended. With `drainInto`,
    // output that arrives meanwhile is read as by readAvailable, so a chatty child keeps going.
    bool waitForExit(std::chrono::milliseconds timeout, std::string* drainInto = nullptr, size_t keepLimit = 0);
    bool hasExited();
    // The exit status once ended (128 + signal for a child ended by a signal), else -1.
    int exitCode() const { return exitCode_; }

    // Reads what the child has written so far without blocking. Bytes beyond `keepLimit`
    // in `buffer` are read and dropped, so the child never blocks on a full pipe.
    // Returns the number of bytes read from the pipe (kept or not).
    size_t readAvailable(std::string& buffer, size_t keepLimit);

    // Stops waiting for the child: it runs on, and is reaped when it ends.
    void detach();
    // Stops the program and every process of its group (it leads one of its own).
    void kill();

private:
    void reap(int status);

    pid_t pid_ = -1;
    int pipe_ = -1;
    int pidfd_ = -1;
    int exitCode_ = -1;
    bool exited_ = false;
};

// Reaps children that were detached and have ended since. Called by Process itself.
void ReapDetachedChildren();

}  // namespace lumatype
