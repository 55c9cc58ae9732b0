#pragma once
// TDCRichTextExporter: the highlighted text straight into the rich-text control's document, as
// the RTF reader would build it from what TDCRTFExporter writes, without the RTF text in between
// (the engine road of a conversion: writing the RTF and reading it back cost a fifth of a PDF).
//
// It keeps the writer's decisions (font and colour tables, the default tab stop, the code page,
// the East Asian language) by being that writer, and follows the reader's groups: each Begin…
// opens a group with one change of the character format, each End… closes it. Only the
// vocabulary of the highlighted-text export is followed; any other operation, or a symbol font
// (whose characters the reader maps), leaves the document unfaithful (Faithful() false) and the
// caller takes the RTF road instead.
#include "export/dcRTFExporter.h"
#include "platform/richedit/RtfDocument.h"
#include "platform/richedit/RtfDocumentBuilder.h"

#include <optional>
#include <vector>

namespace lumatype {

class TDCRichTextExporter : public TDCRTFExporter {
public:
    // The document is built into `doc` (replaced).
    explicit TDCRichTextExporter(RtfDocument& doc);

    // False when the export used an operation this writer does not follow: `doc` is then not
    // what the RTF reader would make of the RTF text.
    bool Faithful() const { return faithful_; }

    // Every group opens and closes a character format of the document: nothing to replay.
    bool FormattingRepeats() const override { return false; }

    void WriteText(std::string_view text) override;
    void WriteEscapedText(std::string_view text) override;
    void WriteSpaces(int count) override;
    void NewLine() override;

    void BeginFont(std::string_view name, int charset) override;
    void EndFont() override;
    void BeginFontSize(int points) override;
    void EndFontSize() override;
    void BeginBold() override;
    void EndBold() override { close(); }
    void BeginItalic() override;
    void EndItalic() override { close(); }
    void BeginUnderline() override;
    void EndUnderline() override { close(); }
    void BeginStrikeOut() override;
    void EndStrikeOut() override { close(); }
    void BeginColor(Color color) override;
    void EndColor() override { close(); }
    void BeginBackColor(Color color) override;
    void EndBackColor() override { close(); }

    void BeginDocument(std::string_view title) override;
    void EndDocument() override;
    void DeclareLanguage(std::string_view language) override;
    void BeginLineNumbers(const TDCLineNumbers& numbers) override;
    void WriteLineNumber(int number) override;

    // The rest of the vocabulary is not followed.
    void BeginParagraph(TDCAlignment) override { unfaithful(); }
    void EndParagraph() override { unfaithful(); }
    void BeginPlainParagraph() override { unfaithful(); }
    void EndPlainParagraph() override { unfaithful(); }
    void BeginFontFace(std::string_view) override { unfaithful(); }
    void BeginBigger() override { unfaithful(); }
    void EndBigger() override { unfaithful(); }
    void BeginSmaller() override { unfaithful(); }
    void EndSmaller() override { unfaithful(); }
    void BeginNumberedList() override { unfaithful(); }
    void EndNumberedList() override { unfaithful(); }
    void BeginBulletList() override { unfaithful(); }
    void EndBulletList() override { unfaithful(); }
    void BeginBulletItem() override { unfaithful(); }
    void EndBulletItem() override { unfaithful(); }
    void BeginNumberedItem() override { unfaithful(); }
    void EndNumberedItem() override { unfaithful(); }
    void BeginIndent() override { unfaithful(); }
    void EndIndent() override { unfaithful(); }
    void BeginSubscript() override { unfaithful(); }
    void EndSubscript() override { unfaithful(); }
    void BeginSuperscript() override { unfaithful(); }
    void EndSuperscript() override { unfaithful(); }
    void BeginLink(std::string_view, TDCLinkKind) override { unfaithful(); }
    void EndLink() override { unfaithful(); }
    void BeginTable(const TDCTableInfo&) override { unfaithful(); }
    void EndTable() override { unfaithful(); }
    void BeginRow() override { unfaithful(); }
    void EndRow() override { unfaithful(); }
    void BeginCell(int) override { unfaithful(); }
    void EndCell() override { unfaithful(); }
    void BeginPage(std::string_view) override { unfaithful(); }
    void EndPage() override { unfaithful(); }
    void WritePicture(const std::string&, int, int) override { unfaithful(); }
    void WriteRule() override { unfaithful(); }
    void WriteExternalLink(std::string_view, std::string_view) override { unfaithful(); }

private:
    // What a group of the reader holds: its character format, and its paragraph format as an
    // index into paras_. A group shares its enclosing group's paragraph format until it changes
    // it (only the document's groups do), so opening and closing the groups of every run copies
    // a few bytes.
    struct State {
        CharFormat chr;
        std::size_t para = 0;
    };
    void open() { stack_.push_back(state_); }
    void close();
    void append(std::u16string_view text) { builder_.append(text, state_.chr); }
    void unfaithful() { faithful_ = false; }
    const ParaFormat& para() const { return paras_[state_.para]; }
    // The current group's own paragraph format, to change: a copy of the enclosing group's on
    // the first change.
    ParaFormat& changePara();

    RtfDocument& doc_;
    RtfDocumentBuilder builder_;
    std::vector<State> stack_;
    State state_;
    // The paragraph formats of the open groups, the outermost first: an open group's index is
    // never below its enclosing group's, and what is past the current group's belongs to
    // groups closed already (dropped as they close).
    std::vector<ParaFormat> paras_ = std::vector<ParaFormat>(1);
    // The formats inside the outermost group when it closed.
    CharFormat finalChr_;
    ParaFormat finalPara_;
    bool rootClosed_ = false;
    std::optional<NumberLook> numbers_;
    std::u16string chars_;  // reused: a run's text
    bool faithful_ = true;
};

struct TDCExportOptions;
class TDCMemo;

// The document the rich-text control reads from ExportRTFToString's RTF, built into `doc` without
// it. False when the text needs what only the RTF road gives (`doc` is then to be dropped).
bool ExportRichText(TDCMemo& memo, RtfDocument& doc, const TDCExportOptions& options);

}  // namespace lumatype
