// The page of the paged exports: the page setup of Properties.ini gives the paper, its
// orientation and the text area (paper less margins); Options.ini's explicit PDF text area is kept
// when a user's settings hold it and refused when it leaves the page. Checked with poppler.
#include "convert/PageSetup.h"
#include "platform/IniFile.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// A data folder of the test's own with the given settings files.
struct SettingsFolder {
    TempDir dir;
    std::string path = dir.path().string() + "/data/";
    explicit SettingsFolder(const std::string& properties = {}, const std::string& options = {})
    {
        copyDataFolder(path);
        if (!properties.empty())
            writeFile(path + "Properties.ini", properties);
        if (!options.empty())
            writeFile(path + "Options.ini", options);
    }
    RunOutput convert(const std::string& formats, const std::string& source, const std::string& out)
    {
        return runProgram(cliPath(), { "--data", path, "convert", "--to", formats, "--out-dir", out, source });
    }
};

// Words of one page as pdftotext -bbox gives them (points from the top left corner).
struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

std::vector<Word> pageWords(const std::string& pdf, int page)
{
    const RunOutput out
        = runProgram("pdftotext", { "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-" });
    static const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (std::sregex_iterator it(out.out.begin(), out.out.end(), word), end; it != end; ++it)
        words.push_back(
            { std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5] });
    return words;
}

std::string pdfInfo(const std::string& pdf) { return runProgram("pdfinfo", { pdf }).out; }

// Width and height of a PNG file from its header.
std::pair<int, int> pngSize(const std::string& png)
{
    const std::string bytes = readFile(png);
    auto be32 = [&](size_t at) {
        return int(std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16
            | std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3])));
    };
    return bytes.size() > 24 ? std::make_pair(be32(16), be32(20)) : std::make_pair(0, 0);
}

// A source of numbered lines, some pages long, with a line of text outside ASCII.
std::string linesSource(const TempDir& dir)
{
    std::string text = "Überschrift – ключ 鍵\n";
    for (int i = 1; i <= 300; ++i)
        text += "line " + std::to_string(i) + "\n";
    const std::string path = dir.file("lines.txt");
    writeFile(path, text);
    return path;
}

}  // namespace

TEST(PageSetupSettings, ReadKeepsDefaultsForWhatIsMissingOrUnusable)
{
    TempDir dir;
    struct Case {
        const char* properties;
        bool present;
        double width, height, left, bottom;
        bool landscape;
    } cases[] = {
        { "", false, 0, 0, 0, 0, false },
        { "[JzOutput]\nWidth=300\n", false, 0, 0, 0, 0, false },
        { "[ComponentPrinter]\nOrientation=1\n", true, 210, 297, 10, 10, true },
        { "[ComponentPrinter]\nPaper=Letter\nPaper Width=27940\nPaper Height=21590\nMargin Left=2000\n"
          "Margin Bottom=500\n",
            true, 215.9, 279.4, 20, 5, false },
        // Margins that leave no room for text keep the default margins.
        { "[ComponentPrinter]\nMargin Left=15000\nMargin Right=15000\nMargin Bottom=900\n", true, 210, 297, 10, 10,
            false },
        { "[ComponentPrinter]\nPaper Width=junk\nMargin Left=-4\n", true, 210, 297, 10, 10, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties);
        writeFile(dir.file("Properties.ini"), c.properties);
        const auto setup = PageSetup::Read(IniFile(dir.file("Properties.ini")));
        ASSERT_EQ(setup.has_value(), c.present);
        if (!setup)
            continue;
        EXPECT_NEAR(setup->paperWidthMm, c.width, 0.001);
        EXPECT_NEAR(setup->paperHeightMm, c.height, 0.001);
        EXPECT_NEAR(setup->marginLeftMm, c.left, 0.001);
        EXPECT_NEAR(setup->marginBottomMm, c.bottom, 0.001);
        EXPECT_EQ(setup->landscape, c.landscape);
    }
}

TEST(PagedExport, TheTextAreaIsThePageSetupsPaperLessItsMargins)
{
    if (!haveProgram("pdftotext") || !haveProgram("pdfinfo"))
        GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string source = linesSource(dir);
    struct Case {
        const char* name;
        const char* properties;
        const char* pageSize;      // as pdfinfo gives it
        int pngWidth, pngHeight;   // the page image at 96 pixels per inch
        double left, top, bottom;  // the text area in points
    } cases[] = {
        // No page setup: A4 portrait, 10 mm margins.
        { "default", "", "595.276 x 841.89 pts", 794, 1123, 28.35, 28.35, 813.54 },
        { "landscape", "[ComponentPrinter]\nOrientation=1\n", "841.89 x 595.276 pts", 1123, 794, 28.35, 28.35, 566.93 },
        { "letter",
            "[ComponentPrinter]\nPaper=Letter\nPaper Width=21590\nPaper Height=27940\nMargin Left=2000\n"
            "Margin Top=3000\nMargin Right=2000\nMargin Bottom=4000\n",
            "612 x 792 pts", 816, 1056, 56.69, 85.04, 678.61 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder settings(c.properties);
        const std::string out = dir.file(c.name);
        std::filesystem::create_directories(out);
        const RunOutput run = settings.convert("pdf,png", source, out);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string pdf = out + "/lines.pdf";
        EXPECT_NE(pdfInfo(pdf).find("Page size:       " + std::string(c.pageSize)), std::string::npos) << pdfInfo(pdf);
        EXPECT_EQ(pngSize(out + "/lines1.png"), std::make_pair(c.pngWidth, c.pngHeight));

        // Page 1 starts at the top left corner of the text area and is filled to within one line
        // of the bottom margin.
        const std::vector<Word> words = pageWords(pdf, 1);
        ASSERT_GT(words.size(), 10u);
        EXPECT_EQ(words[0].text, "Überschrift");
        double left = 1e9, top = 1e9, bottom = 0, line = 0;
        for (const Word& w : words) {
            left = std::min(left, w.xMin);
            top = std::min(top, w.yMin);
            bottom = std::max(bottom, w.yMax);
            line = std::max(line, w.yMax - w.yMin);
        }
        EXPECT_NEAR(left, c.left, 1.5);
        EXPECT_GE(top, c.top - 0.5);
        EXPECT_LE(top, c.top + line);
        EXPECT_LE(bottom, c.bottom + 0.5);
        EXPECT_GT(bottom, c.bottom - 2 * line);  // the last line's box ends within one line of the edge
    }
}

TEST(PagedExport, AnExplicitPdfTextAreaIsKeptAndOneLeavingThePageIsRefused)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    const std::string source = linesSource(dir);
    // A user's settings that hold both keys keep their text area in the PDF: 25, 25 to 600 × 800
    // pixels (450 × 600 points); the page images follow the page.
    {
        SettingsFolder settings("", "[General]\nPDF Page Width=600\nPDF Page Height=800\n");
        const RunOutput run = settings.convert("pdf,png", source, dir.path().string());
        ASSERT_EQ(run.status, 0) << run.err;
        double bottom = 0;
        for (const Word& w : pageWords(dir.file("lines.pdf"), 1))
            bottom = std::max(bottom, w.yMax);
        EXPECT_LE(bottom, 600.5);
        EXPECT_GT(bottom, 580);
        EXPECT_EQ(pngSize(dir.file("lines1.png")), std::make_pair(794, 1123));
    }
    struct Case {
        const char* properties;
        const char* options;
    } refused[] = {
        { "", "[General]\nPDF Page Width=900\nPDF Page Height=800\n" },  // wider than A4
        { "[ComponentPrinter]\nOrientation=1\n",
            "[General]\nPDF Page Width=780\nPDF Page Height=800\n" },   // taller than A4 across
        { "", "[General]\nPDF Page Width=20\nPDF Page Height=800\n" },  // no room from 25, 25
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.options);
        SettingsFolder settings(c.properties, c.options);
        TempDir out;
        const RunOutput run = settings.convert("pdf", source, out.path().string());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("does not fit the page"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out.file("lines.pdf")));
    }
    // A value that is not a number leaves the text area to the page.
    SettingsFolder settings("", "[General]\nPDF Page Width=wide\nPDF Page Height=800\n");
    TempDir out;
    EXPECT_EQ(settings.convert("pdf", source, out.path().string()).status, 0);
}

TEST(PagedExport, ATabIsEightColumnsWideAsInTheEditor)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    TempDir dir;
    writeFile(dir.file("tabs.txt"), "a\tb\n1234567\tc\n12345678d\nçé\te\n");
    SettingsFolder settings;
    ASSERT_EQ(settings.convert("pdf", dir.file("tabs.txt"), dir.path().string()).status, 0);
    std::map<std::string, Word> words;
    for (const Word& w : pageWords(dir.file("tabs.pdf"), 1))
        words[w.text] = w;
    ASSERT_EQ(words.size(), 7u);
    // "d" stands in column 9, where every tab of the lines above leads.
    const Word& ruler = words["12345678d"];
    const double column = (ruler.xMax - ruler.xMin) / 9;
    for (const char* after : { "b", "c", "e" })
        EXPECT_NEAR(words[after].xMin, ruler.xMin + 8 * column, 0.6) << after;
}
