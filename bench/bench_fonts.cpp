// Text measurement speed: measureText of a 100-character line, after the glyph advances of
// the font are cached (the rich-text layout measures every run of every line).
#include "platform/FontManager.h"

#include <benchmark/benchmark.h>

using namespace lumatype;

namespace {

Font codeFont()
{
    Font f;
    f.name = "Courier New";
    f.height = -13;
    return f;
}

const std::u16string kLine
    = u"    <td class=\"name\"><a href=\"index.html#section-12\">Lumatype &mdash; source to documents</a></td>";

void BM_MeasureText100(benchmark::State& state)
{
    FontManager& fm = FontManager::instance();
    const Font f = codeFont();
    std::u16string line = kLine.substr(0, 100);
    line.resize(100, u' ');
    fm.measureText(line, f);  // warm-up fills the advance cache
    for (auto _ : state)
        benchmark::DoNotOptimize(fm.measureText(line, f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureText100);

// Alternating between two fonts, as a line with bold keywords does.
void BM_MeasureTextTwoFonts(benchmark::State& state)
{
    FontManager& fm = FontManager::instance();
    const Font regular = codeFont();
    Font bold = regular;
    bold.weight = FW_BOLD;
    const std::u16string run = kLine.substr(0, 50);
    fm.measureText(run, regular);
    fm.measureText(run, bold);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fm.measureText(run, regular));
        benchmark::DoNotOptimize(fm.measureText(run, bold));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeasureTextTwoFonts);

}  // namespace

BENCHMARK_MAIN();
