#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace lumatype::test {

std::string sourceDir() { return LUMATYPE_SOURCE_DIR; }
std::string fixturesDir() { return LUMATYPE_FIXTURES_DIR; }
std::string corpusDir() { return LUMATYPE_CORPUS_DIR; }
std::string binDir() { return LUMATYPE_BIN_DIR; }
std::string dataDir() { return LUMATYPE_DATA_DIR; }
std::string cliPath() { return binDir() + "/lumatype-cli"; }

void copyDataFolder(const std::string& target)
{
    namespace fs = std::filesystem;
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(dataDir())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("run-") || name == "err.txt" || name == "tdy.html")
            continue;
        fs::copy(entry.path(), fs::path(target) / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
}

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "lumatype-test-XXXXXX").string();
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot make a scratch folder");
    path_ = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// In a sanitizer build the programs a test starts are instrumented too, and their reports land in the
// error output the test captures. A test that expects a failure status would take such a death for the
// failure it wanted, so any report fails the test here, whatever the status.
static void failOnSanitizerReport(const std::string& program, const std::string& err)
{
    for (const char* mark :
        { "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehaviorSanitizer" })
        if (err.find(mark) != std::string::npos) {
            ADD_FAILURE() << program << " reported a sanitizer error:\n" << err;
            return;
        }
}

RunOutput runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC) || pipe2(inPipe, O_CLOEXEC))
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // A program may end without reading all its input: writing the rest then fails with EPIPE
    // here instead of killing the test; the program itself starts with the default action.
    static const bool pipeSignalIgnored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)pipeSignalIgnored;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid;
    int rc = posix_spawnp(&pid, program.c_str(), &fa, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    RunOutput r;
    if (rc != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        close(inPipe[1]);
        r.status = 127;
        return r;
    }
    fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (input.empty()) {
        close(inPipe[1]);
        inPipe[1] = -1;
    }
    pollfd fds[3] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 }, { inPipe[1], POLLOUT, 0 } };
    int open = 2;
    char buf[65536];
    while (open > 0 || fds[2].fd >= 0) {
        if (poll(fds, 3, -1) < 0)
            break;
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd >= 0 && (fds[k].revents & (POLLIN | POLLHUP))) {
                ssize_t n = read(fds[k].fd, buf, sizeof buf);
                if (n <= 0) {
                    close(fds[k].fd);
                    fds[k].fd = -1;
                    --open;
                } else {
                    (k == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
                }
            }
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = write(fds[2].fd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            if (n < 0 || written >= input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    r.peakKb = usage.ru_maxrss;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    failOnSanitizerReport(program, r.err);
    return r;
}

bool haveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string ownErrors(const std::string& err)
{
    return err.substr(0, err.find("-----------------------------------------------------\nSuppressions used:"));
}

}  // namespace lumatype::test
