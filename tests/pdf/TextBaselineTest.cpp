// Runs of one line share their baseline whatever their weight, and underlines follow the size
// of their own text.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <gtest/gtest.h>

#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// The y operands of the file's "x y Td" and of the underlines' "w" (line widths), in order.
std::vector<double> numbersBefore(const std::string& content, const std::string& op)
{
    std::vector<double> found;
    const std::regex re("(-?[0-9.]+) " + op + "\\b");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(std::stod((*it)[1]));
    return found;
}

}  // namespace

TEST(PdfTextBaseline, BoldAndRegularRunsOfALineShareTheirBaseline)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    for (int points = 7; points <= 16; ++points) {
        SCOPED_TRACE(points);
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        engine->BeginDoc();
        Font regular = CourierFont(points), bold = CourierFont(points);
        bold.weight = FW_BOLD;
        auto a = TextItem(u"int", 25, 40, regular), b = TextItem(u"main", 60, 40, bold);
        a->FromMetafile = b->FromMetafile = true;
        engine->CurrentItems().push_back(a);
        engine->CurrentItems().push_back(b);
        engine->EndDoc();
        const std::string content = QpdfUncompressed(dir.file("doc.pdf")).out;
        std::vector<double> ys;
        const std::regex td("(-?[0-9.]+) (-?[0-9.]+) Td");
        for (auto it = std::sregex_iterator(content.begin(), content.end(), td); it != std::sregex_iterator(); ++it)
            ys.push_back(std::stod((*it)[2]));
        ASSERT_EQ(ys.size(), 2u) << content;
        EXPECT_DOUBLE_EQ(ys[0], ys[1]);
    }
}

TEST(PdfTextBaseline, UnderlinesFollowTheSizeOfTheirText)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    Font small = CourierFont(8), large = CourierFont(32);
    small.underline = large.underline = true;
    engine->CurrentItems().push_back(TextItem(u"small", 25, 40, small));
    engine->CurrentItems().push_back(TextItem(u"large", 25, 140, large));
    engine->EndDoc();
    const std::vector<double> widths = numbersBefore(QpdfUncompressed(dir.file("doc.pdf")).out, "w");
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[0], 0);
    EXPECT_NEAR(widths[1], 4 * widths[0], 1e-3);  // the same face, four times the size
}
