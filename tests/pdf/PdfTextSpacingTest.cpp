// The spacing of converted text: every character of a recorded line stands at its recorded
// advance, whatever the font size. A TJ correction is in thousandths of the font size, so an
// advance Δ pixels longer than the character's own width is written as −1000 × PTS × Δ / size.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "pdf/gtCstPDFEng_format.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// xMin of each word as pdftotext -bbox gives it, in points.
std::map<std::string, double> WordLefts(const std::string& file)
{
    std::map<std::string, double> at;
    const std::string html = RunProgramText("pdftotext", { "-bbox", file, "-" });
    static const std::regex word(R"re(<word xMin="([-\d.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        at.emplace((*it)[2], std::stod((*it)[1]));
    return at;
}

}  // namespace

TEST(PdfTextSpacing, RecordedAdvancesPlaceEveryCharacterAtEverySize)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    for (const int points : { 8, 20, 36 }) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        engine->BeginDoc();
        const lumatype::Font font = CourierFont(points);
        // "ab" at its own widths, then a blank stretched to 3 widths, then "c" at 1.5 widths.
        const std::u16string text = u"ab cd";
        const double w = FontManager::instance().measureText(u"a", font).cx;
        const std::vector<double> advances = { w, w, 3 * w, 1.5 * w, w };
        auto item = TextItem(text, 100, 100, font);
        item->FromMetafile = true;
        item->CharAdvances = advances;
        engine->CurrentItems().push_back(item);
        engine->CurrentItems().push_back(TextItem(u"Größe — размер", 100, 300, font));
        engine->EndDoc();

        const std::string file = dir.file("doc.pdf");
        ExpectReadable(file, "Größe — размер");
        // The corrections written: a group closes after each character that needs one ("ab "
        // with the blank's, then "c"), the last one with 0.
        const double size = points;
        auto number = [&](double delta) { return pdf::FormatPdfNumber(-1000 * 0.75 * delta / size); };
        const std::string plain = QpdfUncompressed(file).out;
        const std::string tj = "[(ab )" + number(2 * w) + "(c)" + number(0.5 * w) + "(d)0.0000 ]TJ";
        EXPECT_NE(plain.find(tj), std::string::npos) << tj;
        // Where poppler puts the words: "cd" starts 5 widths after "ab" (its two characters and
        // the blank of three), "ab" at the item's left (100 px = 75 pt).
        const auto words = WordLefts(file);
        ASSERT_TRUE(words.contains("ab") && words.contains("cd")) << words.size();
        EXPECT_NEAR(words.at("ab"), 75, 0.5);
        EXPECT_NEAR(words.at("cd") - words.at("ab"), 5 * w * 0.75, 0.5);
    }
}
