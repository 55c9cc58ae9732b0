// Indent (standard configuration) and Convert To HTML of each corpus page, timed end to end
// through the formatter. Prints the wall time of each against the runner's limit of about
// 15 seconds (151 passes of 100 ms), past which the window's runs end with an error.
// Goal: Indent of every page well within the limit. Convert To HTML is bounded by the formatter
// reading the writer's page, which repeats its font tags for every run (about 20 bytes of page
// per byte of source); the figure shows which page sizes the window can convert.
#include "convert/ConvertToHtml.h"
#include "formatter/IndentRun.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace lumatype;
namespace fs = std::filesystem;

namespace {

template <class F> double seconds(F&& f)
{
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    FormatterSetup setup;
    setup.dataFolder = LUMATYPE_DATA_DIR;
    setup.limits.maxPasses = 1800;  // measure past the window's limit
    const std::string scratch = (fs::temp_directory_path() / "lumatype-bench-formatter").string();
    fs::create_directories(scratch);
    std::printf("%-12s %10s %10s %14s\n", "page", "bytes", "indent s", "convert s");
    for (const char* name : { "small.html", "medium.html", "large.html" }) {
        const std::string page = std::string(LUMATYPE_CORPUS_DIR) + "/whatwg-html/" + name;
        auto text = ReadFileBytes(page);
        if (!text) {
            std::printf("%-12s missing\n", name);
            continue;
        }
        try {
            double indent = seconds([&] { IndentText(*text, "standard", setup); });
            HtmlPageConverter converter(std::string(LUMATYPE_DATA_DIR) + "html.sch", setup);
            double convert = seconds([&] { converter.Convert(page, scratch + "/" + name); });
            std::printf("%-12s %10zu %10.2f %14.2f%s\n", name, text->size(), indent, convert,
                convert > 15 ? "  (past the window's limit)" : "");
        } catch (const Error& e) {
            std::printf("%-12s error: %s\n", name, e.what());
        }
    }
    fs::remove_all(scratch);
    return 0;
}
