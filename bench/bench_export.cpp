// Exporting a large real page to RTF and to the raw HTML page through lumatype-cli, side by side
// with `highlight -O rtf` / `highlight -O html` on the same file. Prints the best of three wall
// times of each, their ratio, and lumatype-cli's peak memory as a multiple of the input size.
// Goals: each ratio below 0.5, peak memory below 20 times the input.
#include "ChildRun.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace lumatype::bench;

int main()
{
    namespace fs = std::filesystem;
    const std::string input = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/large.html";
    const std::string cli = std::string(LUMATYPE_BIN_DIR) + "/lumatype-cli";
    const std::string data = LUMATYPE_DATA_DIR;
    const fs::path out = fs::temp_directory_path() / "lumatype-bench-export";
    fs::create_directories(out);
    const double inputKiB = static_cast<double>(fs::file_size(input)) / 1024.0;

    struct Case {
        const char* name;
        std::string ours;
        std::string theirs;
    } cases[] = { { "rtf", "rtf", "rtf" }, { "html-raw", "html-raw", "html" } };
    int failures = 0;
    for (const auto& c : cases) {
        std::string target = (out / (std::string("large.") + c.name)).string();
        Timing ours = BestOfThree({ { cli, "--data", data, "convert", "--to", c.ours, "--out", target, input } });
        Timing theirs = BestOfThree(
            { { "highlight", "--syntax", "html", "-O", c.theirs, "-i", input, "-o", target + ".highlight" } });
        if (!ours.ok) {
            std::printf("%-9s lumatype-cli failed\n", c.name);
            ++failures;
            continue;
        }
        double memory = ours.peakKiB / inputKiB;
        std::printf("%-9s lumatype-cli %.3f s, peak memory %.1f MiB = %.1f x input (goal < 20)\n", c.name, ours.seconds,
            ours.peakKiB / 1024.0, memory);
        if (theirs.ok)
            std::printf("%-9s highlight    %.3f s; ratio %.2f (goal < 0.5)\n", c.name, theirs.seconds,
                ours.seconds / theirs.seconds);
        else
            std::printf("%-9s highlight    not available (apt-get install highlight)\n", c.name);
    }
    fs::remove_all(out);
    return failures == 0 ? 0 : 1;
}
