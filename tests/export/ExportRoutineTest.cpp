// The export routine on the text model, through both writers.
#include "export/HighlightedMemo.h"
#include "export/WorkedExamples.h"
#include "export/dcExport.h"
#include "export/dcHTMLExporter.h"
#include "export/dcRTFExporter.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// An editor model highlighted with the export test scheme, as the application sets it up.
struct Editor : HighlightedMemo {
    explicit Editor(std::string_view text)
        : HighlightedMemo(fixturesDir() + "/export/int-keyword.sch", text)
    {
        memo.FileName = "T";
    }

    std::string rtf() { return ExportRTFToString(memo); }
    std::string html()
    {
        std::ostringstream out;
        TDCHTMLExporter w(out);
        ExportMemo(memo, w);
        return out.str();
    }
};

// The RTF between the "plain" group's opening and the document's two closings.
std::string rtfBody(const std::string& doc)
{
    size_t at = doc.find("{\\plain \r\n");
    EXPECT_NE(at, std::string::npos) << doc;
    EXPECT_EQ(doc.substr(doc.size() - 2), "}}");
    return doc.substr(at + 10, doc.size() - at - 12);
}

int braceDepth(const std::string& rtf)
{
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return -1000;
    }
    return depth;
}

size_t count(const std::string& text, const std::string& needle)
{
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// The outer formatting of the editor font (Tahoma 8 pt, black), around the lines.
const std::string kOuterOpen = "{\\f1 {\\fs16 \r\n{\\cf0 ";
const std::string kOuterClose = "}}}";

}  // namespace

TEST(ExportRoutine, WorkedExampleRtf)
{
    Editor e("int x;");
    EXPECT_EQ(e.rtf(), kIntXRtf);
}

TEST(ExportRoutine, WorkedExampleHtml)
{
    Editor e("int x;");
    EXPECT_EQ(e.html(), IntXHtml("T"));
}

// A writer that opens and closes every group anew.
template <class Writer> struct GroupByGroup : Writer {
    using Writer::Writer;
    bool FormattingRepeats() const override { return false; }
};

// The document `Writer` makes of the memo, and the one it makes opening every group anew.
template <class Writer> std::pair<std::string, std::string> recordedAndAnew(TDCMemo& memo, bool numbers)
{
    TDCExportOptions options;
    options.LineNumbers = numbers;
    std::ostringstream recorded, anew;
    {
        Writer w(recorded);
        ExportMemo(memo, w, options);
    }
    {
        GroupByGroup<Writer> w(anew);
        ExportMemo(memo, w, options);
    }
    return { recorded.str(), anew.str() };
}

// Runs of a look seen before are written from the bytes its groups wrote the first time: the
// document is the one a writer that opens and closes every group anew makes, line numbers or not.
// The first tab comes in a run of a look seen before (the RTF writer takes its font for the tab stops).
TEST(ExportRoutine, RepeatedLooksWriteWhatTheirGroupsWrote)
{
    Editor e("int x;\nint y;\tz int\n\n\tint \xC5\xBE;\nint");
    for (const bool numbers : { false, true }) {
        const auto [html, htmlAnew] = recordedAndAnew<TDCHTMLExporter>(e.memo, numbers);
        EXPECT_EQ(html, htmlAnew);
        // One of the five ends its line before an empty one and holds its break.
        EXPECT_EQ(count(html, "<B><font color=\"#0000FF\">int</font></B>"), 4u) << html;
        const auto [rtf, rtfAnew] = recordedAndAnew<TDCRTFExporter>(e.memo, numbers);
        EXPECT_EQ(rtf, rtfAnew);
        EXPECT_EQ(count(rtf, " int}"), 4u) << rtf;
        EXPECT_NE(rtf.find("\\deftab"), std::string::npos) << rtf;
    }
}

TEST(ExportRoutine, EmptyTextGivesTheFrameOnly)
{
    Editor e("");
    EXPECT_EQ(e.rtf(),
        "{\\rtf1\\ansi {\\fonttbl\r\n{\\f0\\fcharset1 \\fnil Times New Roman;}\r\n{\\f1\\fcharset1 Tahoma;}\r\n}\r\n"
        "{\\colortbl\r\n\\red0\\green0\\blue0;\r\n}\r\n\r\n{\\plain \r\n"
            + kOuterOpen + kOuterClose + "}}");
    EXPECT_EQ(e.html(),
        "<Html><Head></Head><Title>T</Title><Body><font face=\"Times New Roman\">\r\n<Body BGCOLOR=\"#FFFFFF\">\r\n"
        "<font face=\"Tahoma\"><font SIZE=\"1\"><font "
        "color=\"#000000\"></font></font></font></Body></font></Body></Html>");
}

TEST(ExportRoutine, EmptyLinesBreakInsideTheLastRunAndBeforeTheNext)
{
    Editor e("x\n\n\ny");
    const std::string run = "{\\f2 {\\fs20 \r\n{\\cf0 ";
    EXPECT_EQ(rtfBody(e.rtf()),
        kOuterOpen + run + "x{\\line \r\n}{\\line \r\n}}}}{\\line \r\n}" + run + "y}}}" + kOuterClose);
    std::string html = e.html();
    EXPECT_EQ(count(html, "<BR>\r\n"), 3u);
    EXPECT_NE(html.find("x<BR>\r\n<BR>\r\n</font></font></font><BR>\r\n<font face=\"Courier New\">"), std::string::npos)
        << html;
}

TEST(ExportRoutine, LeadingEmptyLineBreaksBeforeTheFirstRun)
{
    Editor e("\nx");
    EXPECT_EQ(rtfBody(e.rtf()), kOuterOpen + "{\\line \r\n}{\\f2 {\\fs20 \r\n{\\cf0 x}}}" + kOuterClose);
}

TEST(ExportRoutine, TextEscapesAndBytesAboveAscii)
{
    Editor e("\t{a}\\ \xC3\xBF\xC3\xA9<&\"");
    EXPECT_EQ(rtfBody(e.rtf()),
        kOuterOpen + "{\\f2 {\\fs20 \r\n{\\cf0 \\tab \\{a\\}\\\\ \\u255\\'FF\\u233\\'E9<&\"}}}" + kOuterClose);
    // Tabs arrive expanded; UTF-8 text passes unchanged.
    EXPECT_NE(e.html().find(
                  ">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;{a}\\&nbsp;\xC3\xBF\xC3\xA9&lt;&amp;&quot;</font>"),
        std::string::npos)
        << e.html();
}

TEST(ExportRoutine, RunsOfEqualLookJoinAndBackgroundsShowOnlyInRtf)
{
    // Three runs: the keyword, the symbol, and "mark" on its own background.
    Editor e("int;mark");
    std::string body = rtfBody(e.rtf());
    EXPECT_EQ(body,
        kOuterOpen
            + "{\\f2 {\\fs20 \r\n{\\b \r\n{\\cf1 int}}}}"
              "{\\f2 {\\fs20 \r\n{\\cf0 ;}}}"
              "{\\f2 {\\fs20 \r\n{\\cf0 {\\highlight2 mark}}}}"
            + kOuterClose);
    EXPECT_NE(e.rtf().find("\\blue255;\r\n\\red255\\green255\\blue0;\r\n}"), std::string::npos) << e.rtf();
    EXPECT_EQ(e.html().find("FFFF00"), std::string::npos);  // no background in the page

    // A later run opens no colour group when its colour is the previous run's and the editor
    // font's (compared as colour values: the window text colour is not black here).
    e.memo.Font.color = clBlack;
    EXPECT_NE(rtfBody(e.rtf()).find("{\\cf0 ;}}}{\\f2 {\\fs20 \r\n{\\highlight2 mark}}}"), std::string::npos)
        << e.rtf();
}

TEST(ExportRoutine, ColouringOffWritesLinesInTheEditorFont)
{
    Editor e("int\tx\n\nb");
    e.memo.ColorSyntax = false;
    e.memo.Font.weight = FW_BOLD;
    e.memo.Font.italic = true;
    EXPECT_EQ(
        rtfBody(e.rtf()), "{\\f1 {\\fs16 \r\n{\\b \r\n{\\i \r\n{\\cf0 int\\tab x{\\line \r\n}{\\line \r\n}b}}}}}");
}

namespace {

// A writer whose second text write fails.
template <typename Writer> class Failing : public Writer {
public:
    using Writer::Writer;
    static std::unique_ptr<TDCExporter> Create(std::ostream& s) { return std::make_unique<Failing>(s); }
    void WriteText(std::string_view text) override
    {
        if (++writes_ == 2)
            throw Error("disk full");
        Writer::WriteText(text);
    }

private:
    int writes_ = 0;
};

}  // namespace

TEST(ExportRoutine, FailurePartWayStillClosesTheDocument)
{
    Editor e("int x;\nmore");
    TempDir dir;
    std::string rtfPath = dir.file("out.rtf"), htmlPath = dir.file("out.html");
    EXPECT_THROW(ExportWithWriter(e.memo, rtfPath, Failing<TDCRTFExporter>::Create), Error);
    EXPECT_THROW(ExportWithWriter(e.memo, htmlPath, Failing<TDCHTMLExporter>::Create), Error);
    std::string doc = readFile(rtfPath);
    EXPECT_EQ(braceDepth(doc), 0) << doc;
    // What was written before the failure is there; the failing run's groups are closed too.
    EXPECT_EQ(rtfBody(doc),
        kOuterOpen + "{\\f2 {\\fs20 \r\n{\\b \r\n{\\cf1 int}}}}{\\f2 {\\fs20 \r\n{\\cf0 }}}" + kOuterClose)
        << doc;
    std::string page = readFile(htmlPath);
    EXPECT_TRUE(page.ends_with(
        "int</font></B></font></font><font face=\"Courier New\"><font SIZE=\"2\"><font color=\"#000000\">"
        "</font></font></font></font></font></font></Body></font></Body></Html>"))
        << page;
}

TEST(ExportRoutine, ExportFilesAndUncreatableTargets)
{
    Editor e("int x;");
    TempDir dir;
    ExportRTF(e.memo, dir.file("a.rtf"));
    ExportHTML(e.memo, dir.file("sub/a.html"));
    EXPECT_EQ(readFile(dir.file("a.rtf")), kIntXRtf);
    EXPECT_EQ(readFile(dir.file("sub/a.html")), IntXHtml("T"));
    writeFile(dir.file("file"), "x");
    EXPECT_THROW(ExportRTF(e.memo, dir.file("file/b.rtf")), Error);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);  // no temporary left
}

TEST(ExportRoutine, PageOfAnAnsiFileKeepsItsEncoding)
{
    Editor e("");
    e.memo.LoadFromBytes("caf\xE9 \xFF");  // not UTF-8: read in the ANSI code page
    ASSERT_EQ(e.memo.Encoding, TTextEncoding::Ansi);
    TempDir dir;
    ExportHTML(e.memo, dir.file("a.html"));
    ExportRTF(e.memo, dir.file("a.rtf"));
    EXPECT_NE(readFile(dir.file("a.html")).find(">caf\xE9&nbsp;\xFF</font>"), std::string::npos)
        << readFile(dir.file("a.html"));
    EXPECT_NE(readFile(dir.file("a.rtf")).find("caf\\u233\\'E9 \\u255\\'FF}"), std::string::npos)
        << readFile(dir.file("a.rtf"));
}

// A writer that overrides only WriteText: every other operation is the vocabulary's do-nothing
// default, and the text of the lines still comes through in order.
TEST(ExportRoutine, AWriterOverridesOnlyWhatItWrites)
{
    struct TextOnly : TDCExporter {
        using TDCExporter::TDCExporter;
        void WriteText(std::string_view text) override { stream_ << text; }
    };
    Editor e("int x;\nmore");
    std::ostringstream out;
    TextOnly w(out);
    ExportMemo(e.memo, w);
    EXPECT_EQ(out.str(), "int x;more");
}
