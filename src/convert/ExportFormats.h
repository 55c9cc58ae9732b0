#pragma once
// The one table of the formats a conversion writes. The window's Convert To commands, the batch
// list and lumatype-cli all dispatch through it: a new format is one row and one engine.
#include <memory>
#include <span>
#include <string_view>

namespace lumatype {

class TgtCustomDocumentEngine;

// How a format's file is made from the highlighted text.
enum class ExportRoad {
    Rtf,         // the RTF writer, straight to the target
    RawHtml,     // the HTML writer, straight to the target (the page before the formatter)
    TidiedHtml,  // the HTML writer, then the formatter over the page
    Engine,      // RTF in memory, the rich-text control, then a document engine
    Docx,        // the Word document writer, straight to the target
    Odt,         // the OpenDocument text writer, straight to the target
};

// The area an engine lays the text into (convert/PageSetup).
enum class ExportTextArea {
    Standard,       // 25, 25 to 600 × 800 pixels: the spreadsheets, whose cells come from it
    Page,           // the page setup's paper, orientation and margins: the paged formats
    PageOrOptions,  // the same, unless Options.ini "PDF Page Width" × "PDF Page Height" set it
};

struct ExportFormat {
    int number;                  // the batch dialog's format number (0 HTML … 12 Excel workbook); -1: command line only
    std::string_view command;    // the window's Convert To command; empty: command line only
    std::string_view name;       // lumatype-cli convert --to NAME
    std::string_view extension;  // of the written file, with the dot
    std::string_view filter;     // the window's save dialog filter; empty: the command asks for no file
    ExportRoad road;
    // The format's engine, for the Engine road; made on first use and kept for the run.
    std::unique_ptr<TgtCustomDocumentEngine> (*makeEngine)() = nullptr;
    ExportTextArea area = ExportTextArea::Standard;
};

std::span<const ExportFormat> ExportFormats();

// nullptr when no row matches.
const ExportFormat* FindExportFormat(std::string_view name);
const ExportFormat* FindExportCommand(std::string_view command);
const ExportFormat* FindExportNumber(int number);

}  // namespace lumatype
