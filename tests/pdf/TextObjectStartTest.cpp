// The start of every text object (its colour, font, size and character spacing) is its own
// item's, however the runs before it took turns between colours, weights and sizes.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Each text object's start ("BT" to "Tw") by the text it shows: the first string after the
// start that is shown with Tj. (Searched by hand: a regular expression over a whole file
// recurses once per byte and overflows the stack of an instrumented build.)
std::map<std::string, std::string> StartsByText(const std::string& content)
{
    std::map<std::string, std::string> starts;
    for (std::size_t at = content.find("q BT\r\n"); at != std::string::npos; at = content.find("q BT\r\n", at + 1)) {
        const std::size_t start = at + 2, tw = content.find("Tw\r\n", start);
        if (tw == std::string::npos)
            break;
        for (std::size_t open = content.find('(', tw); open != std::string::npos; open = content.find('(', open + 1)) {
            const std::size_t close = content.find(')', open);
            if (close == std::string::npos)
                break;
            const std::size_t tj = content[close + 1] == ' ' ? close + 2 : close + 1;
            if (content.compare(tj, 2, "Tj") == 0) {
                starts.emplace(content.substr(open + 1, close - open - 1), content.substr(start, tw + 2 - start));
                break;
            }
        }
    }
    return starts;
}

// The starts of the items written into one document, in order.
std::map<std::string, std::string> WrittenStarts(const std::vector<std::shared_ptr<TgtTextItem>>& items,
    const std::u16string& readable = {})
{
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->Compression.Enabled = false;  // the content as written, byte for byte
    engine->BeginDoc();
    for (const auto& item : items)
        engine->CurrentItems().push_back(item);
    if (!readable.empty())
        engine->CurrentItems().push_back(TextItem(readable, 10, 700));
    engine->EndDoc();
    const std::string file = dir.file("doc.pdf");
    if (!readable.empty())
        ExpectReadable(file, "Größe — размер");
    return StartsByText(readFile(file));
}

}  // namespace

TEST(PdfTextObjectStart, EveryRunStartsWithItsOwnColourFontSizeAndSpacing)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    // Forty looks (ten colours, two weights, two sizes), taken in turns that come back to each
    // look after others, more looks than the writer keeps starts for.
    std::vector<std::shared_ptr<TgtTextItem>> items;
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 40; ++k) {
            const int look = (k * 7 + round * 3) % 40;
            Font font = CourierFont(look % 2 ? 9 : 13);
            font.weight = look / 2 % 2 ? FW_BOLD : FW_NORMAL;
            font.color = RGBColor(static_cast<std::uint8_t>(25 * (look / 4)), 0, 51);
            const std::string name = "r" + std::to_string(round) + "k" + std::to_string(k);
            auto item = TextItem(std::u16string(name.begin(), name.end()), 20 + 3 * k, 30 + 12 * k, font);
            // A measured cell wider than the characters: a character spacing of its own per size.
            item->MeasuredExtent = Size { 40 + look % 3, 16 };
            items.push_back(item);
        }
    const auto together = WrittenStarts(items, u"Größe — размер");
    ASSERT_EQ(together.size(), items.size());  // the line in other scripts is shown as glyphs
    // Each font of the document is one weight's, and the two weights have two fonts.
    static const std::regex fontName("/(F[0-9]+) ");
    std::map<std::string, int> fontWeights;
    for (const auto& item : items) {
        const std::string text(item->Lines.front().begin(), item->Lines.front().end());
        std::smatch name;
        ASSERT_TRUE(together.contains(text));
        ASSERT_TRUE(std::regex_search(together.at(text), name, fontName)) << together.at(text);
        EXPECT_EQ(fontWeights.try_emplace(name[1], item->Font.weight).first->second, item->Font.weight) << text;
    }
    EXPECT_EQ(fontWeights.size(), 2u);
    for (const auto& item : items) {
        const std::string text(item->Lines.front().begin(), item->Lines.front().end());
        SCOPED_TRACE(text);
        // The same item alone in a document: its start written afresh.
        const auto alone = WrittenStarts({ item });
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_TRUE(together.contains(text));
        // Font names follow the order fonts are first used: the rest of the start is compared.
        EXPECT_EQ(std::regex_replace(together.at(text), fontName, "/F "),
            std::regex_replace(alone.begin()->second, fontName, "/F "));
    }
}
