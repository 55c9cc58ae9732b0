// Highlighting ahead of the export on a second thread: every line gets the attributes the
// model gives when it parses line by line, states carried across lines (comments and tags that
// span lines), and the export's pages are those of a model parsed first.
#include "export/HighlightedMemo.h"
#include "export/dcExport.h"
#include "export/dcHTMLExporter.h"
#include "export/dcMemo.h"
#include "export/dcParseAhead.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// A page of many lines whose comments, tags and scripts run over line ends.
std::string longPage()
{
    std::string page = "<html><body>\n";
    for (int i = 0; i < 3 * TDCParseAhead::kMinLines; ++i) {
        switch (i % 5) {
        case 0:
            page += "<!-- a comment\nover two lines -->\n";
            break;
        case 1:
            page += "<p class=\"x\"\n   id='y" + std::to_string(i) + "'>text &amp; more</p>\n";
            break;
        case 2:
            page += "<script>var s = \"<b>\";\nif (a < b) { f(); }</script>\n";
            break;
        default:
            page += "\tplain words " + std::to_string(i) + "\n";
        }
    }
    return page + "</body></html>\n";
}

struct Highlighted : HighlightedMemo {
    explicit Highlighted(const std::string& text)
        : HighlightedMemo(dataDir() + "html.sch", text)
    {
        memo.FileName = "page.html";
    }

    std::string html()
    {
        std::ostringstream out;
        TDCHTMLExporter w(out);
        ExportMemo(memo, w);
        return out.str();
    }
};

}  // namespace

TEST(ParseAhead, LinesGetTheAttributesOfParsingLineByLine)
{
    const std::string page = longPage();
    Highlighted ahead(page), alone(page);
    const int count = alone.memo.LineCount();
    ASSERT_GE(count, TDCParseAhead::kMinLines);
    TDCParseAhead parsed(ahead.memo);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(parsed.LineAttrs(i), alone.memo.LineAttrs(i)) << "line " << i;
}

TEST(ParseAhead, ExportEqualsThatOfAModelParsedFirst)
{
    const std::string page = longPage();
    Highlighted ahead(page), first(page);
    first.memo.UpdateLines(first.memo.LineCount() - 1);  // nothing left for a thread to do
    const std::string expected = first.html();
    EXPECT_EQ(ahead.html(), expected);
    // Stopped part-way (the reader gave up), the model parses the rest when asked.
    Highlighted stopped(page);
    {
        TDCParseAhead parsed(stopped.memo);
        parsed.LineAttrs(10);
    }
    EXPECT_EQ(stopped.html(), expected);
}
