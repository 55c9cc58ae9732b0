// Tokenizing a large real page (../shared/corpus/whatwg-html/large.html, 2 MB) with data/html.sch
// line by line, states carried, side by side with `pygmentize -l html -f html` and
// `highlight -S html -O html` on the same file. Prints the best of several runs of each and the
// throughput ratios. Goals: at least 10 times pygmentize's throughput, 3 times highlight's.
// A tool that is not installed is skipped.
// Then every other language scheme on its real files (tests/highlight/languages/<language>/, one
// after another, repeated to about 2 MB). Goal: at least HTML's throughput per MB.
#include "export/dcMemo.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace lumatype;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The wall time of one run of the program, its output read and dropped; negative when it
// could not be started or failed.
double runTool(const CommandLine& command)
{
    Process process;
    auto start = Clock::now();
    if (!process.start(command))
        return -1;
    std::string sink;
    if (!process.waitForExit(std::chrono::minutes(5), &sink, 0) || process.exitCode() != 0)
        return -1;
    return seconds(start);
}

double best(int runs, const std::function<double()>& once)
{
    double t = -1;
    for (int i = 0; i < runs; ++i) {
        double s = once();
        if (s < 0)
            return -1;
        t = t < 0 ? s : std::min(t, s);
    }
    return t;
}

void loadScheme(TSyntaxParser& parser, const std::string& scheme)
{
    parser.BeginUpdate();
    parser.SyntaxScheme().LoadFromFile(scheme);
    parser.SetUseGlobalOptions(true);
    parser.Rebuild();
    parser.EndUpdate();
}

// The best time of the text model splitting the text and the highlighter parsing every line.
double tokenizeTime(TSyntaxParser& parser, const std::string& bytes, size_t& checksum)
{
    return best(5, [&] {
        auto start = Clock::now();
        TDCMemo memo;
        memo.SetSyntaxParser(&parser);
        memo.LoadFromBytes(bytes);
        memo.UpdateLines(memo.LineCount() - 1);
        double t = seconds(start);
        checksum += static_cast<size_t>(memo.LineEndState(memo.LineCount() - 1));
        return t;
    });
}

// Each language scheme against HTML's throughput; the number of languages below it. Every folder of
// tests/highlight/languages/ is a language whose scheme is data/<folder>.sch.
int languageSchemes(double htmlMegabytesPerSecond)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::filesystem::path(LUMATYPE_SOURCE_DIR) / "tests/highlight/languages"))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    int missed = 0;
    for (const std::filesystem::path& folder : folders) {
        const std::string scheme = folder.filename().string() + ".sch";
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() != ".expected")  // a golden page's attributes
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::string one;
        for (const auto& file : files)
            if (std::optional<std::string> b = ReadFileBytes(file.string()))
                one += *b + "\n";
        if (one.empty()) {
            std::printf("%-19s skipped (no files in %s)\n", scheme.c_str(), folder.c_str());
            continue;
        }
        std::string text;
        while (text.size() < 2'000'000)
            text += one;
        TSyntaxParser parser;
        loadScheme(parser, std::string(LUMATYPE_DATA_DIR) + scheme);
        size_t checksum = 0;
        const double t = tokenizeTime(parser, text, checksum);
        const double rate = static_cast<double>(text.size()) / 1e6 / t;
        const bool ok = rate >= htmlMegabytesPerSecond;
        std::printf("%-19s %8.3f s  %8.1f MB/s  (%.1f MB, goal >= html.sch's %.1f MB/s) %s\n", scheme.c_str(), t,
            rate, static_cast<double>(text.size()) / 1e6, htmlMegabytesPerSecond, ok ? "ok" : "MISSED");
        missed += !ok;
    }
    return missed;
}

}  // namespace

int main()
{
    const std::string page = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/large.html";
    const std::string scheme = std::string(LUMATYPE_DATA_DIR) + "html.sch";
    std::optional<std::string> bytes = ReadFileBytes(page);
    if (!bytes) {
        std::fprintf(stderr, "bench_tokenize: cannot read %s\n", page.c_str());
        return 1;
    }
    const double megabytes = static_cast<double>(bytes->size()) / 1e6;

    TSyntaxParser parser;
    loadScheme(parser, scheme);

    // Our road: the text model splits the lines and the highlighter parses every one.
    size_t checksum = 0;
    double ours = tokenizeTime(parser, *bytes, checksum);
    std::printf("lumatype tokenize   %8.3f s  %8.1f MB/s  (%.1f MB, html.sch, checksum %zu)\n", ours, megabytes / ours,
        megabytes, checksum);

    struct Tool {
        const char* name;
        CommandLine command;
        double goal;
    } tools[] = {
        { "pygmentize", { "pygmentize", { "-l", "html", "-f", "html", page } }, 10 },
        { "highlight", { "highlight", { "-S", "html", "-O", "html", "--include-style", "-i", page } }, 3 },
    };
    int missed = 0;
    for (const Tool& tool : tools) {
        double t = best(3, [&] { return runTool(tool.command); });
        if (t < 0) {
            std::printf("%-19s skipped (not installed or failed)\n", tool.name);
            continue;
        }
        double ratio = t / ours;
        std::printf("%-19s %8.3f s  %8.1f MB/s  ratio %.1fx (goal >= %.0fx) %s\n", tool.name, t, megabytes / t, ratio,
            tool.goal, ratio >= tool.goal ? "ok" : "MISSED");
        missed += ratio < tool.goal;
    }
    missed += languageSchemes(megabytes / ours);
    return missed == 0 ? 0 : 2;
}
