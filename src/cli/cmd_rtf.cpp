// lumatype-cli rtf: lays a rich-text file into A4 pages the way documents are rendered and
// records each page as an enhanced metafile; or prints the text the rich-text control reads.
#include "cli/CliArgs.h"
#include "platform/CodePage.h"
#include "platform/SystemInfo.h"
#include "platform/emf/EmfRecorder.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <cmath>
#include <iostream>
#include <memory>

namespace lumatype::cli {

namespace {

// A4 in inches, as the engine's page settings size it.
constexpr double kA4Width = 8.2677, kA4Height = 11.6929;

int pages(CliArgs& args)
{
    const double left = args.numberOption("--left").value_or(25);
    const double top = args.numberOption("--top").value_or(25);
    const double right = args.numberOption("--right").value_or(600);
    const double bottom = args.numberOption("--bottom").value_or(800);
    auto prefix = args.option("--out");
    auto files = args.positionals(1, 1, "arguments: pages FILE.rtf --out PREFIX");
    if (!prefix || prefix->empty())
        throw UsageError("rtf pages needs --out PREFIX (pages are written as PREFIX1.emf, PREFIX2.emf, ...)");
    if (right <= left || bottom <= top)
        throw UsageError("the text rectangle is empty: --right must exceed --left and --bottom --top");

    RichEdit edit;
    edit.loadFromFile(files[0]);
    const int ppi = screenPPI();
    const int width = int(std::lround(kA4Width * ppi)), height = int(std::lround(kA4Height * ppi));
    // Each page is written as soon as the next one starts, so only one is held in memory.
    std::unique_ptr<emf::EmfRecorder> page;
    int written = 0;
    auto save = [&] {
        if (page)
            page->saveToFile(*prefix + std::to_string(++written) + ".emf");
    };
    int count = FormatRichTextPages(edit, RichTextRectTwips(left, top, right, bottom, ppi), 0, -1, [&](int) -> Canvas* {
        save();
        page = std::make_unique<emf::EmfRecorder>(width, height);
        return page.get();
    });
    save();
    std::cout << count << "\n";
    return 0;
}

// The characters as the control holds them: one line per paragraph, line breaks as new lines,
// a page break as a form feed.
int text(CliArgs& args)
{
    auto files = args.positionals(1, 1, "arguments: text FILE.rtf");
    RichEdit edit;
    edit.loadFromFile(files[0]);
    std::u16string t = edit.text();
    for (char16_t& c : t)
        if (c == u'\r' || c == u'\v')
            c = u'\n';
    std::cout << Utf16ToUtf8(t) << "\n";
    return 0;
}

}  // namespace

int RunRtf(CliArgs& args)
{
    auto verb = args.next();
    if (verb == "pages")
        return pages(args);
    if (verb == "text")
        return text(args);
    throw UsageError(
        "use: rtf pages FILE.rtf [--left L --top T --right R --bottom B] --out PREFIX | rtf text FILE.rtf");
}

}  // namespace lumatype::cli
