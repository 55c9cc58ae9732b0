// Convert To RTF and the raw HTML page of one source file, through the library and lumatype-cli.
#include "convert/ExportText.h"
#include "export/WorkedExamples.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

std::string testScheme() { return fixturesDir() + "/export/int-keyword.sch"; }

bool exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

TEST(ExportText, WritesTheWorkedExamplesAndSkipsEmptySources)
{
    TempDir dir;
    std::string source = dir.file("int-x.c");
    writeFile(source, "int x;");
    TextExporter exporter(testScheme());
    ASSERT_TRUE(exporter.Export(source, dir.file("a.rtf"), TextExportFormat::Rtf));
    ASSERT_TRUE(exporter.Export(source, dir.file("a.html"), TextExportFormat::Html));
    EXPECT_EQ(readFile(dir.file("a.rtf")), kIntXRtf);
    EXPECT_EQ(readFile(dir.file("a.html")), IntXHtml(source));  // titled by the loaded file
    writeFile(dir.file("empty.c"), "");
    EXPECT_FALSE(exporter.Export(dir.file("empty.c"), dir.file("e.rtf"), TextExportFormat::Rtf));
    EXPECT_FALSE(exists(dir.file("e.rtf")));
    EXPECT_THROW(exporter.Export(dir.file("missing.c"), dir.file("m.rtf"), TextExportFormat::Rtf), Error);
    EXPECT_THROW(TextExporter(dir.file("missing.sch")), Error);
}

TEST(ExportText, CliWritesTheWorkedExamples)
{
    TempDir dir;
    std::string source = dir.file("int-x.c");
    writeFile(source, "int x;");
    // --out without an extension gets the format's.
    RunOutput rtf = runProgram(
        cliPath(), { "convert", "--to", "rtf", "--scheme", testScheme(), "--out", dir.file("out"), source });
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    EXPECT_EQ(rtf.out, dir.file("out.rtf") + "\n");
    EXPECT_EQ(readFile(dir.file("out.rtf")), kIntXRtf);
    RunOutput html = runProgram(
        cliPath(), { "convert", "--to=html-raw", "--scheme=" + testScheme(), "--out", dir.file("page.htm"), source });
    ASSERT_EQ(html.status, 0) << html.err;
    EXPECT_EQ(readFile(dir.file("page.htm")), IntXHtml(source));
}

TEST(ExportText, CliWritesBesideTheSourcesAndReportsErrors)
{
    TempDir dir;
    writeFile(dir.file("a.C"), "int a;\n");
    writeFile(dir.file("empty.c"), "");
    writeFile(dir.file("b.html"), "<p>b</p>\n");
    RunOutput out = runProgram(cliPath(),
        { "convert", "--to", "rtf", "--scheme", testScheme(), dir.file("a.C"), dir.file("empty.c"),
            dir.file("missing.c"), dir.file("b.html") });
    EXPECT_EQ(out.status, 1);  // the missing source
    EXPECT_EQ(out.out, dir.file("a.rtf") + "\n" + dir.file("b.rtf") + "\n");
    EXPECT_NE(out.err.find("missing.c"), std::string::npos) << out.err;
    EXPECT_TRUE(exists(dir.file("a.rtf")));
    EXPECT_FALSE(exists(dir.file("empty.rtf")));

    // The raw page of an .html source would be the source itself.
    RunOutput same
        = runProgram(cliPath(), { "convert", "--to", "html-raw", "--scheme", testScheme(), dir.file("b.html") });
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(readFile(dir.file("b.html")), "<p>b</p>\n");

    RunOutput badScheme
        = runProgram(cliPath(), { "convert", "--to", "rtf", "--scheme", dir.file("none.sch"), dir.file("a.C") });
    EXPECT_EQ(badScheme.status, 1);
    EXPECT_NE(badScheme.err.find("none.sch"), std::string::npos) << badScheme.err;

    // Each line of `formats` starts with a format's name.
    RunOutput formats = runProgram(cliPath(), { "formats" });
    for (const char* name : { "rtf", "html-raw" })
        EXPECT_TRUE(formats.out.starts_with(std::string(name) + " ")
            || formats.out.find("\n" + std::string(name) + " ") != std::string::npos)
            << formats.out;
}
