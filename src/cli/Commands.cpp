#include "cli/Commands.h"

namespace lumatype::cli {

int RunSettings(CliArgs& args);
int RunConvert(CliArgs& args);
int RunFormats(CliArgs& args);
int RunTokenize(CliArgs& args);
int RunSchemes(CliArgs& args);
int RunIndent(CliArgs& args);
int RunEmf(CliArgs& args);
int RunRtf(CliArgs& args);
int RunItems(CliArgs& args);
int RunDrawDemo(CliArgs& args);
int RunThemes(CliArgs& args);

std::span<const Command> commands()
{
    static const Command table[] = {
        { "convert",
            "--to FORMAT[,FORMAT...] [--out FILE | --out-dir DIR] [-j N] [--scheme FILE] [--theme NAME] [--header TEXT] "
            "[--footer TEXT] [--line-numbers] [--project FILE.lpj] SOURCE...",
            "convert highlighted sources into documents (each highlighted with the scheme of its language, by "
            "extension then by content, unless --scheme names one, in the colours of the theme --theme names, see "
            "themes); a single source with --out writes that file, otherwise each target goes beside its "
            "source (or into --out-dir), N files at once (default: one per core); --project converts the files of a "
            "project saved in the window (before any SOURCE); exit status 1 when any file failed "
            "or was skipped; PDF also takes --embed none|full|subset, --no-compress, --encrypt 40|128 "
            "(--owner-password, --user-password, --permissions) and --pages LIST (e.g. 2-3,5); PDF, Word, "
            "OpenDocument text and Excel workbook take --title, --author, --subject, --keywords; --header and --footer "
            "put a line on every page (PDF, images, SVG, Word, OpenDocument text), as "
            "left|centre|right "
            "parts (\\| for a |) with <%Pg#%>, <%PgCnt%>, <%ShortDate%>, <%FileName%>, <%FilePath%> ...; "
            "--line-numbers numbers the source's lines (every format but the spreadsheets); every format laid out "
            "into pages takes --max-pages N (default: Max Pages of Options.ini, else 10000; 0 for no limit)",
            RunConvert },
        { "draw-demo", "--to FORMAT OUT",
            "write the demonstration document of the direct drawing operations (text, boxes, shapes, images, "
            "paragraphs, a table, headers and footers over several pages) in an engine format: pdf, png, svg, bmp, "
            "jpg, xls, wk1 or wb1",
            RunDrawDemo },
        { "emf", "dump FILE | render FILE OUT.png [--scale S] | items FILE [--text-separate]",
            "list the records of an enhanced metafile (exit status 1 when one is malformed), render it to a PNG image, "
            "or print its page items (as the items command)",
            RunEmf },
        { "formats", "", "list the formats convert can write, each with the extension of the files it writes",
            RunFormats },
        { "indent", "[--config NAME] SOURCE...",
            "rewrite source files in place with a formatter configuration (default: the Default Config of Options.ini)",
            RunIndent },
        { "schemes", "",
            "list the language schemes: language, scheme file of the data folder, and the extensions (or file names) "
            "that choose it; a source with none of them is chosen by its content (#! line, <?xml, JSON, modeline), "
            "else HTML",
            RunSchemes },
        { "tokenize", "[--scheme FILE] [--start-state HEX] [FILE|-]",
            "print per line the end state and the attribute byte of every byte, as the highlighter gives them "
            "(with the scheme of the source's language unless --scheme names one)",
            RunTokenize },
        { "items", "FILE.emf [--text-separate]",
            "run the metafile interpreter over an enhanced metafile and print one JSON object per page item, in the "
            "order a writer receives them (text items last and in reading order with --text-separate)",
            RunItems },
        { "rtf", "pages FILE.rtf [--left 25 --top 25 --right 600 --bottom 800] --out PREFIX | text FILE.rtf",
            "lay a rich-text file into A4 pages, one enhanced metafile per page (PREFIX1.emf, ...), printing the page "
            "count; or print the text it holds",
            RunRtf },
        { "themes", "", "list the colour themes of the data folder, which convert --theme takes", RunThemes },
        { "settings", "get|set INI SECTION KEY [VALUE]", "read or write a key of a settings file of the data folder",
            RunSettings },
    };
    return table;
}

}  // namespace lumatype::cli
