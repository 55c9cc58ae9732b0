// A conversion killed at any moment never damages the file it replaces, and leaves no temporary
// file behind once the next conversion of that target has run.
#include "support/TestPaths.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// A thousand kills; the sanitizer build runs every program several times slower, and kills fewer.
#ifdef __SANITIZE_ADDRESS__
constexpr int kKills = 200;
#else
constexpr int kKills = 1000;
#endif

// Starts lumatype-cli with its output thrown away; the process id.
pid_t startConversion(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string program = cliPath();
    std::vector<char*> argv { const_cast<char*>(program.c_str()) };
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Every file the folder holds for one format's target, with its size. A killed writer's
// temporary file may go while the folder is read (the other worker's next run sweeps it away).
std::map<std::string, std::uintmax_t> filesOf(const fs::path& folder, const std::string& stem)
{
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code gone;
        const std::uintmax_t size = entry.file_size(gone);
        if (!gone && entry.path().filename().string().starts_with(stem))
            files[entry.path().filename().string()] = size;
    }
    return files;
}

}  // namespace

TEST(KilledWriter, PreviousTargetStaysWholeAndNoTemporaryFileStays)
{
    const char* kills = std::getenv("LUMATYPE_KILLS");
    const int total = kills ? std::atoi(kills) : kKills;
    const std::vector<std::string> formats { "pdf", "rtf", "html-raw", "xls", "wk1", "wb1", "png", "bmp", "jpg",
        "svg" };
    TempDir dir;
    const std::string source = dir.file("page.html");
    std::string text = "<html>\n<body>\n";
    for (int line = 0; line < 120; ++line)
        text += "<p class=\"n\">line " + std::to_string(line) + " of the page &amp; 12.5</p>\n";
    writeFile(source, text + "</body>\n</html>\n");

    // A whole conversion of each format first: the files every killed run must leave as they are,
    // and how long a run takes.
    std::map<std::string, std::map<std::string, std::uintmax_t>> whole;
    std::map<std::string, std::chrono::microseconds> duration;
    for (const auto& format : formats) {
        const std::string stem = "out-" + format;
        auto begin = std::chrono::steady_clock::now();
        RunOutput r = runProgram(cliPath(), { "convert", "--to", format, "--out", dir.file(stem), source });
        duration[format]
            = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
        ASSERT_EQ(r.status, 0) << format << ": " << r.err;
        whole[format] = filesOf(dir.path(), stem);
        ASSERT_FALSE(whole[format].empty()) << format;
    }

    // Two workers, each with its own formats, kill conversions at random moments of their run.
    auto worker = [&](size_t first, unsigned seed) {
        std::mt19937 random(seed);
        for (int k = 0; k < total / 2; ++k) {
            const std::string& format = formats[(first + 2 * k) % formats.size()];
            const std::string stem = "out-" + format;
            std::uniform_int_distribution<long> when(0, duration[format].count() * 11 / 10);
            pid_t pid = startConversion({ "convert", "--to", format, "--out", dir.file(stem), source });
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            auto now = filesOf(dir.path(), stem);
            for (const auto& [name, size] : whole[format]) {
                ASSERT_TRUE(now.count(name)) << name << " vanished after kill " << k;
                ASSERT_EQ(now[name], size) << name << " damaged after kill " << k;
            }
        }
    };
    std::thread a(worker, 0, 1u), b(worker, 1, 2u);
    a.join();
    b.join();

    // The next run of each target clears what the killed writers left.
    for (const auto& format : formats) {
        const std::string stem = "out-" + format;
        ASSERT_EQ(runProgram(cliPath(), { "convert", "--to", format, "--out", dir.file(stem), source }).status, 0);
        for (const auto& [name, size] : filesOf(dir.path(), stem))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}
