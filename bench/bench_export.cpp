// Exporting a large real page to RTF and to the raw HTML page through lumatype-cli, side by side
// with `highlight -O rtf` / `highlight -O html` on the same file. Prints the best of three wall
// times of each, their ratio, and lumatype-cli's peak memory as a multiple of the input size.
// Goals: each ratio below 0.5, peak memory below 20 times the input.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
};

// Starts the program with an argument vector (no shell), waits, and measures that child alone.
Run runOnce(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakKiB = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

Run best(const std::vector<std::string>& argv)
{
    Run result;
    for (int i = 0; i < 3; ++i) {
        Run r = runOnce(argv);
        if (!r.ok)
            return r;
        if (!result.ok || r.seconds < result.seconds)
            result.seconds = r.seconds;
        result.peakKiB = std::max(result.peakKiB, r.peakKiB);
        result.ok = true;
    }
    return result;
}

} // namespace

int main()
{
    namespace fs = std::filesystem;
    const std::string input = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/large.html";
    const std::string cli = std::string(LUMATYPE_BIN_DIR) + "/lumatype-cli";
    const std::string data = LUMATYPE_DATA_DIR;
    const fs::path out = fs::temp_directory_path() / "lumatype-bench-export";
    fs::create_directories(out);
    const double inputKiB = static_cast<double>(fs::file_size(input)) / 1024.0;

    struct Case {
        const char* name;
        std::string ours;
        std::string theirs;
    } cases[] = {{"rtf", "rtf", "rtf"}, {"html-raw", "html-raw", "html"}};
    int failures = 0;
    for (const auto& c : cases) {
        std::string target = (out / (std::string("large.") + c.name)).string();
        Run ours = best({cli, "--data", data, "convert", "--to", c.ours, "--out", target, input});
        Run theirs = best({"highlight", "--syntax", "html", "-O", c.theirs, "-i", input, "-o", target + ".highlight"});
        if (!ours.ok) {
            std::printf("%-9s lumatype-cli failed\n", c.name);
            ++failures;
            continue;
        }
        double memory = ours.peakKiB / inputKiB;
        std::printf("%-9s lumatype-cli %.3f s, peak memory %.1f MiB = %.1f x input (goal < 20)\n", c.name, ours.seconds,
                    ours.peakKiB / 1024.0, memory);
        if (theirs.ok)
            std::printf("%-9s highlight    %.3f s; ratio %.2f (goal < 0.5)\n", c.name, theirs.seconds, ours.seconds / theirs.seconds);
        else
            std::printf("%-9s highlight    not available (apt-get install highlight)\n", c.name);
    }
    fs::remove_all(out);
    return failures == 0 ? 0 : 1;
}
