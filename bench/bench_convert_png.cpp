// Convert To PNG of the medium real page (whatwg-html/medium.html): the source highlighted to
// RTF, laid out into A4 pages and written as one PNG per page, side by side with pygmentize's
// PNG formatter (one tall image of the whole page) when it is installed. Prints the best of
// three wall times and peak memory of ours, one run of pygmentize, and the ratios. Goals: at
// least 10 times faster than pygmentize, peak memory under a tenth of its.
#include "ChildRun.h"
#include "convert/ExportText.h"
#include "images/gtPNGEng.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using lumatype::bench::BestOfThree;
using lumatype::bench::RunSteps;
using lumatype::bench::Timing;

namespace {

// The conversion itself, run in a child process so that its time and memory are its own.
int convert(const std::string& source, const std::string& prefix)
{
    using namespace lumatype;
    TextExporter exporter(DefaultSchemeFile());
    const std::string rtfFile = prefix + ".rtf";
    if (!exporter.Export(source, rtfFile, TextExportFormat::Rtf))
        return 1;
    std::ifstream in(rtfFile, std::ios::binary);
    std::ostringstream rtf;
    rtf << in.rdbuf();
    TgtPNGEngine engine;
    engine.SetMeasurementUnit(muPixels);
    engine.Preferences().ShowSetupDialog = false;
    engine.Preferences().OpenAfterCreate = false;
    engine.RenderPagesEarly = true;
    engine.SetFileName(prefix + ".png");
    engine.BeginDoc();
    engine.RenderRichTextString(rtf.str(), 0, -1, clWhite, 25, 25, 600, 800);
    engine.EndDoc();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc == 4 && std::string(argv[1]) == "--child")
        return convert(argv[2], argv[3]);
    const std::string input = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/medium.html";
    const fs::path scratch = fs::temp_directory_path() / "lumatype-bench-png";
    fs::create_directories(scratch);
    const std::string self = fs::read_symlink("/proc/self/exe").string();

    Timing ours = BestOfThree({ { self, "--child", input, (scratch / "ours").string() } });
    int pages = 0;
    while (fs::exists(scratch / ("ours" + std::to_string(pages + 1) + ".png")))
        ++pages;
    std::printf("Convert To PNG (%d pages): %s %.2f s, peak %.0f MiB\n", pages, ours.ok ? "" : "FAILED", ours.seconds,
        ours.peakKiB / 1024.0);

    // Debian's pygmentize, where python3-pygments installs it (another may come first on PATH).
    const std::string pygmentize = fs::exists("/usr/bin/pygmentize") ? "/usr/bin/pygmentize" : "pygmentize";
    Timing theirs
        = RunSteps({ { pygmentize, "-l", "html", "-f", "png", "-o", (scratch / "pygments.png").string(), input } });
    if (!theirs.ok) {
        std::printf("pygmentize -f png failed or is not installed (apt-get install python3-pygments)\n");
        return ours.ok ? 0 : 1;
    }
    std::printf("pygmentize -f png (one image): %.2f s, peak %.0f MiB\n", theirs.seconds, theirs.peakKiB / 1024.0);
    std::printf("speed: %.1f x faster (goal >= 10); memory: %.3f of pygmentize's peak (goal < 0.1)\n",
        theirs.seconds / ours.seconds, double(ours.peakKiB) / double(theirs.peakKiB));
    return ours.ok ? 0 : 1;
}
