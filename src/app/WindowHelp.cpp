#include "app/WindowHelp.h"

namespace lumatype::app {

help::HelpPage WindowHelp()
{
    help::HelpPage page;
    page.program = "lumatype";
    page.summary = "turn source code into highlighted HTML, RTF, PDF, spreadsheet and image documents";
    page.synopsis
        = { "[--data DIR] [FILE]", "[--data DIR] [--print-to-file PDF] CALLER ACTION FILE", "--help | --version" };
    page.description
        = "lumatype is the window of Lumatype. A source file (an HTML page by default, or PHP, CSS, SCSS, Less, "
          "JavaScript, TypeScript, JSX, TSX, JSON, XML, SVG, Markdown, Vue, Python, shell, SQL or YAML, chosen by "
          "its extension or content, or from the Language menu) "
          "is opened or pasted into the input editor and shown highlighted; Indent rewrites it with the formatter, "
          "and the Convert To commands write it as an HTML, RTF, Word, OpenDocument, PDF, Excel (workbook or 5.0), "
          "Lotus 1-2-3, Quattro Pro, BMP, PNG, "
          "JPEG or SVG document. The Multiple Files tab runs the same conversions over a list of files, each "
          "output written beside its source. lumatype-cli(1) does the conversions without a window.\n\n"
          "Given one FILE, the window opens with that file loaded (the desktop's \"Open With\"). Given CALLER "
          "ACTION FILE, another program hands the window a file to act on: CALLER is any text (\"IDE\" in any "
          "case starts the window without acting), ACTION is Print (the print preview), Indent, or anything else "
          "for Convert with the default format, and FILE is the file's full path.\n\n"
          "Only one window runs at a time: a second start hands its command line to the running window and ends.";
    page.sections.push_back({ "Options",
        {
            { "--data DIR", "use DIR as the data folder instead of the user's copy of the installed one" },
            { "--print-to-file PDF",
                "with CALLER Print FILE: write the print of FILE to PDF instead of a printer and end, as a job of "
                "its own that is never handed to a running window" },
        } });
    for (auto& option : help::StandardOptions())
        page.sections.back().entries.push_back(std::move(option));
    page.sections.push_back({ "Exit status",
        {
            { "0", "the window was closed, or the command line was handed to the running window" },
            { "1",
                "a window is running but did not take the command line, or --print-to-file could not write its "
                "PDF (the reason is printed on standard error)" },
            { "2", "the command line was wrong: an option without its value, or a data folder that does not exist" },
        } });
    for (auto& section : help::DataFolderSections())
        page.sections.push_back(std::move(section));
    page.sections.push_back({ "Examples",
        {
            { "lumatype page.html", "open the window with page.html loaded" },
            { "lumatype editor Indent /home/me/page.html",
                "load the file into the window (or the running one) and indent it" },
            { "lumatype --print-to-file /tmp/page.pdf editor Print /home/me/page.html",
                "write the print of page.html to /tmp/page.pdf" },
        } });
    page.sections.push_back({ "See also", { { "", "lumatype-cli(1), tidy(1)" } } });
    return page;
}

}  // namespace lumatype::app
