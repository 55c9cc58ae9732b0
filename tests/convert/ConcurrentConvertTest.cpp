// Conversions side by side over one data folder, in threads of one process and in separate
// processes: every output holds its own source's text and nobody else's.
#include "convert/ExportFormats.h"
#include "convert/SourceConverter.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

constexpr int kWorkers = 6;
constexpr int kRounds = 4;

// A source of its own for each worker and round, long enough to span a page.
std::string sourceText(const std::string& mark)
{
    std::string text = "<html>\n<body>\n";
    for (int line = 0; line < 70; ++line)
        text += "<p class=\"m\">" + mark + " line " + std::to_string(line) + "</p>\n";
    return text + "</body>\n</html>\n";
}

std::string markOf(int worker, int round)
{
    return "Mark" + std::to_string(worker) + "x" + std::to_string(round) + "q";
}

// The text a reader gets back from an output: pdftotext for a PDF, unrtf for RTF, the bytes of
// an HTML page less its tags (its spaces are written as &nbsp;).
std::string textOf(const std::string& file)
{
    if (file.ends_with(".pdf"))
        return runProgram("pdftotext", { file, "-" }).out;
    if (file.ends_with(".rtf"))
        return runProgram("unrtf", { "--text", file }).out;
    std::string text;
    bool inTag = false;
    for (char c : readFile(file)) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag)
            text += c;
    }
    for (size_t at; (at = text.find("&nbsp;")) != std::string::npos;)
        text.replace(at, 6, " ");
    return text;
}

// Every output holds its own mark, on every line, and no other worker's.
void expectOwnText(const std::string& file, int worker, int round)
{
    SCOPED_TRACE(file);
    const std::string text = textOf(file);
    EXPECT_NE(text.find(markOf(worker, round) + " line 69"), std::string::npos);
    for (int other = 0; other < kWorkers; ++other) {
        if (other != worker) {
            EXPECT_EQ(text.find("Mark" + std::to_string(other) + "x"), std::string::npos) << "worker " << other;
        }
    }
}

std::string sourceFile(const TempDir& dir, int worker, int round)
{
    return dir.file("w" + std::to_string(worker) + "r" + std::to_string(round) + ".html");
}

}  // namespace

TEST(ConcurrentConversions, ThreadsOfOneProcessKeepTheirOwnText)
{
    TempDir dir;
    const char* formats[] = { "pdf", "rtf" };
    std::vector<std::thread> threads;
    for (int worker = 0; worker < kWorkers; ++worker)
        threads.emplace_back([&, worker] {
            SourceConverter converter(DefaultSchemeFile(), FormatterSetup::Default());
            for (int round = 0; round < kRounds; ++round) {
                const std::string source = sourceFile(dir, worker, round);
                writeFile(source, sourceText(markOf(worker, round)));
                for (const char* name : formats) {
                    const ExportFormat& format = *FindExportFormat(name);
                    auto written = converter.Convert(source, format, source + std::string(format.extension));
                    ASSERT_EQ(written.size(), 1u);
                }
            }
        });
    for (auto& t : threads)
        t.join();
    for (int worker = 0; worker < kWorkers; ++worker)
        for (int round = 0; round < kRounds; ++round)
            for (const char* ext : { ".pdf", ".rtf" })
                expectOwnText(sourceFile(dir, worker, round) + ext, worker, round);
}

TEST(ConcurrentConversions, ProcessesOverOneDataFolderKeepTheirOwnText)
{
    TempDir dir;
    const std::string data = dir.file("data");
    copyDataFolder(data);
    // The formatter's road too: its error file, page and configuration text are per run.
    for (const char* format : { "pdf", "rtf", "html" }) {
        SCOPED_TRACE(format);
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::thread> workers;
            std::vector<RunOutput> results(kWorkers);
            for (int worker = 0; worker < kWorkers; ++worker) {
                const std::string source = sourceFile(dir, worker, round);
                writeFile(source, sourceText(markOf(worker, round)));
                workers.emplace_back([&, worker, source] {
                    results[worker] = runProgram(cliPath(),
                        { "--data", data, "convert", "--to", format, "--out", source + "." + format, source });
                });
            }
            for (auto& t : workers)
                t.join();
            for (int worker = 0; worker < kWorkers; ++worker) {
                ASSERT_EQ(results[worker].status, 0) << results[worker].err;
                expectOwnText(sourceFile(dir, worker, round) + "." + format, worker, round);
            }
        }
    }
    // No run left a scratch folder or file behind.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_FALSE(entry.path().filename().string().starts_with("run-")) << entry.path();
    EXPECT_FALSE(fs::exists(data + "/err.txt"));
}
