#pragma once
// TDCExporter: the writer vocabulary of the highlighted-text export. The export routine
// (dcExport.h) cuts the editor's lines into runs of equal appearance and calls these
// operations; TDCRTFExporter and TDCHTMLExporter turn them into their format. Every operation
// does nothing unless a writer overrides it (EscapeText gives the text unchanged, WantsRawLines
// false), so a writer overrides only what it writes.
//
// Every text argument is UTF-8 (the editor's text); a writer converts to its output encoding.
// Colours are the system's colour values (platform/Color.h), resolved when written out.
#include "platform/Color.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace lumatype {

// Paragraph alignment of BeginParagraph.
enum TDCAlignment { taLeftJustify = 0, taCenter = 1, taRightJustify = 2, taJustify = 3 };

// What a link points at: an outside address, or a page (BeginPage) of the same document.
enum TDCLinkKind { lkExternal, lkInternal };

// The table of BeginTable: how many columns and how wide its borders are (0: none).
struct TDCTableInfo {
    int columns = 1;
    int borderWidth = 0;
};

// The look of line numbers (TDCExporter::BeginLineNumbers): the largest number the document
// will carry, the font (a fixed-pitch face: numbers are padded to the widest with blanks) and
// its colour.
struct TDCLineNumbers {
    int lastNumber = 1;
    std::string fontName = "Courier New";
    int fontSize = 10;  // points
    Color color = clGray;
};

class TDCExporter {
public:
    explicit TDCExporter(std::ostream& stream)
        : stream_(stream)
    {
    }
    virtual ~TDCExporter() = default;
    TDCExporter(const TDCExporter&) = delete;
    TDCExporter& operator=(const TDCExporter&) = delete;

    virtual void WriteText(std::string_view /*text*/) { }
    virtual std::string EscapeText(std::string_view text) { return std::string(text); }
    // WriteText(EscapeText(text)); a writer may do it without the intermediate string.
    virtual void WriteEscapedText(std::string_view text) { WriteText(EscapeText(text)); }

    virtual void BeginParagraph(TDCAlignment /*alignment*/) { }
    virtual void EndParagraph() { }
    virtual void BeginPlainParagraph() { }
    virtual void EndPlainParagraph() { }
    virtual void NewLine() { }

    virtual void BeginFontFace(std::string_view /*name*/) { }
    virtual void BeginFont(std::string_view /*name*/, int /*charset*/) { }
    virtual void EndFont() { }
    virtual void BeginBigger() { }
    virtual void EndBigger() { }
    virtual void BeginSmaller() { }
    virtual void EndSmaller() { }
    virtual void BeginFontSize(int /*points*/) { }
    virtual void EndFontSize() { }
    virtual void BeginItalic() { }
    virtual void EndItalic() { }
    virtual void BeginBold() { }
    virtual void EndBold() { }
    virtual void BeginUnderline() { }
    virtual void EndUnderline() { }
    virtual void BeginStrikeOut() { }
    virtual void EndStrikeOut() { }

    virtual void BeginNumberedList() { }
    virtual void EndNumberedList() { }
    virtual void BeginBulletList() { }
    virtual void EndBulletList() { }
    virtual void BeginBulletItem() { }
    virtual void EndBulletItem() { }
    virtual void BeginNumberedItem() { }
    virtual void EndNumberedItem() { }
    virtual void BeginIndent() { }
    virtual void EndIndent() { }
    virtual void BeginSubscript() { }
    virtual void EndSubscript() { }
    virtual void BeginSuperscript() { }
    virtual void EndSuperscript() { }

    virtual void BeginColor(Color /*color*/) { }
    virtual void EndColor() { }
    virtual void BeginDocumentColor(Color /*color*/) { }
    virtual void EndDocumentColor() { }
    virtual void BeginBackColor(Color /*color*/) { }
    virtual void EndBackColor() { }

    virtual void BeginLink(std::string_view /*target*/, TDCLinkKind /*kind*/) { }
    virtual void EndLink() { }
    virtual void BeginTable(const TDCTableInfo& /*table*/) { }
    virtual void EndTable() { }
    virtual void BeginRow() { }
    virtual void EndRow() { }
    // `width` in twips (1/1440 inch).
    virtual void BeginCell(int /*width*/) { }
    virtual void EndCell() { }

    // The document frame; EndDocument finishes the output.
    virtual void BeginDocument(std::string_view /*title*/) { }
    virtual void EndDocument() { }
    // The language the page declares (a tag such as "ja" or "zh-TW"; "" when none), right after
    // BeginDocument and before anything else: it decides the regional forms of Han ideographs.
    virtual void DeclareLanguage(std::string_view /*language*/) { }
    // A named page of a help document: a place links of kind lkInternal can point at.
    virtual void BeginPage(std::string_view /*name*/) { }
    virtual void EndPage() { }

    virtual void WriteSpaces(int /*count*/) { }
    // A picture file (PNG or JPEG) shown at `width` x `height` pixels.
    virtual void WritePicture(const std::string& /*fileName*/, int /*width*/, int /*height*/) { }
    // True: lines arrive as stored (tabs kept); false: as displayed (tabs expanded).
    virtual bool WantsRawLines() const { return false; }
    virtual void WriteRule() { }
    virtual void WriteExternalLink(std::string_view /*text*/, std::string_view /*target*/) { }

    // Source line numbers, when the export asks for them: BeginLineNumbers once, right after
    // BeginDocument; from then on every source line starts with WriteLineNumber (its number,
    // 1-based), and NewLine ends a source line rather than breaking one.
    virtual void BeginLineNumbers(const TDCLineNumbers& /*numbers*/) { }
    virtual void WriteLineNumber(int /*number*/) { }

    // Formatting written again as bytes. While FormattingRepeats() holds, the groups of a look
    // write the same bytes each time they open or close and leave the writer as they found it,
    // so the export records them once (what is written while RecordFormatting has a string goes
    // into it as well) and later writes the bytes with WriteFormatting. A run holding a tab is
    // always opened and closed group by group (a writer may look at its open groups for a tab).
    // Writers that keep state per open group otherwise leave these as they are.
    virtual bool FormattingRepeats() const { return false; }
    virtual void RecordFormatting(std::string* /*into*/) { }  // null ends the recording
    virtual void WriteFormatting(std::string_view /*bytes*/) { }

    // Space before and after paragraphs, in twips; 0 unless set.
    int SpaceBefore = 0;
    int SpaceAfter = 0;

protected:
    std::ostream& stream_;
};

// A writer class: makes a writer on a stream (the "virtual constructor" of the vocabulary).
using TDCExporterClass = std::unique_ptr<TDCExporter> (*)(std::ostream& stream);

}  // namespace lumatype
