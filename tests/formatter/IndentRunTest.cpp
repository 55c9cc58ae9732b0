/*
 * Tests running the tidy formatter through IndentText and IndentFiles against a
 * FormatterDataFolder. Results are compared with a hand run of the same program and generated
 * configuration. Before-and-after snapshots of the data folder check that only the configuration
 * file is added. Failure tests use fake formatter scripts that hang, flood output, crash or never
 * write an error file, and check the error message and that any child they start has ended.
 * quickSetup shortens the limits so these runs give up quickly, and the last test checks how
 * LimitsForInput scales passes with input size.
 */
#include "formatter/IndentRun.h"
#include "FormatterTestData.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace lumatype;
using namespace lumatype::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Only the data folder is set; every other field keeps its default, so runs built from this use
// the normal limits.
FormatterSetup setupFor(const FormatterDataFolder& data)
{
    FormatterSetup setup;
    setup.dataFolder = data.path();
    return setup;
}

// Short limits so that a run past them takes under a second.
FormatterSetup quickSetup(const FormatterDataFolder& data)
{
    FormatterSetup setup = setupFor(data);
    setup.limits.passWait = 5ms;
    setup.limits.progressSleep = 1ms;
    setup.errorFileMargin = 200ms;
    return setup;
}

// Paths are taken relative to the folder and include directories, so two snapshots compare equal
// only if nothing was added or removed anywhere below it.
std::set<std::string> filesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(e.path(), folder).string());
    return names;
}

// Sorting gives the corpus test the same page order on every run, whatever order the directory
// listing returns.
std::vector<std::string> corpusPages()
{
    std::vector<std::string> pages;
    for (const auto& e : fs::directory_iterator(corpusDir() + "/whatwg-html"))
        if (e.path().extension() == ".html")
            pages.push_back(e.path().string());
    std::sort(pages.begin(), pages.end());
    return pages;
}

}  // namespace

TEST(IndentText, CorpusPagesGiveTheFormattersOwnOutputAndLeaveNoScratchFiles)
{
    FormatterDataFolder data;
    auto pages = corpusPages();
    // With no pages the loop below would pass without checking anything.
    ASSERT_FALSE(pages.empty());
    for (const auto& page : pages) {
        SCOPED_TRACE(page);
        auto before = filesIn(data.path());
        auto result = IndentText(readFile(page), "standard", setupFor(data));
        ASSERT_TRUE(result);
        // Exit codes 0 and 1 pass; anything higher fails the check.
        EXPECT_LE(result->run.exitCode, 1);

        // The same generated configuration, run by hand.
        TempDir byHand;
        fs::copy_file(page, byHand.file("page.html"));
        // -im rewrites the copied page in place and -f sends the messages to err.txt; IndentText's
        // text and messages must match these byte for byte.
        RunOutput out = runProgram(data.file("tidy"),
            { "-config", data.config("standard.txt"), "-f", byHand.file("err.txt"), "-im", byHand.file("page.html") });
        EXPECT_EQ(out.err, "");
        EXPECT_EQ(result->text, readFile(byHand.file("page.html")));
        EXPECT_EQ(result->run.messages, readFile(byHand.file("err.txt")));
        // Catches a run that hands back the input unchanged.
        EXPECT_NE(result->text, readFile(page));

        auto after = filesIn(data.path());
        // The generated configuration is the one file allowed to appear; any other leftover makes
        // the snapshots differ.
        before.insert("config/html/standard.txt");  // the configuration text stays, as designed
        EXPECT_EQ(after, before);
    }
}

TEST(IndentText, EmptyTextDoesNothing)
{
    FormatterDataFolder data;
    auto before = filesIn(data.path());
    // Empty input gives an empty result, and the data folder must not change at all, not even by
    // the configuration file.
    EXPECT_FALSE(IndentText("", "standard", setupFor(data)));
    EXPECT_EQ(filesIn(data.path()), before);
}

TEST(IndentFiles, RewritesEveryListedFileInOneRunWhateverItsName)
{
    FormatterDataFolder data;
    TempDir work;
    // The second name starts with a dash, and the third holds a blank, quotes and a semicolon.
    // Each must reach the formatter as a plain file name, and the checks below expect no file
    // called pwned to appear.
    const std::vector<std::string> names { "plain.html", "-config.html", "a b\";touch pwned;\".html" };
    std::vector<std::string> list;
    for (const auto& n : names) {
        writeFile(work.file(n), "<p>one<p>two");
        // The blanks around each path check that list entries are trimmed before use.
        list.push_back("  " + work.file(n) + " ");
    }
    // The blank-only entry is expected to be dropped. The missing file is not skipped; the
    // formatter reports it in its messages.
    list.push_back("   ");
    list.push_back(work.file("missing.html"));
    auto batch = IndentFiles(list, "compact", setupFor(data));
    // run holds a value only when the formatter was actually started.
    ASSERT_TRUE(batch.run);
    EXPECT_TRUE(batch.skipped.empty());
    auto& result = batch.run;
    for (const auto& n : names)
        EXPECT_NE(readFile(work.file(n)).find("<p>one</p>"), std::string::npos) << n;
    EXPECT_FALSE(fs::exists(work.file("pwned")));
    EXPECT_FALSE(fs::exists("pwned"));
    // The batch keeps the formatter's messages in its error file (here about the missing file).
    EXPECT_EQ(readFile(data.file("err.txt")), result->messages);
    EXPECT_NE(result->messages.find("missing.html"), std::string::npos);
}

TEST(IndentFiles, EmptyListDoesNotRunTheFormatter)
{
    // The formatter path does not exist, so starting it would throw. Reaching the checks shows
    // that a list of blank entries never starts it.
    FormatterDataFolder data("/nonexistent/tidy");
    EXPECT_FALSE(IndentFiles({ " ", "" }, "standard", setupFor(data)).run);
    // The configuration file is written even though the formatter is not run.
    EXPECT_TRUE(fs::exists(data.config("standard.txt")));
}

TEST(IndentFiles, FilesKeepTheirEncodingAndBinaryFilesAreLeftOut)
{
    FormatterDataFolder data;
    TempDir work;
    // The explicit length keeps the NUL byte and the one after it; without it the string would end
    // at the zero byte.
    const std::string binary("<p>\0\x01", 5);
    writeFile(work.file("binary.html"), binary);
    writeFile(work.file("ansi.html"), "<p>caf\xe9");                                           // code page 1252
    writeFile(work.file("utf8.html"), "<p>\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");  // "Привет"
    writeFile(work.file("cp1251.html"), "<meta charset=\"windows-1251\"><p>\xcf\xf0\xe8\xe2\xe5\xf2");
    auto batch = IndentFiles(
        { work.file("binary.html"), work.file("ansi.html"), work.file("utf8.html"), work.file("cp1251.html") },
        "standard", setupFor(data));
    // The file with NUL and control bytes is listed as skipped, and its bytes stay exactly as
    // written.
    EXPECT_EQ(batch.skipped, (std::vector<std::string> { work.file("binary.html") }));
    EXPECT_EQ(readFile(work.file("binary.html")), binary);
    EXPECT_NE(readFile(work.file("ansi.html")).find("<p>caf\xe9</p>"), std::string::npos)
        << readFile(work.file("ansi.html"));
    EXPECT_NE(readFile(work.file("utf8.html")).find("<p>\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82</p>"),
        std::string::npos);
    EXPECT_NE(readFile(work.file("cp1251.html")).find("<p>\xcf\xf0\xe8\xe2\xe5\xf2</p>"), std::string::npos)
        << readFile(work.file("cp1251.html"));
    EXPECT_EQ(readFile(work.file("ansi.html")).find('\xc3'), std::string::npos);  // not turned into UTF-8

    // With only the binary file listed, nothing is left to format, so run stays empty.
    batch = IndentFiles({ work.file("binary.html") }, "standard", setupFor(data));
    EXPECT_FALSE(batch.run);
}

TEST(FormatterCommand, IsAnArgumentVectorOfAbsolutePaths)
{
    // The second file is relative and starts with a dash; it must become an absolute path so the
    // formatter cannot read it as an option.
    CommandLine c = FormatterCommand("/d/", "/d/config/html/x.txt", "/d/err.txt", { "/w/a b.html", "-rel.html" });
    EXPECT_EQ(c.program, "/d/tidy");
    // Four option arguments plus an -im pair per file: 4 + 2 × 2 = 8.
    ASSERT_EQ(c.arguments.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(c.arguments.begin(), c.arguments.begin() + 6),
        (std::vector<std::string> { "-config", "/d/config/html/x.txt", "-f", "/d/err.txt", "-im", "/w/a b.html" }));
    EXPECT_EQ(c.arguments[6], "-im");
    EXPECT_EQ(c.arguments[7], (fs::current_path() / "-rel.html").string());
}

TEST(FormatterFailure, EndsWithAnErrorNamingTheFormatterAndLeavesNothingBehind)
{
    TempDir fakes;
    // hangs replaces itself with a long sleep, and no-error-file exits at once without writing
    // err.txt. absent is never created, so it cannot be started.
    writeScript(fakes.file("hangs"), "exec sleep 600");
    writeScript(fakes.file("no-error-file"), "exit 0");
    struct Case {
        std::string formatter;
        std::string message;
    } cases[] = {
        { fakes.file("hangs"), "did not finish within" },
        { fakes.file("no-error-file"), "without writing its error file" },
        { fakes.file("absent"), "could not be started" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatter);
        FormatterDataFolder data(c.formatter);
        // An error file another run left cannot end this run's wait, and stays that run's.
        writeFile(data.file("err.txt"), "left over from an earlier run");
        auto before = filesIn(data.path());
        // The configuration text is the one file a failed run may add.
        before.insert("config/html/standard.txt");
        auto begin = std::chrono::steady_clock::now();
        try {
            IndentText("<p>text", "standard", quickSetup(data));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("The formatter " + data.file("tidy")), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // quickSetup's short limits must end even the hanging case well inside this bound.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
        // The stale err.txt written above must still be there unchanged in name, with nothing else
        // added besides the configuration.
        EXPECT_EQ(filesIn(data.path()), before);
    }
}

TEST(FormatterFailure, BatchAgainstAMissingFormatterLeavesTheFilesUntouched)
{
    FormatterDataFolder data("/nonexistent/tidy");
    TempDir work;
    writeFile(work.file("a.html"), "<p>keep me");
    EXPECT_THROW(IndentFiles({ work.file("a.html") }, "standard", setupFor(data)), Error);
    EXPECT_EQ(readFile(work.file("a.html")), "<p>keep me");
}

namespace {

// True once the process has ended (a zombie nobody reaped yet counts as ended).
bool processEnded(pid_t pid)
{
    // Polls up to 200 times with 10 ms between tries, about two seconds, before reporting the
    // process as still running.
    for (int tries = 0; tries < 200; ++tries) {
        // Signal 0 only checks that the process exists; ESRCH means it is gone.
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The state letter stands two places after the last ')', past the command name, so a name
        // holding ')' does not confuse it. In "123 (sleep) Z …" that letter is Z.
        size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z')
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

}  // namespace

TEST(FormatterFailure, WhatTheFormatterStartedStopsWithIt)
{
    // Each fake formatter leaves a child behind (its process id in child.pid); an error file is
    // written where the run succeeds.
    TempDir fakes;
    const std::string pidFile = fakes.file("child.pid");
    // The background sleep records its id in child.pid; after each run the test expects that
    // process to have ended.
    const std::string child = "sleep 600 & echo $! > '" + pidFile + "'\n";
    // Finds the path after -f and creates an empty file there, so the run sees its error file.
    const std::string errorFile = "while [ $# -gt 0 ]; do [ \"$1\" = -f ] && err=$2; shift; done\n: > \"$err\"\n";
    struct Case {
        const char* name;
        std::string body;
        const char* message;  // nullptr: the run succeeds
    } cases[] = {
        { "forks-and-hangs", child + "exec sleep 600", "did not finish within" },
        { "forks-and-floods", child + "exec yes", "did not finish within" },
        { "forks-and-crashes", child + "kill -SEGV $$", "without writing its error file" },
        { "forks-and-ends", errorFile + child + "exit 0", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so the checks below cannot pass on the previous case's file.
        std::filesystem::remove(pidFile);
        writeScript(fakes.file(c.name), c.body);
        FormatterDataFolder data(fakes.file(c.name));
        try {
            IndentText("<p>text", "standard", quickSetup(data));
            EXPECT_EQ(c.message, nullptr) << "no error";
        } catch (const Error& e) {
            ASSERT_NE(c.message, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The script must have run far enough to write the id, or the process check would prove
        // nothing.
        ASSERT_TRUE(fs::exists(pidFile));
        EXPECT_TRUE(processEnded(static_cast<pid_t>(std::stol(readFile(pidFile)))));
    }
}

// The rows trace the rule: up to kLimitInputBytes the base 150 holds, and 0 bytes does not go
// below it. One byte more gives 151 because it rounds up; twice the size gives 300, and ten times
// gives 1500.
TEST(FormatterLimits, LargeInputsGetProportionallyMorePasses)
{
    RunLimits base;
    base.maxPasses = 150;
    struct Row {
        std::uintmax_t bytes;
        int passes;
    } rows[] = { { 0, 150 }, { kLimitInputBytes, 150 }, { kLimitInputBytes + 1, 151 }, { 2 * kLimitInputBytes, 300 },
        { 10 * kLimitInputBytes, 1500 } };
    for (const Row& r : rows)
        EXPECT_EQ(LimitsForInput(base, r.bytes).maxPasses, r.passes) << r.bytes;
}
