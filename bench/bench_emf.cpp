// Recording a page of 60 text lines as a metafile and reading it back (goal: well under a
// millisecond for both together).
#include "platform/FontManager.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRecorder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace lumatype;

namespace {

// One line of text with the advance of each character, in the form extTextOut takes them.
struct Line {
    std::u16string text;
    std::vector<int> dx;
};

// 60 lines of source-like text with their advances, as the rich-text layout hands them over.
const std::vector<Line>& pageLines()
{
    // Built once on the first call. Each line is measured through FontManager, so that cost is
    // paid only once.
    static const std::vector<Line> lines = [] {
        std::vector<Line> v;
        Font mono = Font::make("Courier New", 10);
        for (int i = 0; i < 60; ++i) {
            std::string s = "    <td class=\"cell\">row " + std::to_string(i) + " of the table &amp; more text</td>";
            Line l { std::u16string(s.begin(), s.end()), {} };
            l.dx = FontManager::instance().charAdvances(mono, l.text);
            v.push_back(std::move(l));
        }
        return v;
    }();
    return lines;
}

std::vector<std::uint8_t> recordPage()
{
    emf::EmfRecorder page(794, 1123);
    page.selectFont(Font::make("Courier New", 10));
    page.setBkMode(TRANSPARENT);
    // Lines start at y 25 and step 16 down. The 60th line lands at 25 + 59 × 16 = 969.
    int y = 25;
    for (std::size_t i = 0; i < pageLines().size(); ++i) {
        const Line& l = pageLines()[i];
        // Every third line (i = 0, 3, 6…) is red and the others are navy. Every fifth line is
        // bold, so colour and font change between lines.
        page.setTextColor(i % 3 ? RGBColor(0, 0, 128) : RGBColor(128, 0, 0));
        page.selectFont(Font::make("Courier New", 10, i % 5 == 0));
        page.extTextOut(25, y, 0, nullptr, l.text, l.dx);
        y += 16;
    }
    return page.finish();
}

std::size_t readPage(const std::vector<std::uint8_t>& bytes)
{
    // Counts the characters of every EMR_EXTTEXTOUTW record. Returning the sum gives DoNotOptimize
    // a result that depends on the whole parse.
    emf::EmfReader reader { emf::Bytes(bytes) };
    std::size_t chars = 0;
    for (const auto& r : reader.records())
        if (r.type == emf::EMR_EXTTEXTOUTW)
            chars += emf::parseExtTextOut(r)->chars;
    return chars;
}

void BM_RecordPage(benchmark::State& state)
{
    // Builds the lines before the loop so that measuring their advances is not timed.
    pageLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(recordPage());
}
BENCHMARK(BM_RecordPage)->Unit(benchmark::kMicrosecond);

void BM_ReadPage(benchmark::State& state)
{
    // Recorded once outside the loop, so only reading is timed. The "bytes" counter reports the
    // metafile's size.
    auto bytes = recordPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(readPage(bytes));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);

void BM_RecordAndReadPage(benchmark::State& state)
{
    pageLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(readPage(recordPage()));
}
BENCHMARK(BM_RecordAndReadPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
