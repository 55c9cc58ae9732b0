// convert --header, --footer and --line-numbers, judged by independent readers: pdftotext for
// PDF pages, unrtf for RTF, xmllint for the HTML page, pixels for the page images.
#include "support/TestPaths.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace lumatype::test;

namespace {

// 129 lines; line 3 is one paragraph of 120 words that wraps over many rows, line 4 is empty.
std::string fixture() { return fixturesDir() + "/decoration/long-line.html"; }
constexpr int kLines = 129;
const char* kHeader = "<%FileName%>||right \\| side";
const char* kFooter = "|Page <%Pg#%> of <%PgCnt%>|";

using Rect4 = std::array<int, 4>;

// Debian's interpreter, where python3-pil installs PIL.
std::string python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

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

// The first source line number on each page of a numbered PDF.
std::vector<int> firstNumbers(const std::vector<std::string>& pages)
{
    std::vector<int> firsts;
    const std::regex numbered("\\n?\\s*(\\d+) <");
    for (const std::string& page : pages) {
        std::smatch m;
        firsts.push_back(std::regex_search(page, m, numbered) ? std::stoi(m[1]) : -1);
    }
    return firsts;
}

// Ink (pixels darker than light grey) in each box of an image, by tests/cli/band_ink.py.
std::vector<int> inkIn(const std::string& image, const std::vector<Rect4>& boxes)
{
    std::vector<std::string> args = { sourceDir() + "/tests/cli/band_ink.py", image };
    for (const Rect4& b : boxes)
        for (int v : b)
            args.push_back(std::to_string(v));
    RunOutput r = runProgram(python(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<int> counts;
    std::istringstream in(r.out);
    for (int n; in >> n;)
        counts.push_back(n);
    return counts;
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

// Every page gets the header and "Page n of N"; the bands sit in the margins, so each page holds
// the same lines as without them.
TEST(DecorationCommand, PdfPagesCarryHeaderAndFooterWithoutLosingRoom)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext not installed";
    TempDir dir;
    RunOutput out
        = convert({ "--to", "pdf", "--header", kHeader, "--footer", kFooter, "--line-numbers" }, dir.file("hf.pdf"));
    ASSERT_EQ(out.status, 0) << out.err;
    ASSERT_EQ(convert({ "--to", "pdf", "--line-numbers" }, dir.file("n.pdf")).status, 0);
    const auto decorated = pagesOf(runProgram("pdftotext", { "-layout", dir.file("hf.pdf"), "-" }).out);
    const auto plain = pagesOf(runProgram("pdftotext", { "-layout", dir.file("n.pdf"), "-" }).out);
    ASSERT_GE(decorated.size(), 2u);
    const std::string count = std::to_string(decorated.size());
    for (size_t i = 0; i < decorated.size(); ++i) {
        const std::string& page = decorated[i];
        // The header's left and right parts share the page's first line; the footer is its last.
        const std::string first = page.substr(0, page.find('\n'));
        EXPECT_EQ(collapsed(first), "long-line.html right | side") << page;
        const std::string body = page.substr(0, page.find_last_not_of(" \n") + 1);
        EXPECT_EQ(collapsed(body.substr(body.rfind('\n') + 1)), " Page " + std::to_string(i + 1) + " of " + count)
            << page;
    }
    EXPECT_EQ(firstNumbers(decorated), firstNumbers(plain));
    // A header without a footer: only the header line is added.
    ASSERT_EQ(convert({ "--to", "pdf", "--header", "|<%PgCnt%> pages|" }, dir.file("h.pdf")).status, 0);
    const auto headed = pagesOf(runProgram("pdftotext", { "-layout", dir.file("h.pdf"), "-" }).out);
    ASSERT_EQ(headed.size(), decorated.size());
    EXPECT_EQ(collapsed(headed[1].substr(0, headed[1].find('\n'))), " " + count + " pages");
    EXPECT_EQ(headed[1].find("Page "), std::string::npos);
}

// The page images and SVG pages carry the header, footer and numbers where the PDF page has them
// (the PDF page rendered at the images' 96 pixels per inch), and nothing in the margins without them.
TEST(DecorationCommand, PngAndSvgPagesMatchThePdfPagesInTheMargins)
{
    if (!haveProgram("pdftoppm") || runProgram(python(), { "-c", "import PIL" }).status != 0)
        GTEST_SKIP() << "pdftoppm or PIL not installed";
    TempDir dir;
    const std::vector<std::string> options = { "--header", kHeader, "--footer", kFooter, "--line-numbers" };
    auto with = [&](const char* to, const std::string& target) {
        std::vector<std::string> args = { "--to", to };
        args.insert(args.end(), options.begin(), options.end());
        return convert(args, target);
    };
    ASSERT_EQ(with("pdf", dir.file("hf.pdf")).status, 0);
    ASSERT_EQ(with("png", dir.file("hf.png")).status, 0);
    ASSERT_EQ(convert({ "--to", "png" }, dir.file("plain.png")).status, 0);
    ASSERT_TRUE(std::filesystem::exists(dir.file("hf2.png")));
    RunOutput render = runProgram(
        "pdftoppm", { "-f", "2", "-l", "2", "-r", "96", "-png", "-singlefile", dir.file("hf.pdf"), dir.file("pdf2") });
    ASSERT_EQ(render.status, 0) << render.err;

    // The text area is the default page's, A4 less 10 mm margins: 38..756 × 38..1085 pixels; the
    // header line above it, the footer below.
    const std::vector<Rect4> boxes = {
        { 38, 0, 200, 32 },        // 0 header, left part: the file name
        { 200, 0, 600, 32 },       // 1 header, centre: empty
        { 600, 0, 757, 32 },       // 2 header, right part
        { 38, 32, 757, 38 },       // 3 the header's rule
        { 38, 1091, 300, 1123 },   // 4 footer, left: empty
        { 300, 1091, 500, 1123 },  // 5 footer, centre: "Page 2 of 3"
        { 38, 1085, 757, 1091 },   // 6 the footer's rule
        { 38, 39, 65, 1085 },      // 7 the numbers' column
        { 0, 1110, 794, 1123 },    // 8 below the footer: empty
    };
    const std::vector<int> png = inkIn(dir.file("hf2.png"), boxes);
    const std::vector<int> pdf = inkIn(dir.file("pdf2.png"), boxes);
    ASSERT_EQ(png.size(), boxes.size());
    ASSERT_EQ(pdf.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const bool inked = i != 1 && i != 4 && i != 8;
        EXPECT_EQ(png[i] > 0, inked) << "box " << i << ": " << png[i];
        EXPECT_EQ(pdf[i] > 0, inked) << "box " << i << ": " << pdf[i];
        // Drawn alike: the amounts of ink agree within a factor of two (anti-aliasing differs).
        if (inked) {
            EXPECT_LE(png[i], 2 * pdf[i] + 20) << "box " << i;
            EXPECT_LE(pdf[i], 2 * png[i] + 20) << "box " << i;
        }
    }
    // The SVG page, drawn by rsvg-convert, likewise.
    if (haveProgram("rsvg-convert")) {
        ASSERT_EQ(with("svg", dir.file("hf.svg")).status, 0);
        ASSERT_EQ(
            runProgram("rsvg-convert", { "-b", "white", dir.file("hf2.svg"), "-o", dir.file("svg2.png") }).status, 0);
        const std::vector<int> svg = inkIn(dir.file("svg2.png"), boxes);
        ASSERT_EQ(svg.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            const bool inked = i != 1 && i != 4 && i != 8;
            EXPECT_EQ(svg[i] > 0, inked) << "box " << i << ": " << svg[i];
            if (inked) {
                EXPECT_LE(svg[i], 2 * pdf[i] + 20) << "box " << i;
                EXPECT_LE(pdf[i], 2 * svg[i] + 20) << "box " << i;
            }
        }
    }
    const std::vector<int> plain = inkIn(dir.file("plain2.png"), { { 0, 0, 794, 38 }, { 0, 1086, 794, 1123 } });
    EXPECT_EQ(plain, (std::vector<int> { 0, 0 }));
}

// The batch road takes the same options; the spreadsheets take no decoration at all.
TEST(DecorationCommand, BatchDecoratesPagesAndLeavesSpreadsheetsAsTheyAre)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext not installed";
    TempDir dir;
    std::filesystem::create_directory(dir.file("out"));
    RunOutput batch = runProgram(cliPath(),
        { "convert", "--to", "pdf,xls", "--out-dir", dir.file("out"), "--footer", "|<%Pg#%>/<%PgCnt%>|",
            "--line-numbers", "-j", "2", fixture() });
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto pages = pagesOf(runProgram("pdftotext", { "-layout", dir.file("out/long-line.pdf"), "-" }).out);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[1].find("2/" + std::to_string(pages.size())), std::string::npos) << pages[1];
    EXPECT_EQ(firstNumbers(pages).front(), 1);
    ASSERT_EQ(convert({ "--to", "xls" }, dir.file("plain.xls")).status, 0);
    EXPECT_EQ(readFile(dir.file("out/long-line.xls")), readFile(dir.file("plain.xls")));
}
