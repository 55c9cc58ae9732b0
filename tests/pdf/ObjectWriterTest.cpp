#include "pdf/gtCstPDFEng_objects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace lumatype::pdf;

TEST(PdfObjectWriter, ObjectsWrapTheirBodyOnlyWhenItHoldsALineEnd)
{
    EXPECT_EQ(ObjectText("[/PDF /Text]", 4, true), "4 0 obj\r\n[/PDF /Text]\r\nendobj\r\n");
    EXPECT_EQ(ObjectText("/Type/Pages\r\n", 2, true), "2 0 obj\r\n<<\r\n/Type/Pages\r\n>>\r\nendobj\r\n");
    EXPECT_EQ(ObjectText("/Length 8 0 R\r\n", 7, false), "7 0 obj\r\n<<\r\n/Length 8 0 R\r\n>>\r\n");
}

TEST(PdfObjectWriter, NumbersStartAfterTheReservedOnesAndTheTableCoversThemAll)
{
    std::string out;
    StringSink sink(out);
    PdfObjectWriter w(sink);
    w.write("%PDF-1.4\r\n");
    EXPECT_EQ(w.allocate(), 6);
    EXPECT_EQ(w.allocate(), 7);
    w.writeObject("/Type/Catalog\r\n", objCatalog);
    const uint64_t seven = w.position();
    w.writeStreamObject("/Length 3", 7, "abc");
    for (int n : { 2, 3, 4, 5, 6 })
        w.writeObject("null", n);
    const uint64_t xref = w.position();
    w.writeXrefAndTrailer("");

    const std::string tail = out.substr(xref);
    EXPECT_EQ(tail.rfind("%%EOF"), tail.size() - 5) << "no line end after %%EOF";
    EXPECT_NE(tail.find("/Size 8\r\n"), std::string::npos);
    EXPECT_EQ(tail.substr(0, 31), "xref\r\n0 8\r\n0000000000 65535 f\r\n");
    char line[32];
    std::snprintf(line, sizeof line, "%.10llu 00000 n\r\n", static_cast<unsigned long long>(seven));
    EXPECT_NE(tail.find(line), std::string::npos);
    EXPECT_NE(tail.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF"), std::string::npos);
    // Each entry is 20 bytes: 8 entries between the subsection line and the trailer.
    EXPECT_EQ(tail.find("trailer"), 11 + 8 * 20u);
}

TEST(PdfObjectWriter, ANumberNeverWrittenBecomesAFreeEntry)
{
    std::string out;
    StringSink sink(out);
    PdfObjectWriter w(sink);
    w.allocate();  // 6, never written
    for (int n : { 1, 2, 3, 4, 5 })
        w.writeObject("null", n);
    w.writeXrefAndTrailer("");
    const std::string tail = out.substr(out.find("xref"));
    EXPECT_EQ(tail.substr(0, 31), "xref\r\n0 7\r\n0000000006 65535 f\r\n");
    EXPECT_NE(tail.find("0000000000 00001 f\r\ntrailer"), std::string::npos);
}

// Writes made while compressions are still running wait behind them: the file is the one a
// writer without a second thread writes, offsets and table included.
TEST(PdfObjectWriter, WritesBehindUnfinishedWorkLandInOrder)
{
    auto script = [](bool background, std::shared_future<void> gate) {
        std::string out;
        StringSink sink(out);
        PdfObjectWriter w(sink);
        w.setBackground(background);
        w.write("%PDF-1.4\r\n");
        for (int page = 0; page < PdfObjectWriter::kMostDeferred + 3; ++page) {
            const int contents = w.allocate(), annot = w.allocate();
            w.writeObject("/Type/Page/Contents " + std::to_string(contents) + " 0 R\r\n", w.allocate());
            w.defer(
                [gate, page] {
                    if (page == 0)
                        gate.wait();  // the first page's work holds everything after it
                    return std::string(static_cast<size_t>(page + 1), 'x');
                },
                [&w, contents](std::string data) { w.writeStreamObject("/Length 9", contents, data); });
            w.writeObject("/Type/Annot", annot);
            w.write("% written after page " + std::to_string(page) + "\r\n");
        }
        for (int n : { 1, 2, 3, 4, 5 })
            w.writeObject("null", n);
        w.writeXrefAndTrailer("");
        return out;
    };
    std::promise<void> open;
    open.set_value();
    const std::string inline_ = script(false, open.get_future().share());

    std::promise<void> held;
    std::shared_future<void> gate = held.get_future().share();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held.set_value();
    });
    const std::string queued = script(true, gate);
    release.join();
    EXPECT_EQ(queued, inline_);
    EXPECT_NE(inline_.find("xxxxxxx\r\nendstream"), std::string::npos);
}
