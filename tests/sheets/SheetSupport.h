#pragma once
// Driving the spreadsheet engines in tests (RTF or items in, a file out) and reading their files
// back with independent readers: olefile and xlrd for workbooks, Gnumeric's ssconvert for all three.
#include "sheets/gtExXLSEng.h"
#include "sheets/gtLotusEng.h"
#include "sheets/gtQProEng.h"
#include "support/TestPaths.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumatype::test {

// An engine in pixels writing `dir`/name.<extension>, with no setup dialog and nothing opened after.
template <class Engine> std::unique_ptr<Engine> MakeSheetEngine(const TempDir& dir, const std::string& name = "book")
{
    auto engine = std::make_unique<Engine>();
    engine->SetMeasurementUnit(muPixels);
    engine->Preferences().ShowSetupDialog = false;
    engine->Preferences().OpenAfterCreate = false;
    engine->SetFileName(dir.file(name + "." + engine->FileExtension));
    return engine;
}

// The output file of an engine made by MakeSheetEngine.
std::string OutputOf(const TgtCustomDocumentEngine& engine);

// Lays the RTF out as the application does (page rectangle 25, 25 – 600, 800) into a document.
void RenderRtf(TgtCustomDocumentEngine& engine, const std::string& rtf);

// RTF of plain lines in Courier New 10 pt, one paragraph each.
std::string RtfOfLines(const std::vector<std::string>& lines, int points = 10);

// A one-line text item at (x, y) pixels, put on the current page.
std::shared_ptr<TgtTextItem> AddText(TgtCustomDocumentEngine& engine, const std::u16string& text, double x, double y,
    const lumatype::Font& font = lumatype::Font::make("Courier New", 10));

// A cell as a reader gave it: "n:<number>" or the text.
using SheetCells = std::map<std::pair<int, int>, std::string>;

struct WorkbookRead {
    int status = -1;
    std::string streams;  // the compound document's stream names
    int codePage = 0;
    std::vector<std::string> sheetNames;
    std::vector<SheetCells> sheets;
    std::vector<std::map<int, int>> columnWidths;  // per sheet: column → width in 1/256 characters
    std::vector<std::string> log;                  // warnings of either reader
    std::string error;
};

// The workbook through olefile and xlrd.
WorkbookRead ReadWorkbook(const std::string& file);

// Every sheet of the file through ssconvert as CSV rows; `messages` gets what ssconvert said.
std::vector<std::vector<std::vector<std::string>>> SsconvertSheets(
    const std::string& file, std::string& messages, int sheetCount = 1);

// The non-empty cells of CSV rows, keyed like SheetCells (numbers as the CSV shows them).
SheetCells CsvCells(const std::vector<std::vector<std::string>>& rows);

// Each file through LibreOffice Calc headless as CSV rows in UTF-8, in one start of LibreOffice
// with a profile of its own under `dir` (its start takes seconds). Keyed by file; a file
// LibreOffice did not convert is missing. The files' names must differ in more than the extension.
std::map<std::string, std::vector<std::vector<std::string>>> LibreOfficeSheets(
    const std::vector<std::string>& files, const TempDir& dir, std::string& messages);

bool HaveWorkbookReaders();  // python3 with xlrd and olefile
bool HaveSsconvert();
bool HaveLibreOffice();

// Records of a spreadsheet record stream: (type, data).
std::vector<std::pair<unsigned, std::string>> Records(const std::string& bytes, size_t from = 0);

// The "Book" stream of a workbook file as olefile reads it.
std::string BookStream(const std::string& file);

}  // namespace lumatype::test
