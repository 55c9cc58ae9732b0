#pragma once
// TDCExporter: the writer vocabulary of the highlighted-text export. The export routine
// (dcExport.h) cuts the editor's lines into runs of equal appearance and calls these
// operations; TDCRTFExporter and TDCHTMLExporter turn them into their format.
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

class TDCExporter {
public:
    explicit TDCExporter(std::ostream& stream) : stream_(stream) {}
    virtual ~TDCExporter() = default;
    TDCExporter(const TDCExporter&) = delete;
    TDCExporter& operator=(const TDCExporter&) = delete;

    virtual void WriteText(std::string_view text) = 0;
    virtual std::string EscapeText(std::string_view text) = 0;

    virtual void BeginParagraph(TDCAlignment alignment) = 0;
    virtual void EndParagraph() = 0;
    virtual void BeginPlainParagraph() = 0;
    virtual void EndPlainParagraph() = 0;
    virtual void NewLine() = 0;

    virtual void BeginFontFace(std::string_view name) = 0;
    virtual void BeginFont(std::string_view name, int charset) = 0;
    virtual void EndFont() = 0;
    virtual void BeginBigger() = 0;
    virtual void EndBigger() = 0;
    virtual void BeginSmaller() = 0;
    virtual void EndSmaller() = 0;
    virtual void BeginFontSize(int points) = 0;
    virtual void EndFontSize() = 0;
    virtual void BeginItalic() = 0;
    virtual void EndItalic() = 0;
    virtual void BeginBold() = 0;
    virtual void EndBold() = 0;
    virtual void BeginUnderline() = 0;
    virtual void EndUnderline() = 0;
    virtual void BeginStrikeOut() = 0;
    virtual void EndStrikeOut() = 0;

    virtual void BeginNumberedList() = 0;
    virtual void EndNumberedList() = 0;
    virtual void BeginBulletList() = 0;
    virtual void EndBulletList() = 0;
    virtual void BeginBulletItem() = 0;
    virtual void EndBulletItem() = 0;
    virtual void BeginNumberedItem() = 0;
    virtual void EndNumberedItem() = 0;
    virtual void BeginIndent() = 0;
    virtual void EndIndent() = 0;
    virtual void BeginSubscript() = 0;
    virtual void EndSubscript() = 0;
    virtual void BeginSuperscript() = 0;
    virtual void EndSuperscript() = 0;

    virtual void BeginColor(Color color) = 0;
    virtual void EndColor() = 0;
    virtual void BeginDocumentColor(Color color) = 0;
    virtual void EndDocumentColor() = 0;
    virtual void BeginBackColor(Color color) = 0;
    virtual void EndBackColor() = 0;

    virtual void BeginLink(std::string_view target, TDCLinkKind kind) = 0;
    virtual void EndLink() = 0;
    virtual void BeginTable(const TDCTableInfo& table) = 0;
    virtual void EndTable() = 0;
    virtual void BeginRow() = 0;
    virtual void EndRow() = 0;
    // `width` in twips (1/1440 inch).
    virtual void BeginCell(int width) = 0;
    virtual void EndCell() = 0;

    // The document frame; EndDocument finishes the output.
    virtual void BeginDocument(std::string_view title) = 0;
    virtual void EndDocument() = 0;
    // A named page of a help document: a place links of kind lkInternal can point at.
    virtual void BeginPage(std::string_view name) = 0;
    virtual void EndPage() = 0;

    virtual void WriteSpaces(int count) = 0;
    // A picture file (PNG or JPEG) shown at `width` x `height` pixels.
    virtual void WritePicture(const std::string& fileName, int width, int height) = 0;
    // True: lines arrive as stored (tabs kept); false: as displayed (tabs expanded).
    virtual bool WantsRawLines() const = 0;
    virtual void WriteRule() = 0;
    virtual void WriteExternalLink(std::string_view text, std::string_view target) = 0;

    // Space before and after paragraphs, in twips; 0 unless set.
    int SpaceBefore = 0;
    int SpaceAfter = 0;

protected:
    std::ostream& stream_;
};

// A writer class: makes a writer on a stream (the "virtual constructor" of the vocabulary).
using TDCExporterClass = std::unique_ptr<TDCExporter> (*)(std::ostream& stream);

} // namespace lumatype
