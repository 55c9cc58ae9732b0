#include "convert/ConvertToHtml.h"
#include "export/EditorSetup.h"
#include "export/dcMemo.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// A data folder of the test's own: the formatter link and the Convert To HTML configuration.
struct ConvertData {
    TempDir dir;
    std::string path = dir.path().string() + "/";
    FormatterSetup setup;
    explicit ConvertData(const std::string& formatter = {})
    {
        fs::create_symlink(
            formatter.empty() ? fs::read_symlink(dataDir() + "tidy") : fs::path(formatter), path + "tidy");
        fs::copy_file(dataDir() + "tdy_config.txt", path + "tdy_config.txt");
        setup.dataFolder = path;
    }
};

std::string schemeFile()
{
    std::string installed = dataDir() + "html.sch";
    return fs::exists(installed) ? installed : fixturesDir() + "/export/int-keyword.sch";
}

std::vector<std::string> visibleLines(const std::string& page)
{
    RunOutput out = runProgram("python3", { sourceDir() + "/tests/convert/visible_text.py", page });
    EXPECT_EQ(out.status, 0) << out.err;
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = out.out.find('\n', pos)) != std::string::npos; pos = end + 1)
        lines.push_back(out.out.substr(pos, end - pos));
    lines.push_back(out.out.substr(pos));
    return lines;
}

std::vector<std::string> sourceLines(const std::string& source)
{
    TDCMemo memo;
    memo.LoadFromFile(source);
    std::vector<std::string> lines;
    for (int i = 0; i < memo.LineCount(); ++i)
        lines.push_back(memo.DisplayLine(i));
    return lines;
}

// The names in a data folder.
std::set<std::string> dataFolderEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// The larger corpus pages are the same document at greater length and take the formatter
// seconds to tens of seconds (bench/bench_formatter.cpp); the small one keeps the suite quick.
TEST(ConvertToHtml, CorpusPagesBecomeCleanPagesShowingTheSourceText)
{
    ConvertData data;
    HtmlPageConverter converter(schemeFile(), data.setup);
    TempDir out;
    for (const char* name : { "small.html" }) {
        SCOPED_TRACE(name);
        const std::string source = corpusDir() + "/whatwg-html/" + name;
        const std::string target = out.file(std::string(name) + ".out.html");
        ASSERT_TRUE(converter.Convert(source, target));

        RunOutput check = runProgram(data.path + "tidy", { "-q", "-e", target });
        EXPECT_EQ(check.status, 0) << check.err;  // no errors and no warnings either
        EXPECT_EQ(check.err, "");
        const std::string page = readFile(target);
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(page.find("<meta name=\"generator\""), std::string::npos);
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_EQ(visibleLines(target), sourceLines(source));
    }
    EXPECT_FALSE(fs::exists(data.path + "err.txt"));
}

TEST(ConvertToHtml, EditorTextLeavesNothingInTheDataFolder)
{
    ConvertData data;
    TSyntaxParser parser;
    SetupSyntaxParser(parser, schemeFile());
    TDCMemo memo;
    memo.SetSyntaxParser(&parser);
    EXPECT_FALSE(ConvertMemoToHtml(memo, data.setup));

    // The page an earlier version left behind goes too.
    writeFile(ConvertedPageFile(data.path), std::string(100000, 'x'));
    const auto before = dataFolderEntries(data.path);
    memo.SetText("int x;\n\tcafé <b>&amp;</b>");
    auto page = ConvertMemoToHtml(memo, data.setup);
    memo.SetSyntaxParser(nullptr);
    ASSERT_TRUE(page);
    EXPECT_FALSE(fs::exists(ConvertedPageFile(data.path)));
    auto after = dataFolderEntries(data.path);
    after.insert("tdy.html");
    EXPECT_EQ(after, before);                          // no page, no run folder, no error file
    EXPECT_NE(page->find("café"), std::string::npos);  // UTF-8 kept, not turned into entities
    // ... and declared, so that browsers read it as UTF-8.
    EXPECT_NE(page->find("<meta charset=\"utf-8\">"), std::string::npos) << *page;
    TempDir out;
    writeFile(out.file("page.html"), *page);
    EXPECT_EQ(
        visibleLines(out.file("page.html")), (std::vector<std::string> { "int x;", "        café <b>&amp;</b>" }));
}

TEST(ConvertToHtml, FailingFormatterIsAnErrorNamingItAndLeavesTheTargetAsItWas)
{
    using namespace std::chrono_literals;
    TempDir fakes;
    writeFile(fakes.file("hangs"), "#!/bin/sh\nexec sleep 600\n");
    fs::permissions(fakes.file("hangs"), fs::perms::owner_all);
    for (const std::string& formatter : { fakes.file("absent"), fakes.file("hangs") }) {
        SCOPED_TRACE(formatter);
        ConvertData data(formatter);
        data.setup.limits.passWait = 5ms;
        data.setup.limits.progressSleep = 1ms;
        HtmlPageConverter converter(schemeFile(), data.setup);
        TempDir out;
        writeFile(out.file("a.php"), "<p>x</p>");
        writeFile(out.file("a.html"), "earlier page");
        auto begin = std::chrono::steady_clock::now();
        try {
            converter.Convert(out.file("a.php"), out.file("a.html"));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("The formatter " + data.path + "tidy"), std::string::npos) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
        EXPECT_EQ(readFile(out.file("a.php")), "<p>x</p>");
        EXPECT_EQ(readFile(out.file("a.html")), "earlier page");
        EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), {}), 2);  // no scratch page left
    }
}

TEST(ConvertToHtml, APageWithErrorsIsShownWithTheFirstErrorLines)
{
    // A formatter that finds errors: it writes its messages, leaves the page and exits with 2.
    TempDir fakes;
    writeFile(fakes.file("errors"),
        "#!/bin/sh\nwhile [ \"$1\" != -f ]; do shift; done\n"
        "printf 'line 1 column 1 - Warning: w\\nline 2 column 1 - Error: <blink> is not recognized!\\n' > \"$2\"\n"
        "exit 2\n");
    fs::permissions(fakes.file("errors"), fs::perms::owner_all);
    ConvertData data(fakes.file("errors"));
    TDCMemo memo;
    memo.FileName = "/home/user/site/page.html";
    memo.SetText("<blink>x</blink>");
    std::string errors;
    auto page = ConvertMemoToHtml(memo, data.setup, &errors);
    ASSERT_TRUE(page);
    EXPECT_NE(page->find("<Title>/home/user/site/page.html</Title>"), std::string::npos)
        << *page;  // titled after the source
    EXPECT_EQ(errors, "line 2 column 1 - Error: <blink> is not recognized!");
    EXPECT_FALSE(fs::exists(ConvertedPageFile(data.path)));
    EXPECT_THROW(ConvertMemoToHtml(memo, data.setup), Error);  // a caller that cannot show errors
}
