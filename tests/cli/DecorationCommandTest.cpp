// convert --header, --footer and --line-numbers, judged by independent readers: pdftotext for
// PDF pages, unrtf for RTF, xmllint for the HTML page, pixels for the page images.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace lumatype::test;

namespace {

// 129 lines; line 3 is one paragraph of 120 words that wraps over many rows, line 4 is empty.
std::string fixture() { return fixturesDir() + "/decoration/long-line.html"; }
constexpr int kLines = 129;

std::vector<std::string> pagesOf(const std::string& text)
{
    std::vector<std::string> pages;
    std::string page;
    std::istringstream in(text);
    while (std::getline(in, page, '\f'))
        pages.push_back(page);
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

std::string collapsed(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

RunOutput convert(const std::vector<std::string>& options, const std::string& target)
{
    std::vector<std::string> args = { "convert" };
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), { "--out", target, fixture() });
    return runProgram(cliPath(), args);
}

}  // namespace

// Every source line is numbered once, in order, beside its own text; the rows a long line wraps
// into carry no number.
TEST(DecorationCommand, PdfNumbersEachSourceLineOnceBesideItsText)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext not installed";
    TempDir dir;
    RunOutput out = convert({ "--to", "pdf", "--line-numbers" }, dir.file("n.pdf"));
    ASSERT_EQ(out.status, 0) << out.err;
    RunOutput text = runProgram("pdftotext", { "-layout", dir.file("n.pdf"), "-" });
    ASSERT_EQ(text.status, 0);
    const std::vector<std::string> pages = pagesOf(text.out);
    ASSERT_GE(pages.size(), 2u);

    const std::regex numbered("^\\s*(\\d+)(\\s+(.*))?$");
    int expected = 1, wrappedRows = 0;
    for (const std::string& page : pages) {
        std::istringstream rows(page);
        std::string row;
        while (std::getline(rows, row)) {
            if (row.find_first_not_of(' ') == std::string::npos)
                continue;
            std::smatch m;
            if (!std::regex_match(row, m, numbered)) {
                // A wrapped row: only line 3 wraps, and its rows are its words.
                EXPECT_EQ(expected, 4) << row;
                EXPECT_NE(row.find("word"), std::string::npos) << row;
                ++wrappedRows;
                continue;
            }
            ASSERT_EQ(std::stoi(m[1]), expected) << row;
            const std::string rest = m[3];
            if (expected >= 6) {
                EXPECT_EQ(rest, "<p>line " + std::to_string(expected) + "</p>") << row;
            } else if (expected == 3) {
                EXPECT_EQ(rest.rfind("<p>word0 word1", 0), 0u) << row;
            } else if (expected == 4) {
                EXPECT_EQ(rest, "") << row;
            }
            ++expected;
        }
    }
    EXPECT_EQ(expected - 1, kLines);
    EXPECT_GE(wrappedRows, 5);
}

TEST(DecorationCommand, RtfReadBackShowsTheNumbers)
{
    if (!haveProgram("unrtf"))
        GTEST_SKIP() << "unrtf not installed";
    TempDir dir;
    RunOutput out = convert({ "--to", "rtf", "--line-numbers" }, dir.file("n.rtf"));
    ASSERT_EQ(out.status, 0) << out.err;
    RunOutput text = runProgram("unrtf", { "--text", dir.file("n.rtf") });
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string flat = collapsed(text.out);
    EXPECT_NE(flat.find(" 1 <html> 2 <body> 3 <p>word0 word1"), std::string::npos) << flat.substr(0, 400);
    EXPECT_NE(flat.find("word119</p> 4 5 <div>end</div> 6 <p>line 6</p>"), std::string::npos);
    EXPECT_NE(flat.find(" 129 <p>line 129</p>"), std::string::npos);
}

// The page gets a number span per line and parses as the page without numbers does.
TEST(DecorationCommand, HtmlPageHasANumberSpanPerLine)
{
    if (!haveProgram("xmllint"))
        GTEST_SKIP() << "xmllint not installed";
    TempDir dir;
    ASSERT_EQ(convert({ "--to", "html-raw", "--line-numbers" }, dir.file("n.html")).status, 0);
    ASSERT_EQ(convert({ "--to", "html-raw" }, dir.file("p.html")).status, 0);
    RunOutput numbered = runProgram("xmllint", { "--html", "--noout", dir.file("n.html") });
    RunOutput plain = runProgram("xmllint", { "--html", "--noout", dir.file("p.html") });
    EXPECT_EQ(numbered.status, plain.status);
    EXPECT_EQ(std::regex_replace(numbered.err, std::regex("n\\.html"), "p.html"), plain.err);
    RunOutput count
        = runProgram("xmllint", { "--html", "--xpath", "count(//span[@class='lineno'])", dir.file("n.html") });
    EXPECT_EQ(count.out, std::to_string(kLines) + "\n");
    RunOutput third
        = runProgram("xmllint", { "--html", "--xpath", "string((//span[@class='lineno'])[3])", dir.file("n.html") });
    EXPECT_EQ(third.out, "\u00A0\u00A03\u00A0\n");
}
