// The rich-text control's document built straight from the highlighted text must be the one the
// control reads from the RTF the same export writes: every character, run, format, paragraph and
// font of it, so the pages laid out from it are the same.
#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "export/dcRichTextExporter.h"
#include "platform/Font.h"
#include "platform/richedit/RtfReader.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

void expectSameDocument(const RtfDocument& direct, const RtfDocument& read)
{
    ASSERT_EQ(direct.text, read.text);
    ASSERT_EQ(direct.runs.size(), read.runs.size());
    for (size_t i = 0; i < read.runs.size(); ++i) {
        EXPECT_EQ(direct.runs[i].start, read.runs[i].start) << "run " << i;
        EXPECT_EQ(direct.runs[i].format, read.runs[i].format) << "run " << i;
    }
    EXPECT_TRUE(direct.formats == read.formats);
    ASSERT_EQ(direct.paragraphs.size(), read.paragraphs.size());
    for (size_t i = 0; i < read.paragraphs.size(); ++i) {
        EXPECT_EQ(direct.paragraphs[i].start, read.paragraphs[i].start) << "paragraph " << i;
        EXPECT_EQ(direct.paragraphs[i].end, read.paragraphs[i].end) << "paragraph " << i;
        EXPECT_EQ(direct.paragraphs[i].format, read.paragraphs[i].format) << "paragraph " << i;
    }
    EXPECT_TRUE(direct.paraFormats == read.paraFormats);
    ASSERT_EQ(direct.fonts.size(), read.fonts.size());
    for (size_t i = 0; i < read.fonts.size(); ++i) {
        EXPECT_EQ(direct.fonts[i].name, read.fonts[i].name);
        EXPECT_EQ(direct.fonts[i].charset, read.fonts[i].charset);
        EXPECT_EQ(direct.fonts[i].pitchAndFamily, read.fonts[i].pitchAndFamily);
        EXPECT_EQ(direct.fonts[i].codePage, read.fonts[i].codePage);
    }
    EXPECT_TRUE(direct.objects.empty() && read.objects.empty());
    EXPECT_EQ(direct.defaultFont, read.defaultFont);
    EXPECT_EQ(direct.defaultTabWidth, read.defaultTabWidth);
    EXPECT_EQ(direct.hanCharset, read.hanCharset);
}

struct Case {
    const char* name;
    std::string scheme;  // in the data folder; "" for none (colouring off)
    std::string file;    // a source file, or
    std::string text;    // the editor's text
};

std::vector<Case> cases()
{
    const std::string scripts = fixturesDir() + "/scripts/";
    return {
        { "corpus page", "html.sch", corpusDir() + "/whatwg-html/small.html", "" },
        { "every script", "html.sch", scripts + "every-script.html", "" },
        { "Japanese page", "html.sch", scripts + "japanese-euc-jp.html", "" },
        { "Russian and Greek", "html.sch", scripts + "russian-greek.html", "" },
        // Tabs (the default tab stop), RTF specials, control characters the reader drops, a
        // character outside the BMP, malformed UTF-8, empty lines inside and at the ends.
        { "hard text", "html.sch", "",
            "\n<p class=\"a\">\tx{y}\\z</p>\x01\x0c\n\n\t<b>Привет, 日本語 😀</b>\xff\xc0\x80 end\t\n\n" },
        { "colouring off", "", "", "plain\ttext {with} \\ braces\nсрока 2\n" },
    };
}

}  // namespace

TEST(RichTextExporter, SameDocumentAsTheRtfRead)
{
    for (const Case& c : cases()) {
        for (bool numbers : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (numbers ? ", line numbers" : ""));
            TSyntaxParser parser;
            TDCMemo memo;
            if (!c.scheme.empty()) {
                SetupSyntaxParser(parser, dataDir() + c.scheme);
                memo.SetSyntaxParser(&parser);
            }
            if (!c.file.empty())
                memo.LoadFromFile(c.file);
            else
                memo.SetText(c.text);
            TDCExportOptions options;
            options.LineNumbers = numbers;

            RtfDocument read;
            ReadRtf(ExportRTFToString(memo, options), read);
            RtfDocument direct;
            EXPECT_TRUE(ExportRichText(memo, direct, options));
            expectSameDocument(direct, read);
            memo.SetSyntaxParser(nullptr);
        }
    }
}

TEST(RichTextExporter, SymbolFontLeavesItToTheRtfRoad)
{
    // The reader maps a symbol font's characters; the direct document does not claim to.
    TDCMemo memo;
    memo.SetText("abc");
    memo.Font = Font::make("Symbol", 10);
    memo.Font.charset = SYMBOL_CHARSET;
    RtfDocument direct;
    EXPECT_FALSE(ExportRichText(memo, direct, {}));
    memo.Font.charset = ANSI_CHARSET;
    EXPECT_TRUE(ExportRichText(memo, direct, {}));
}

// Paragraph spacing is set in the document's group, and line numbers add indents and a tab stop
// in the same group: the paragraphs (one per line while lines are numbered) get them as the
// reader gives them from the RTF, and the last paragraph, ended outside that group, does not.
TEST(RichTextExporter, ParagraphSpacingAsTheRtfRead)
{
    TSyntaxParser parser;
    SetupSyntaxParser(parser, dataDir() + "html.sch");
    TDCMemo memo;
    memo.SetSyntaxParser(&parser);
    memo.SetText("<p>Grüße\tund</p>\n\n<b>Ωμέγα</b>\n");
    for (bool numbers : { false, true }) {
        SCOPED_TRACE(numbers ? "line numbers" : "no line numbers");
        TDCExportOptions options;
        options.LineNumbers = numbers;
        auto space = [&](TDCRTFExporter& w) {
            w.TabColumns = memo.TabSize;
            w.SpaceBefore = 120;
            w.SpaceAfter = 60;
        };
        std::ostringstream unused;
        std::string rtf;
        TDCRTFExporter rtfWriter(unused);
        rtfWriter.WriteInto(rtf);
        space(rtfWriter);
        ExportMemo(memo, rtfWriter, options);
        RtfDocument read;
        ReadRtf(rtf, read);
        const bool spaced = std::any_of(read.paraFormats.begin(), read.paraFormats.end(),
            [](const ParaFormat& f) { return f.spaceBefore == 120 && f.spaceAfter == 60; });
        EXPECT_EQ(spaced, numbers);

        RtfDocument direct;
        TDCRichTextExporter writer(direct);
        space(writer);
        ExportMemo(memo, writer, options);
        EXPECT_TRUE(writer.Faithful());
        expectSameDocument(direct, read);
    }
    memo.SetSyntaxParser(nullptr);
}
