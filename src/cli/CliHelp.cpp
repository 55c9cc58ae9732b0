#include "cli/CliHelp.h"

#include "cli/Commands.h"
#include "convert/ExportFormats.h"

#include <string>

namespace lumatype::cli {
namespace {

// What a format's file holds, told from its road and the area it is laid out into.
std::string formatText(const ExportFormat& f)
{
    std::string what;
    switch (f.road) {
    case ExportRoad::TidiedHtml:
        what = "an HTML page whose markup carries the colours and fonts, tidied by the formatter";
        break;
    case ExportRoad::RawHtml:
        what = "the same HTML page as written, before the formatter";
        break;
    case ExportRoad::Rtf:
        what = "a rich-text document of the highlighted text";
        break;
    case ExportRoad::Docx:
        what = "a Word document of the highlighted text, a paragraph per line";
        break;
    case ExportRoad::Odt:
        what = "an OpenDocument text of the highlighted text, a paragraph per line";
        break;
    case ExportRoad::Engine:
        what = f.area == ExportTextArea::Standard ? "a spreadsheet whose cells hold the laid-out text"
                                                  : "the highlighted text laid out into pages";
        break;
    }
    return what + "; files end in " + std::string(f.extension);
}

help::HelpSection formatsSection()
{
    help::HelpSection section { "Formats", {} };
    section.entries.push_back(
        { "", "The names convert --to takes (several joined by commas), as the formats command lists them:" });
    for (const auto& f : ExportFormats())
        section.entries.push_back({ std::string(f.name), formatText(f) });
    return section;
}

help::HelpSection commandsSection()
{
    help::HelpSection section { "Commands", {} };
    for (const auto& c : commands())
        section.entries.push_back(
            { std::string(c.name) + (c.usage.empty() ? "" : " ") + std::string(c.usage), std::string(c.summary) });
    return section;
}

}  // namespace

help::HelpPage CliHelp()
{
    help::HelpPage page;
    page.program = "lumatype-cli";
    page.summary = "convert source code into highlighted documents without a window";
    page.synopsis = { "[--data DIR] COMMAND [ARGS...]", "--help | --version" };
    page.description
        = "lumatype-cli runs the conversions and tools of Lumatype without a window: it highlights source files "
          "(HTML pages with the PHP, CSS and JavaScript in them; PHP, CSS, SCSS, Less, JavaScript, TypeScript, JSX, TSX, "
          "JSON, XML, SVG, Markdown, Vue, Python, shell, SQL and YAML files: the \"schemes\" command lists them) and "
          "writes them as HTML, RTF, Word, OpenDocument, PDF, Excel "
          "(workbook or 5.0), Lotus 1-2-3, "
          "Quattro Pro, BMP, PNG, JPEG or SVG documents, rewrites them with the formatter, and reads and writes "
          "the settings the window keeps.\n\n"
          "Each command takes its own options after its name, as \"--name VALUE\" or \"--name=VALUE\"; "
          "\"--\" ends the options, and a lone \"-\" stands for standard input where a command reads one file.";
    page.sections.push_back({ "Options",
        {
            { "--data DIR",
                "use DIR as the data folder (default: the data folder beside the program, or $LUMATYPE_DATA; an "
                "installed one is read through the user's copy in ~/.config/lumatype, where the window keeps its "
                "settings)" },
        } });
    for (auto& option : help::StandardOptions())
        page.sections.back().entries.push_back(std::move(option));
    page.sections.push_back(commandsSection());
    page.sections.push_back(formatsSection());
    page.sections.push_back({ "Exit status",
        {
            { "0", "the command did all it was asked" },
            { "1",
                "a file could not be read, converted or written (convert: any file failed or was skipped); the "
                "reason is printed on standard error" },
            { "2", "the command line was wrong: an unknown command or option, or a missing or bad argument" },
        } });
    for (auto& section : help::DataFolderSections())
        page.sections.push_back(std::move(section));
    page.sections.push_back({ "Examples",
        {
            { "lumatype-cli convert --to pdf page.html", "write page.pdf beside page.html" },
            { "lumatype-cli convert --to pdf,png --out-dir out *.php",
                "write a PDF document and PNG images of every PHP file into out/" },
            { "lumatype-cli convert --to pdf --embed subset --line-numbers --footer \"|<%Pg#%> of <%PgCnt%>|\" "
              "--out page.pdf page.html",
                "write page.pdf with the fonts it uses embedded, numbered lines and a centred page number at the "
                "foot of every page" },
            { "lumatype-cli indent --config standard page.html",
                "rewrite page.html in place with the formatter configuration \"standard\"" },
            { "lumatype-cli settings get Options.ini General \"Default Config\"",
                "print the formatter configuration the window uses by default" },
        } });
    page.sections.push_back({ "See also", { { "", "lumatype(1)" } } });
    return page;
}

}  // namespace lumatype::cli
