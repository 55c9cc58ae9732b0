// The engine road keeps each format's engine for the run, and gives a fresh one after a writer
// failed part-way (such an engine still has its document open and would ignore the next one).
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "export/dcMemo.h"
#include "platform/Error.h"
#include "sheets/gtCstSpdEng.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

int enginesMade = 0;
int documentsWritten = 0;
bool failNextText = false;

// A writer that counts what reaches it and can fail in the middle of a page.
class CountingEngine : public TgtCustomDocumentEngine {
public:
    CountingEngine() { ++enginesMade; }

protected:
    void RenderText(TgtTextItem&) override
    {
        if (failNextText) {
            failNextText = false;
            throw Error("the writer failed");
        }
    }
    void EndDocumentOutput() override { ++documentsWritten; }
};

std::unique_ptr<TgtCustomDocumentEngine> makeCountingEngine() { return std::make_unique<CountingEngine>(); }

const ExportFormat kCounting { 100, "", "counting", ".cnt", "", ExportRoad::Engine, makeCountingEngine };

// The last row a Lotus file's labels use.
int lastLabelRow(const std::string& file)
{
    const std::string bytes = readFile(file);
    int last = -1;
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const unsigned type = std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8);
        const unsigned length = std::uint8_t(bytes[at + 2]) | (std::uint8_t(bytes[at + 3]) << 8);
        if (type == 0x000F && length >= 5)
            last = std::max(last, int(std::uint8_t(bytes[at + 7]) | (std::uint8_t(bytes[at + 8]) << 8)));
        at += 4 + length;
    }
    return last;
}

}  // namespace

TEST(DocumentExporter, KeepsTheEngineAndReplacesOneThatFailedPartWay)
{
    TempDir dir;
    TDCMemo memo;
    memo.SetText("<p>some text</p>");
    DocumentExporter exporter;
    enginesMade = documentsWritten = 0;

    exporter.ExportMemo(memo, kCounting, dir.file("a"));
    exporter.ExportMemo(memo, kCounting, dir.file("b"));
    EXPECT_EQ(enginesMade, 1);
    EXPECT_EQ(documentsWritten, 2);

    failNextText = true;
    EXPECT_THROW(exporter.ExportMemo(memo, kCounting, dir.file("c")), Error);
    exporter.ExportMemo(memo, kCounting, dir.file("d"));
    EXPECT_EQ(enginesMade, 2);
    EXPECT_EQ(documentsWritten, 3);

    TDCMemo empty;
    EXPECT_TRUE(exporter.ExportMemo(empty, kCounting, dir.file("e")).empty());
    EXPECT_EQ(documentsWritten, 3);
}

TEST(DocumentExporter, SheetsReadLikeTheSourceUnlessTheSetupTurnedItOff)
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += i % 10 == 3 ? "\n" : "  <p>line " + std::to_string(i) + " of the page, Grüße</p>\n";
    const ExportFormat& lotus = *FindExportFormat("wk1");
    DocumentExporter exporter;
    auto exported = [&](const std::string& name) {
        TDCMemo memo;
        memo.SetText(text);
        const auto files = exporter.ExportMemo(memo, lotus, dir.file(name));
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? -1 : lastLabelRow(files.front());
    };
    // One source line a row, over the pages without gaps between them.
    EXPECT_EQ(exported("on.wk1"), 119);
    // What the setup dialog turned off stays off for the engine's next documents: every page
    // takes a page's height of rows again.
    exporter.Configure = [](const ExportFormat&, TgtCustomDocumentEngine& engine) {
        dynamic_cast<TgtCustomSpreadSheetEngine&>(engine).Preferences().ContinuousSheet = false;
    };
    const int off = exported("off.wk1");
    EXPECT_GT(off, 119 + 25);
    exporter.Configure = nullptr;
    EXPECT_EQ(exported("again.wk1"), off);
}
