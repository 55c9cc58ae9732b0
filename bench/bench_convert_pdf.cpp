// Convert To PDF of the large real page (whatwg-html/large.html) through lumatype-cli, side by
// side with enscript's HTML highlighting piped into ghostscript's ps2pdf (run here one after
// the other on a scratch file, the same work without a shell), and with highlight -O rtf plus
// LibreOffice's headless RTF-to-PDF conversion when both are installed. Prints the best of
// three wall times of each, the ratios, and lumatype-cli's peak memory as a multiple of the
// input size. Goals: faster than enscript + ps2pdf, under a fifth of highlight + LibreOffice,
// peak memory under 50 times the input.
#include "ChildRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using lumatype::bench::BestOfThree;
using lumatype::bench::Timing;

namespace {

// Whether the program is on PATH.
bool have(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    const std::string input = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/large.html";
    const fs::path scratch = fs::temp_directory_path() / "lumatype-bench-pdf";
    fs::create_directories(scratch);
    const std::string cli = std::string(LUMATYPE_BIN_DIR) + "/lumatype-cli";
    const double inputKiB = static_cast<double>(fs::file_size(input)) / 1024;

    Timing ours = BestOfThree({ { cli, "convert", "--to", "pdf", "--out", (scratch / "ours.pdf").string(), input } });
    std::printf("lumatype-cli convert --to pdf: %s %.2f s, peak %.0f MiB = %.1f x input (goal < 50)\n",
        ours.ok ? "" : "FAILED", ours.seconds, ours.peakKiB / 1024.0, ours.peakKiB / inputKiB);

    if (have("enscript") && have("ps2pdf")) {
        const std::string ps = (scratch / "enscript.ps").string();
        Timing theirs = BestOfThree({ { "enscript", "--highlight=html", "--color", "-o", ps, input },
            { "ps2pdf", ps, (scratch / "enscript.pdf").string() } });
        std::printf("enscript --highlight=html --color | ps2pdf: %s %.2f s; ratio %.2f (goal < 1)\n",
            theirs.ok ? "" : "FAILED", theirs.seconds, ours.seconds / theirs.seconds);
    } else {
        std::printf("enscript or ps2pdf not installed (apt-get install enscript ghostscript)\n");
    }
    if (have("highlight") && have("soffice")) {
        const std::string rtf = (scratch / "large.rtf").string();
        Timing theirs = BestOfThree({ { "highlight", "-O", "rtf", "-i", input, "-o", rtf },
            { "soffice", "--headless", "--convert-to", "pdf", "--outdir", scratch.string(), rtf } });
        std::printf("highlight -O rtf + LibreOffice: %s %.2f s; ratio %.2f (goal < 0.2)\n", theirs.ok ? "" : "FAILED",
            theirs.seconds, ours.seconds / theirs.seconds);
    } else {
        std::printf("highlight or LibreOffice not installed: that comparison is skipped\n");
    }
    fs::remove_all(scratch);
    return ours.ok ? 0 : 1;
}
