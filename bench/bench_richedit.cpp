// The rich-text control on real input: the corpus pages written as RTF by our writer, loaded
// and laid into A4 pages recorded as metafiles, as every document conversion does. Goal: at
// least 2 MB of RTF per second, with a cost that grows linearly with the input (the time per
// megabyte at three sizes is printed with its ratio). Then one single line of 10 MB and 100 MB
// laid out without recording, to show long lines stay linear too.
//
//   bench_richedit [SCHEME]   (default: the data folder's html.sch)
#include "convert/ExportText.h"
#include "platform/TextFile.h"
#include "platform/emf/EmfRecorder.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace lumatype;

namespace {

// Processor time of this process: the machine is shared, so wall-clock time would measure
// the neighbours too.
double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Result {
    int pages = 0;
    double seconds = 0;
};

const Rect kTextRect = RichTextRectTwips(25, 25, 600, 800, 96);

// Load and lay out into recorded pages; each page's metafile is finished, as the engine does.
Result recordPages(const std::string& rtf)
{
    const double start = cpuSeconds();
    RichEdit edit;
    edit.loadFromString(rtf);
    std::unique_ptr<emf::EmfRecorder> page;
    std::size_t bytes = 0;
    Result r;
    r.pages = FormatRichTextPages(edit, kTextRect, [&](int) -> Canvas& {
        if (page)
            bytes += page->finish().size();
        page = std::make_unique<emf::EmfRecorder>(794, 1123);
        return *page;
    });
    bytes += page->finish().size();
    r.seconds = cpuSeconds() - start;
    return bytes ? r : Result {};
}

// A canvas that draws nothing: the layout alone.
class NullCanvas : public Canvas { };

Result layoutOnly(const std::string& rtf)
{
    const double start = cpuSeconds();
    RichEdit edit;
    edit.loadFromString(rtf);
    NullCanvas canvas;
    Result r;
    r.pages = FormatRichTextPages(edit, kTextRect, [&](int) -> Canvas& { return canvas; });
    r.seconds = cpuSeconds() - start;
    return r;
}

template <class F> Result best(F run, const std::string& rtf, int tries)
{
    Result b;
    for (int i = 0; i < tries; ++i) {
        Result r = run(rtf);
        if (i == 0 || r.seconds < b.seconds)
            b = r;
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string scheme = argc > 1 ? argv[1] : std::string(LUMATYPE_DATA_DIR) + "html.sch";
    const std::string corpus = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/";
    const std::string temp = (std::filesystem::temp_directory_path() / "bench_richedit.rtf").string();
    try {
        TextExporter exporter(scheme);
        std::printf("corpus page      RTF bytes  pages  cpu seconds  MB/s   s per MB\n");
        double firstPerMB = 0;
        for (const char* name : { "small", "medium", "large" }) {
            exporter.Export(corpus + name + ".html", temp, TextExportFormat::Rtf);
            std::string rtf = ReadFileBytes(temp).value_or("");
            Result r = best(recordPages, rtf, 3);
            double mb = rtf.size() / 1e6, perMB = r.seconds / mb;
            if (firstPerMB == 0)
                firstPerMB = perMB;
            std::printf("%-12s %13zu %6d %9.3f %7.2f %10.4f  (ratio to small %.2f)\n", name, rtf.size(), r.pages,
                r.seconds, mb / r.seconds, perMB, perMB / firstPerMB);
        }
        std::filesystem::remove(temp);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_richedit: %s\n", e.what());
        return 1;
    }

    std::printf("\nsingle line        RTF bytes  pages   seconds    MB/s   (layout only)\n");
    double firstPerMB = 0;
    for (std::size_t mb : { 10, 100 }) {
        std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 ";
        const std::string words = "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
        while (rtf.size() < mb * 1000000)
            rtf += words;
        rtf += "}";
        Result r = layoutOnly(rtf);
        double perMB = r.seconds / (rtf.size() / 1e6);
        if (firstPerMB == 0)
            firstPerMB = perMB;
        std::printf("%4zu MB line %14zu %6d %9.3f %7.2f   (time per MB, ratio to 10 MB: %.2f)\n", mb, rtf.size(),
            r.pages, r.seconds, rtf.size() / 1e6 / r.seconds, perMB / firstPerMB);
    }
    return 0;
}
