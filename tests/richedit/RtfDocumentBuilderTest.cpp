// The document builder: equal character formats are stored once and every run keeps the format
// its text was given, however many formats come and go between two uses of one.
#include "platform/richedit/RtfDocumentBuilder.h"

#include <gtest/gtest.h>

namespace lumatype {
namespace {

TEST(RtfDocumentBuilder, EqualFormatsAreStoredOnceAndRunsKeepTheirs)
{
    // More formats than the builder keeps at hand, each used again after all the others.
    std::vector<CharFormat> formats;
    for (int i = 0; i < 12; ++i) {
        CharFormat f;
        f.color = RGBColor(static_cast<std::uint8_t>(20 * i), 0, 0);
        f.bold = i % 3 == 0;
        formats.push_back(f);
    }
    const std::vector<int> order = { 0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 0, 11, 5, 5, 9, 2 };

    RtfDocument doc;
    RtfDocumentBuilder builder(doc);
    for (int k : order)
        builder.append(u"\u00e9t\u00e9 ", formats[static_cast<std::size_t>(k)]);
    builder.finish(ParaFormat {}, formats[0]);

    EXPECT_EQ(doc.formats.size(), formats.size());
    std::size_t text = 0;
    for (int k : order) {
        const TextRun& run = doc.runs[doc.runAt(text)];
        EXPECT_EQ(doc.formats[run.format], formats[static_cast<std::size_t>(k)]) << "at " << text;
        text += 4;
    }
    // The same format twice in a row is one run.
    EXPECT_EQ(doc.runs.size(), order.size() - 1);
}

}  // namespace
}  // namespace lumatype
