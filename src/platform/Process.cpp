#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace lumatype {
namespace {

std::mutex g_detachedLock;
std::vector<pid_t> g_detached;

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

}  // namespace

void ReapDetachedChildren()
{
    std::lock_guard guard(g_detachedLock);
    g_detached.erase(std::remove_if(g_detached.begin(), g_detached.end(),
                         [](pid_t pid) {
                             int status;
                             pid_t r = ::waitpid(pid, &status, WNOHANG);
                             return r == pid || (r < 0 && errno == ECHILD);
                         }),
        g_detached.end());
}

std::string CommandLine::toDisplayString() const
{
    auto quote = [](const std::string& s) {
        return s.find_first_of(" \t\"") == std::string::npos && !s.empty() ? s : "\"" + s + "\"";
    };
    std::string out = quote(program);
    for (const auto& a : arguments)
        out += " " + quote(a);
    return out;
}

Process::~Process()
{
    if (started() && !exited_ && !hasExited())
        detach();
    if (pipe_ >= 0)
        ::close(pipe_);
    if (pidfd_ >= 0)
        ::close(pidfd_);
}

bool Process::start(const CommandLine& command, std::string* error)
{
    ReapDetachedChildren();
    if (command.program.empty()) {
        if (error)
            *error = "no program given";
        return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(command.program.c_str()));
    for (const auto& a : command.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The child leads a process group of its own, so that stopping it stops whatever it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    pid_t pid = -1;
    bool hasSlash = command.program.find('/') != std::string::npos;
    int rc = hasSlash ? posix_spawn(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ)
                      : posix_spawnp(&pid, command.program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        if (error)
            *error = std::strerror(rc);
        return false;
    }
    pid_ = pid;
    pipe_ = fds[0];
    ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
    pidfd_ = openPidfd(pid);
    return true;
}

void Process::reap(int status)
{
    exited_ = true;
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitCode_ = 128 + WTERMSIG(status);
}

bool Process::hasExited()
{
    if (!started() || exited_)
        return exited_;
    int status;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_)
        reap(status);
    else if (r < 0)
        exited_ = true;
    return exited_;
}

bool Process::waitForExit(std::chrono::milliseconds timeout, std::string* drainInto, size_t keepLimit)
{
    if (!started())
        return true;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool pipeOpen = drainInto && pipe_ >= 0;
    while (!hasExited()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fds[2];
        nfds_t n = 0;
        if (pidfd_ >= 0)
            fds[n++] = { pidfd_, POLLIN, 0 };
        if (pipeOpen)
            fds[n++] = { pipe_, POLLIN, 0 };
        int wait = pidfd_ >= 0 ? static_cast<int>(left.count()) : static_cast<int>(std::min<long>(left.count(), 5));
        ::poll(fds, n, wait);
        if (pipeOpen && (fds[n - 1].revents & (POLLIN | POLLHUP))) {
            // A closed pipe (POLLHUP with nothing to read) needs no more watching.
            if (readAvailable(*drainInto, keepLimit) == 0 && (fds[n - 1].revents & POLLHUP))
                pipeOpen = false;
        }
    }
    return true;
}

size_t Process::readAvailable(std::string& buffer, size_t keepLimit)
{
    if (pipe_ < 0)
        return 0;
    size_t total = 0;
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(pipe_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += static_cast<size_t>(n);
        if (buffer.size() < keepLimit)
            buffer.append(chunk, std::min(static_cast<size_t>(n), keepLimit - buffer.size()));
    }
    return total;
}

void Process::detach()
{
    if (!started() || exited_)
        return;
    {
        std::lock_guard guard(g_detachedLock);
        g_detached.push_back(pid_);
    }
    exited_ = true;  // no longer ours to wait for
}

void Process::kill()
{
    if (!started())
        return;
    // The whole group: children the program forked die with it, even once it has ended itself.
    ::kill(-pid_, SIGKILL);
    if (!hasExited()) {
        ::kill(pid_, SIGKILL);
        waitForExit(std::chrono::seconds(5));
    }
}

}  // namespace lumatype
