// The batch road: every file of a list to a format, the count and Stop within a file, skipped
// and failed files listed, HTML pages tidied in one run, and workers in threads giving the
// bytes of a serial run.
#include "convert/BatchExport.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

std::string schemeFile()
{
    std::string installed = dataDir() + "html.sch";
    return fs::exists(installed) ? installed : fixturesDir() + "/export/int-keyword.sch";
}

// `mark` without blanks: the HTML writer keeps blanks as &nbsp;.
std::string page(const std::string& mark)
{
    return "<html>\n<body>\n<p class=\"x\">" + mark + "</p>\n</body>\n</html>\n";
}

BatchOptions optionsFor(std::vector<std::string> names)
{
    BatchOptions options;
    for (const auto& name : names)
        options.formats.push_back(FindExportFormat(name));
    options.schemeFile = schemeFile();
    return options;
}

FormatterSetup formatter()
{
    FormatterSetup setup = FormatterSetup::Default();
    setup.dataFolder = dataDir();
    return setup;
}

std::vector<BatchFileStatus> statuses(const BatchReport& report)
{
    std::vector<BatchFileStatus> out;
    for (const auto& f : report.files)
        out.push_back(f.status);
    return out;
}

bool tidied(const std::string& file) { return readFile(file).rfind("<!DOCTYPE html>", 0) == 0; }

using enum BatchFileStatus;

}  // namespace

TEST(BatchExport, MissingFilesAreSkippedAndTheCountIsTheListPosition)
{
    TempDir dir;
    for (const char* name : { "a.htm", "b.php", "d.asp" })
        writeFile(dir.file(name), page(name));
    BatchOptions options = optionsFor({ "rtf" });
    std::vector<size_t> counts;
    options.finished = [&](const BatchFileResult& f) {
        if (f.status == Converted)
            counts.push_back(f.position);
    };
    auto report
        = RunBatchExport({ dir.file("a.htm"), " " + dir.file("b.php") + " ", dir.file("c.htm"), dir.file("d.asp") },
            options, formatter());
    EXPECT_EQ(statuses(report), (std::vector { Converted, Converted, Missing, Converted }));
    EXPECT_EQ(counts, (std::vector<size_t> { 1, 2, 4 }));
    EXPECT_EQ(report.Skipped(), 1u);
    EXPECT_FALSE(report.Clean());
    for (const char* name : { "a.rtf", "b.rtf", "d.rtf" })
        EXPECT_NE(readFile(dir.file(name)).find("{\\rtf1"), std::string::npos) << name;
    EXPECT_FALSE(fs::exists(dir.file("c.rtf")));
}

// Stop ends the batch at once: the document in progress ends at its next page and what it had
// already put in place (a page-image format writes a file per page) is removed; no further file
// starts; the HTML pages written are left as the writer made them, untidied.
TEST(BatchExport, StopDropsTheFileInProgressAndStartsNoOther)
{
    TempDir dir;
    std::string longText;
    for (int line = 0; line < 1500; ++line)
        longText += "<p>line_" + std::to_string(line) + "</p>\n";
    writeFile(dir.file("p1.php"), page("file_1"));
    writeFile(dir.file("p2.php"), longText);
    writeFile(dir.file("p3.php"), page("file_3"));
    const std::vector<std::string> list { dir.file("p1.php"), dir.file("p2.php"), dir.file("p3.php") };

    BatchOptions options = optionsFor({ "png" });
    bool second = false;
    int asked = 0;
    options.started = [&](const BatchFileResult& f) { second = f.position == 2; };
    // Within the second file the batch asks at each page: Stop comes at its twelfth.
    options.stopRequested = [&] { return second && ++asked >= 12; };
    auto report = RunBatchExport(list, options, formatter());
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(statuses(report), (std::vector { Converted, NotReached, NotReached }));
    EXPECT_EQ(asked, 12);
    EXPECT_TRUE(report.files[1].written.empty());
    EXPECT_TRUE(fs::exists(dir.file("p11.png")));
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.rfind("p1", 0) == 0 || name == "p2.php" || name == "p3.php") << name;
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }

    for (const char* name : { "p1.html", "p2.html" })
        fs::remove(dir.file(name));
    options = optionsFor({ "html" });
    bool stop = false;
    options.started = [&](const BatchFileResult& f) { stop = stop || f.position == 2; };
    options.stopRequested = [&] { return stop; };
    report = RunBatchExport(list, options, formatter());
    EXPECT_TRUE(report.stopped);
    // The text roads write a page in one step: the second is finished, the third not started.
    EXPECT_EQ(statuses(report), (std::vector { Converted, Converted, NotReached }));
    EXPECT_EQ(report.tidyError, "Stopped before the formatter tidied the pages");
    EXPECT_FALSE(report.tidy);
    EXPECT_NE(readFile(dir.file("p1.html")).find("file_1"), std::string::npos);
    EXPECT_FALSE(tidied(dir.file("p1.html")));
    EXPECT_FALSE(fs::exists(dir.file("p3.html")));
}

TEST(BatchExport, TargetsThatAreSourcesOrWrittenTwiceAreSkipped)
{
    TempDir dir;
    fs::create_directories(dir.path() / "one");
    fs::create_directories(dir.path() / "two");
    fs::create_directories(dir.path() / "out");
    const std::string own = page("own page"), other = page("other page");
    writeFile(dir.file("page.html"), own);
    writeFile(dir.file("other.htm"), other);
    writeFile(dir.file("one/same.php"), page("one"));
    writeFile(dir.file("two/same.php"), page("two"));
    // page.html maps onto itself; other.htm onto other.html.
    auto report = RunBatchExport({ dir.file("page.html"), dir.file("other.htm") }, optionsFor({ "html" }), formatter());
    EXPECT_EQ(statuses(report), (std::vector { SelfTarget, Converted }));
    EXPECT_EQ(readFile(dir.file("page.html")), own);
    EXPECT_EQ(readFile(dir.file("other.htm")), other);
    EXPECT_TRUE(tidied(dir.file("other.html")));

    // A source whose target is another source of the list.
    writeFile(dir.file("x.php"), page("x php"));
    writeFile(dir.file("x.html"), own);
    report = RunBatchExport({ dir.file("x.php"), dir.file("x.html") }, optionsFor({ "html" }), formatter());
    EXPECT_EQ(statuses(report), (std::vector { SelfTarget, SelfTarget }));
    EXPECT_EQ(readFile(dir.file("x.html")), own);

    // Two sources of one name into one output folder: the second would overwrite the first.
    BatchOptions options = optionsFor({ "pdf" });
    options.outputFolder = dir.file("out");
    report = RunBatchExport({ dir.file("one/same.php"), dir.file("two/same.php") }, options, formatter());
    EXPECT_EQ(statuses(report), (std::vector { Converted, SameTarget }));
    EXPECT_EQ(report.files[0].target, dir.file("out/same.pdf"));
    EXPECT_TRUE(fs::exists(dir.file("out/same.pdf")));
}

TEST(BatchExport, AFailureIsListedAndEndsTheBatchOnlyWhenAsked)
{
    TempDir dir;
    for (const char* name : { "a.PHP", "b.php", "c.php" })
        writeFile(dir.file(name), page(name));
    writeFile(dir.file("empty.php"), "");
    fs::create_directories(dir.file("b.pdf"));  // the target cannot be written
    const std::vector<std::string> list
        = { dir.file("a.PHP"), dir.file("b.php"), dir.file("empty.php"), dir.file("c.php") };
    auto report = RunBatchExport(list, optionsFor({ "pdf" }), formatter());
    EXPECT_EQ(statuses(report), (std::vector { Converted, Failed, Empty, Converted }));
    EXPECT_FALSE(report.files[1].error.empty());
    EXPECT_EQ(report.files[0].target, dir.file("a.pdf"));
    EXPECT_EQ(readFile(dir.file("a.pdf")).rfind("%PDF-", 0), 0u);
    EXPECT_FALSE(fs::exists(dir.file("empty.pdf")));
    if (haveProgram("qpdf")) {
        EXPECT_EQ(runProgram("qpdf", { "--check", dir.file("c.pdf") }).status, 0);
    }

    fs::remove(dir.file("c.pdf"));
    BatchOptions stopping = optionsFor({ "pdf" });
    stopping.stopAtFailure = true;
    report = RunBatchExport(list, stopping, formatter());
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(statuses(report), (std::vector { Converted, Failed, NotReached, NotReached }));
    EXPECT_FALSE(fs::exists(dir.file("c.pdf")));
}

// Dates and the document identifier made from them differ between any two runs.
std::string withoutDates(std::string bytes)
{
    static const std::regex date(R"(/(CreationDate|ModDate) *(<[0-9A-Fa-f]*>|\([^)]*\))|/ID *\[[^\]]*\])");
    return std::regex_replace(bytes, date, "");
}

TEST(BatchExport, WorkersInThreadsWriteTheBytesOfASerialRun)
{
    TempDir dir;
    std::vector<std::string> names, list;
    for (const auto& f : ExportFormats())
        if (f.number >= 0)
            names.emplace_back(f.name);
    for (int i = 0; i < 2; ++i) {
        std::string text;
        for (int line = 0; line < 20 * (i + 1); ++line)
            text += "<p>source " + std::to_string(i) + " line " + std::to_string(line) + "</p>\n";
        list.push_back(dir.file("s" + std::to_string(i) + ".php"));
        writeFile(list.back(), text);
    }
    auto run = [&](unsigned jobs, std::map<std::string, std::string>& bytes) {
        BatchOptions options = optionsFor(names);
        options.jobs = jobs;
        BatchReport report = RunBatchExport(list, options, formatter());
        EXPECT_TRUE(report.Clean());
        EXPECT_EQ(report.files.size(), 2 * names.size());
        for (const auto& file : report.files)
            for (const auto& written : file.written)
                bytes[written] = withoutDates(readFile(written));
    };
    std::map<std::string, std::string> serial, parallel;
    run(1, serial);
    run(2, parallel);
    EXPECT_GE(serial.size(), 20u);
    ASSERT_EQ(serial.size(), parallel.size());
    for (const auto& [file, bytes] : serial) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(parallel.count(file));
        EXPECT_TRUE(bytes == parallel[file]);
    }
}

// Several workers take the files largest first (a big file last would leave the others idle);
// the report stays in list order, and the one worker of the window keeps the list order.
TEST(BatchExport, WorkersTakeTheLargestFileFirst)
{
    TempDir dir;
    const std::vector<std::string> list { dir.file("a.php"), dir.file("b.php"), dir.file("c.php") };
    const size_t lines[] = { 2, 40, 10 };
    for (size_t i = 0; i < list.size(); ++i) {
        std::string text;
        for (size_t line = 0; line < lines[i]; ++line)
            text += "<p>line " + std::to_string(line) + "</p>\n";
        writeFile(list[i], text);
    }
    for (unsigned jobs : { 2u, 1u }) {
        BatchOptions options = optionsFor({ "rtf" });
        options.jobs = jobs;
        std::vector<size_t> started;
        options.started = [&](const BatchFileResult& f) { started.push_back(f.position); };
        BatchReport report = RunBatchExport(list, options, formatter());
        EXPECT_EQ(started, jobs == 1 ? (std::vector<size_t> { 1, 2, 3 }) : (std::vector<size_t> { 2, 3, 1 })) << jobs;
        ASSERT_EQ(report.files.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(report.files[i].position, i + 1);
            EXPECT_EQ(report.files[i].status, Converted);
        }
    }
}
