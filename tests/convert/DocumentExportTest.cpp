// The engine road keeps each format's engine for the run, and gives a fresh one after a writer
// failed part-way (such an engine still has its document open and would ignore the next one).
#include "convert/DocumentExport.h"
#include "export/dcMemo.h"
#include "platform/Error.h"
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
