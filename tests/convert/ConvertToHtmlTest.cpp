#include "convert/ConvertToHtml.h"
#include "export/EditorSetup.h"
#include "export/dcMemo.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// A data folder of the test's own: the formatter link and the Convert To HTML configuration.
struct ConvertData {
    TempDir dir;
    std::string path = dir.path().string() + "/";
    FormatterSetup setup;
    ConvertData()
    {
        fs::create_symlink(fs::read_symlink(dataDir() + "tidy"), path + "tidy");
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
    RunOutput out = runProgram("python3", {sourceDir() + "/tests/convert/visible_text.py", page});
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

} // namespace

// The whole corpus page (2 MB) takes the formatter several seconds; the two smaller pages keep
// the suite quick and cover the same markup.
TEST(ConvertToHtml, CorpusPagesBecomeCleanPagesShowingTheSourceText)
{
    ConvertData data;
    HtmlPageConverter converter(schemeFile(), data.setup);
    TempDir out;
    for (const char* name : {"small.html", "medium.html"}) {
        SCOPED_TRACE(name);
        const std::string source = corpusDir() + "/whatwg-html/" + name;
        const std::string target = out.file(std::string(name) + ".out.html");
        ASSERT_TRUE(converter.Convert(source, target));

        RunOutput check = runProgram(data.path + "tidy", {"-q", "-e", target});
        EXPECT_EQ(check.status, 0) << check.err;  // no errors and no warnings either
        EXPECT_EQ(check.err, "");
        const std::string page = readFile(target);
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_EQ(page.find("<meta name=\"generator\""), std::string::npos);
        EXPECT_EQ(visibleLines(target), sourceLines(source));
    }
    EXPECT_FALSE(fs::exists(data.path + "err.txt"));
}

TEST(ConvertToHtml, EditorTextGoesThroughTheKeptPageInTheDataFolder)
{
    ConvertData data;
    TSyntaxParser parser;
    SetupSyntaxParser(parser, schemeFile());
    TDCMemo memo;
    memo.SetSyntaxParser(&parser);
    EXPECT_FALSE(ConvertMemoToHtml(memo, data.setup));
    EXPECT_FALSE(fs::exists(ConvertedPageFile(data.path)));

    memo.SetText("int x;\n\tcafé <b>&amp;</b>");
    auto page = ConvertMemoToHtml(memo, data.setup);
    memo.SetSyntaxParser(nullptr);
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, readFile(ConvertedPageFile(data.path)));  // tdy.html stays
    EXPECT_FALSE(fs::exists(data.path + "err.txt"));
    EXPECT_NE(page->find("café"), std::string::npos);         // UTF-8 kept, not turned into entities
    EXPECT_EQ(visibleLines(ConvertedPageFile(data.path)),
              (std::vector<std::string> {"int x;", "        café <b>&amp;</b>"}));
}

TEST(ConvertToHtml, MissingFormatterIsAnErrorNamingIt)
{
    ConvertData data;
    fs::remove(data.path + "tidy");
    HtmlPageConverter converter(schemeFile(), data.setup);
    TempDir out;
    writeFile(out.file("a.php"), "<p>x</p>");
    try {
        converter.Convert(out.file("a.php"), out.file("a.html"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(data.path + "tidy"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(out.file("a.php")), "<p>x</p>");
}
