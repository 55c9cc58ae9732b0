// Convert To Excel of the large real page (whatwg-html/large.html) against Convert To PDF of it:
// the page is highlighted to RTF once (lumatype-cli convert --to rtf), then each engine lays the
// same RTF out and writes its file in a child process of its own (this program started again),
// so that wall time and peak memory are each conversion's alone. Prints the best of three wall
// times, the ratio and the peak memory as a multiple of the input. Goals: Excel at least as fast
// as PDF, peak memory under 30 times the input.
#include "ChildRun.h"
#include "pdf/gtExPDFEng.h"
#include "sheets/gtExXLSEng.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using lumatype::bench::BestOfThree;
using lumatype::bench::Timing;

namespace {

// The child: one engine, the application's page rectangle, no dialog, nothing opened.
int convert(const std::string& format, const std::string& rtfFile, const std::string& target)
{
    std::ifstream in(rtfFile, std::ios::binary);
    std::stringstream rtf;
    rtf << in.rdbuf();
    std::unique_ptr<lumatype::TgtCustomDocumentEngine> engine;
    if (format == "xls")
        engine = std::make_unique<lumatype::TgtExcelEngine>();
    else
        engine = std::make_unique<lumatype::TgtPDFEngine>();
    engine->SetMeasurementUnit(lumatype::muPixels);
    engine->Preferences().ShowSetupDialog = false;
    engine->Preferences().OpenAfterCreate = false;
    engine->SetFileName(target);
    engine->RenderPagesEarly = true;  // as the application's conversions run
    engine->BeginDoc();
    engine->RenderRichTextString(rtf.str(), 0, -1, lumatype::clWhite, 25, 25, 600, 800);
    engine->EndDoc();
    return std::filesystem::exists(target + "." + engine->FileExtension) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc == 5 && std::string(argv[1]) == "--child")
        return convert(argv[2], argv[3], argv[4]);

    const std::string input = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/large.html";
    const fs::path scratch = fs::temp_directory_path() / "lumatype-bench-excel";
    fs::create_directories(scratch);
    const std::string cli = std::string(LUMATYPE_BIN_DIR) + "/lumatype-cli";
    const std::string rtf = (scratch / "large.rtf").string();
    Timing highlight = lumatype::bench::RunSteps({ { cli, "convert", "--to", "rtf", "--out", rtf, input } });
    if (!highlight.ok) {
        std::printf("lumatype-cli convert --to rtf FAILED\n");
        return 1;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const double inputKiB = static_cast<double>(fs::file_size(input)) / 1024;

    Timing excel = BestOfThree({ { self, "--child", "xls", rtf, (scratch / "large").string() } });
    Timing pdf = BestOfThree({ { self, "--child", "pdf", rtf, (scratch / "large").string() } });
    std::printf("highlighting to RTF (shared by both): %.2f s\n", highlight.seconds);
    std::printf("Excel engine: %s %.2f s, peak %.0f MiB = %.1f x input (goal < 30)\n", excel.ok ? "" : "FAILED",
        excel.seconds, excel.peakKiB / 1024.0, excel.peakKiB / inputKiB);
    std::printf("PDF engine:   %s %.2f s, peak %.0f MiB = %.1f x input\n", pdf.ok ? "" : "FAILED", pdf.seconds,
        pdf.peakKiB / 1024.0, pdf.peakKiB / inputKiB);
    std::printf("Excel / PDF time: %.2f (goal <= 1)\n", excel.seconds / pdf.seconds);
    if (excel.ok && fs::exists(scratch / "large.xls"))
        std::printf("workbook: %.1f MiB\n", static_cast<double>(fs::file_size(scratch / "large.xls")) / (1024 * 1024));
    fs::remove_all(scratch);
    return excel.ok && pdf.ok ? 0 : 1;
}
