/*
 * Keeps one static table of the export formats and looks up rows in it by name, window command or
 * batch number. An Engine row carries a factory made from the makeEngine template, and each call
 * of that factory builds a new engine of its type; the RTF, HTML, Word and OpenDocument rows leave
 * the factory null and the text area Standard. Every lookup runs findBy, a linear search that
 * compares one chosen member of each row and returns the first match.
 */
#include "convert/ExportFormats.h"

#include "images/gtBMPEng.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"
#include "images/gtSVGEng.h"
#include "pdf/gtExPDFEng.h"
#include "sheets/gtExXLSEng.h"
#include "sheets/gtLotusEng.h"
#include "sheets/gtQProEng.h"
#include "sheets/gtXLSXEng.h"

#include <algorithm>

namespace lumatype {
namespace {

template <class Engine> std::unique_ptr<TgtCustomDocumentEngine> makeEngine() { return std::make_unique<Engine>(); }

// The span views the static table, so the pointer returned stays valid for the whole run.
template <class Key> const ExportFormat* findBy(Key key, Key ExportFormat::*field)
{
    auto formats = ExportFormats();
    auto it = std::find_if(formats.begin(), formats.end(), [&](const ExportFormat& f) { return f.*field == key; });
    return it == formats.end() ? nullptr : &*it;
}

}  // namespace

std::span<const ExportFormat> ExportFormats()
{
    using enum ExportRoad;
    // A function-local static, built once. Members missing at the end of a row take their
    // defaults: no factory and the Standard area.
    static const ExportFormat table[] = {
        { 0, "ConvertToHTML", "html", ".html", "", TidiedHtml },
        { -1, "", "html-raw", ".html", "", RawHtml },
        { 1, "ConvertToRTF", "rtf", ".rtf", "Word Documents (*.doc; *.rtf)|*.doc; *.rtf|All Files (*.*)|*.*", Rtf },
        { 2, "ConvertToPDF", "pdf", ".pdf", "PDF Documents (*.pdf)|*.pdf|All Files (*.*)|*.*", Engine,
            makeEngine<TgtPDFEngine>, ExportTextArea::PageOrOptions },
        { 3, "ConvertToLotus", "wk1", ".wk1", "Lotus Documents (*.wk1)|*.wk1|All Files (*.*)|*.*", Engine,
            makeEngine<TgtLotusEngine> },
        { 4, "ConvertToBitmap", "bmp", ".bmp", "Bitmaps (*.bmp)|*.bmp|All Files (*.*)|*.*", Engine,
            makeEngine<TgtBMPEngine>, ExportTextArea::Page },
        { 5, "ConvertToPNG", "png", ".png", "PNG Images (*.png)|*.png|All Files (*.*)|*.*", Engine,
            makeEngine<TgtPNGEngine>, ExportTextArea::Page },
        { 6, "ConvertToJPG", "jpg", ".jpg", "JPG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*", Engine,
            makeEngine<TgtJPEGEngine>, ExportTextArea::Page },
        { 7, "ConvertToSVG", "svg", ".svg", "SVG Documents (*.svg)|*.svg|All Files (*.*)|*.*", Engine,
            makeEngine<TgtSVGEngine>, ExportTextArea::Page },
        { 8, "ConvertToQuattroPro", "wb1", ".wb1", "QuattroPro Documents (*.wb1)|*.wb1|All Files (*.*)|*.*", Engine,
            makeEngine<TgtQuattroProEngine> },
        { 9, "ConvertToExcel", "xls", ".xls", "Excel Documents (*.xls)|*.xls|All Files (*.*)|*.*", Engine,
            makeEngine<TgtExcelEngine> },
        { 10, "ConvertToWord", "docx", ".docx", "Word Documents (*.docx)|*.docx|All Files (*.*)|*.*", Docx },
        { 11, "ConvertToOpenDocument", "odt", ".odt", "OpenDocument Text (*.odt)|*.odt|All Files (*.*)|*.*", Odt },
        { 12, "ConvertToExcelWorkbook", "xlsx", ".xlsx", "Excel Workbooks (*.xlsx)|*.xlsx|All Files (*.*)|*.*", Engine,
            makeEngine<TgtXLSXEngine> },
    };
    return table;
}

const ExportFormat* FindExportFormat(std::string_view name) { return findBy(name, &ExportFormat::name); }

const ExportFormat* FindExportCommand(std::string_view command)
{
    // The raw-HTML row has an empty command, so without this check an empty string would find it.
    return command.empty() ? nullptr : findBy(command, &ExportFormat::command);
}

const ExportFormat* FindExportNumber(int number)
{
    // Likewise, -1 marks the command-line-only row, so negative numbers never match.
    return number < 0 ? nullptr : findBy(number, &ExportFormat::number);
}

}  // namespace lumatype
