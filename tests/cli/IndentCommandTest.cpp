// lumatype-cli indent and convert --to html, run against a data folder of the test's own.
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

struct CliData {
    TempDir dir;
    std::string path = dir.path().string();
    CliData()
    {
        fs::create_symlink(fs::read_symlink(dataDir() + "tidy"), path + "/tidy");
        fs::copy(dataDir() + "config", path + "/config", fs::copy_options::recursive);
        fs::copy_file(dataDir() + "tdy_config.txt", path + "/tdy_config.txt");
    }
    RunOutput run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), { "--data", path });
        return runProgram(cliPath(), args);
    }
};

}  // namespace

TEST(CliIndent, RewritesTheFilesWithTheChosenOrDefaultConfiguration)
{
    CliData data;
    TempDir work;
    struct Row {
        std::vector<std::string> options;
        const char* defaultConfig;  // Options.ini "Default Config", or none
        const char* needle;         // in the rewritten file
    } rows[] = {
        { { "--config", "xhtml" }, nullptr, "xmlns=\"http://www.w3.org/1999/xhtml\"" },
        { {}, "xhtml", "xmlns=\"http://www.w3.org/1999/xhtml\"" },
        { {}, nullptr, "<p>one</p>" },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.needle);
        fs::remove(data.path + "/Options.ini");
        if (r.defaultConfig)
            writeFile(data.path + "/Options.ini", std::string("[General]\nDefault Config=") + r.defaultConfig + "\n");
        writeFile(work.file("a.html"), "<p>one<p>two");
        writeFile(work.file("b.htm"), "<p>one");
        std::vector<std::string> args { "indent" };
        args.insert(args.end(), r.options.begin(), r.options.end());
        args.push_back(work.file("a.html"));
        args.push_back(work.file("b.htm"));
        RunOutput out = data.run(args);
        EXPECT_EQ(out.status, 0) << out.err;
        EXPECT_NE(readFile(work.file("a.html")).find(r.needle), std::string::npos);
        EXPECT_NE(readFile(work.file("b.htm")).find("<p>one</p>"), std::string::npos);
        EXPECT_NE(readFile(work.file("a.html")).find("<p>two</p>"), std::string::npos);
    }
}

TEST(CliIndent, RefusedNamesAndFormatterErrors)
{
    CliData data;
    TempDir work;
    writeFile(work.file("a.html"), "<p>keep");
    RunOutput bad = data.run({ "indent", "--config", "../../etc/x", work.file("a.html") });
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("configuration names are file names"), std::string::npos) << bad.err;

    RunOutput missing = data.run({ "indent", work.file("absent.html"), work.file("a.html") });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("absent.html: no such file"), std::string::npos) << missing.err;
    EXPECT_NE(readFile(work.file("a.html")).find("<p>keep</p>"), std::string::npos);

    // Not text at all: left out, so the formatter cannot replace its bytes.
    const std::string binary("\x00\x01<\xff\xfe>\x00", 8);
    writeFile(work.file("data.bin"), binary);
    RunOutput refused = data.run({ "indent", work.file("data.bin") });
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("data.bin: not text (NUL bytes)"), std::string::npos) << refused.err;
    EXPECT_EQ(readFile(work.file("data.bin")), binary);
}

TEST(CliConvertHtml, WritesTidiedPagesBesideTheSources)
{
    CliData data;
    TempDir work;
    writeFile(work.file("page.php"), "<?php echo 1; ?>\n<p>text</p>\n");
    std::string scheme
        = fs::exists(dataDir() + "html.sch") ? dataDir() + "html.sch" : fixturesDir() + "/export/int-keyword.sch";
    RunOutput out = data.run({ "convert", "--to", "html", "--scheme", scheme, work.file("page.php") });
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, work.file("page.html") + "\n");
    std::string page = readFile(work.file("page.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* shown : { "&lt;?", "echo", "&nbsp;", "?&gt;", "&lt;p&gt;", "text" })
        EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
    EXPECT_NE(data.run({ "formats" }).out.find("html .html\n"), std::string::npos);
}
