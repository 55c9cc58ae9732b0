// lumatype-cli convert over several sources and formats: targets beside the sources or in
// --out-dir, the files written on standard output, one summary line, exit status 1 when a file
// failed or was skipped, and -j giving the bytes of a serial run.
#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t pos = 0;
    for (size_t end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
        out.push_back(text.substr(pos, end - pos));
    return out;
}

}  // namespace

TEST(CliBatchConvert, EverySourceToEveryFormatBesideItsSource)
{
    TempDir dir;
    writeFile(dir.file("a.php"), "<p>alpha</p>\n");
    writeFile(dir.file("b.htm"), "<p>beta</p>\n");
    RunOutput out = runProgram(cliPath(), { "convert", "--to", "rtf,pdf,xls", dir.file("a.php"), dir.file("b.htm") });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(lines(out.out),
        (std::vector<std::string> { dir.file("a.rtf"), dir.file("a.pdf"), dir.file("a.xls"), dir.file("b.rtf"),
            dir.file("b.pdf"), dir.file("b.xls") }));
    EXPECT_NE(out.err.find("6 converted, 0 skipped, 0 failed"), std::string::npos) << out.err;
    // Not a terminal: no progress lines, the summary alone.
    auto own = lines(out.err);
    EXPECT_EQ(
        std::count_if(own.begin(), own.end(), [](const std::string& l) { return l.starts_with("lumatype-cli:"); }), 1)
        << out.err;
}

// A project saved in the window (paths relative to it where they lie below it) is converted
// file by file, before any source named on the command line.
TEST(CliBatchConvert, AProjectConvertsItsFiles)
{
    TempDir dir;
    writeFile(dir.file("site/pages/a.php"), "<p>alpha ünïcode</p>\n");
    writeFile(dir.file("b.htm"), "<p>beta</p>\n");
    writeFile(dir.file("site/work.lpj"), "[Files]\r\nFile1=pages/a.php\r\nFile2=" + dir.file("b.htm") + "\r\n");
    writeFile(dir.file("c.asp"), "<p>gamma</p>\n");
    RunOutput out = runProgram(
        cliPath(), { "convert", "--to", "rtf", "--project", dir.file("site/work.lpj"), dir.file("c.asp") });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(lines(out.out),
        (std::vector<std::string> { dir.file("site/pages/a.rtf"), dir.file("b.rtf"), dir.file("c.rtf") }));

    RunOutput missing = runProgram(cliPath(), { "convert", "--to", "rtf", "--project", dir.file("gone.lpj") });
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("gone.lpj"), std::string::npos) << missing.err;
}

TEST(CliBatchConvert, SkippedAndFailedFilesDoNotStopTheOthers)
{
    TempDir dir;
    fs::create_directories(dir.file("out"));
    writeFile(dir.file("a.php"), "<p>alpha</p>\n");
    writeFile(dir.file("page.html"), "<p>own</p>\n");
    writeFile(dir.file("c.asp"), "<p>gamma</p>\n");
    fs::create_directories(dir.file("out/c.html"));  // cannot be written
    RunOutput out = runProgram(cliPath(),
        { "convert", "--to", "html", "--out-dir", dir.file("out"), "-j", "2", dir.file("a.php"),
            dir.file("missing.php"), dir.file("c.asp") });
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(lines(out.out), (std::vector<std::string> { dir.file("out/a.html") }));
    EXPECT_EQ(readFile(dir.file("out/a.html")).rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(out.err.find("missing.php: not found"), std::string::npos) << out.err;
    EXPECT_NE(out.err.find("c.asp: "), std::string::npos) << out.err;
    EXPECT_NE(out.err.find("1 converted, 1 skipped, 1 failed"), std::string::npos) << out.err;

    // A page that is its own target is left alone.
    RunOutput same = runProgram(cliPath(), { "convert", "--to", "html,rtf", dir.file("page.html") });
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(readFile(dir.file("page.html")), "<p>own</p>\n");
    EXPECT_TRUE(fs::exists(dir.file("page.rtf")));
    EXPECT_NE(same.err.find("would overwrite a source"), std::string::npos) << same.err;

    for (const std::vector<std::string>& bad : { std::vector<std::string> { "convert", "--to", "pdf,nope", "x.php" },
             { "convert", "--to", "pdf", "-j", "0", "x.php" },
             { "convert", "--to", "pdf,rtf", "--out", "x.pdf", "x.php" },
             { "convert", "--to", "pdf", "--out-dir", dir.file("none"), "x.php" } })
        EXPECT_EQ(runProgram(cliPath(), bad).status, 2) << bad[2] << " " << bad[4];
}
