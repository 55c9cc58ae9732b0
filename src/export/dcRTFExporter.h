#pragma once
// TDCRTFExporter: the writer vocabulary as an RTF document. Output is assembled in memory and
// written at EndDocument, with the rest of the header that only the whole document knows (the
// code page when the text leaves ASCII, the font and colour tables) inserted after "\rtf1\ansi".
// The pieces are kept in blocks of about a megabyte, so a large document is never copied while
// it grows.
#include "export/AnsiText.h"
#include "export/EscapeTable.h"
#include "export/dcExporter.h"

#include <optional>
#include <string>
#include <vector>

namespace lumatype {

class TDCRTFExporter : public TDCExporter {
public:
    explicit TDCRTFExporter(std::ostream& stream);
    static std::unique_ptr<TDCExporter> Create(std::ostream& stream);
    // The document goes into `target` (given room for it at once) instead of the stream.
    void WriteInto(std::string& target) { target_ = &target; }
    // Columns between tab stops, as the editors show them: the document's default tab stop is
    // that many blanks of the font the first tab is written in (readers' default is half an inch,
    // six columns of a 10-point fixed-pitch face).
    int TabColumns = 8;

    void WriteText(std::string_view text) override;
    std::string EscapeText(std::string_view text) override;
    void WriteEscapedText(std::string_view text) override;

    void BeginParagraph(TDCAlignment alignment) override;
    void EndParagraph() override;
    void BeginPlainParagraph() override;
    void EndPlainParagraph() override;
    void NewLine() override;

    void BeginFontFace(std::string_view name) override;
    void BeginFont(std::string_view name, int charset) override;
    void EndFont() override;
    void BeginBigger() override;
    void EndBigger() override;
    void BeginSmaller() override;
    void EndSmaller() override;
    void BeginFontSize(int points) override;
    void EndFontSize() override;
    void BeginItalic() override;
    void EndItalic() override;
    void BeginBold() override;
    void EndBold() override;
    void BeginUnderline() override;
    void EndUnderline() override;
    void BeginStrikeOut() override;
    void EndStrikeOut() override;

    void BeginNumberedList() override;
    void EndNumberedList() override;
    void BeginBulletList() override;
    void EndBulletList() override;
    void BeginBulletItem() override;
    void EndBulletItem() override;
    void BeginNumberedItem() override;
    void EndNumberedItem() override;
    void BeginIndent() override;
    void EndIndent() override;
    void BeginSubscript() override;
    void EndSubscript() override;
    void BeginSuperscript() override;
    void EndSuperscript() override;

    void BeginColor(Color color) override;
    void EndColor() override;
    // The document colour is not written (the base's do-nothing operations).
    void BeginBackColor(Color color) override;
    void EndBackColor() override;

    void BeginLink(std::string_view target, TDCLinkKind kind) override;
    void EndLink() override;
    void BeginTable(const TDCTableInfo& table) override;
    void EndTable() override;
    void BeginRow() override;
    void EndRow() override;
    void BeginCell(int width) override;
    void EndCell() override;

    void BeginDocument(std::string_view title) override;
    void EndDocument() override;
    void DeclareLanguage(std::string_view language) override;
    // A page of another colour than white (a colour theme's) is the document's background.
    void BeginDocumentColor(Color color) override;
    void BeginPage(std::string_view name) override;
    void EndPage() override;

    void WriteSpaces(int count) override;
    void WritePicture(const std::string& fileName, int width, int height) override;
    bool WantsRawLines() const override { return true; }
    void WriteRule() override;
    void WriteExternalLink(std::string_view text, std::string_view target) override;
    // Each source line becomes a paragraph whose rows after the first hang under the text: the
    // number, padded to the widest, then a tab to the hanging indent.
    void BeginLineNumbers(const TDCLineNumbers& numbers) override;
    void WriteLineNumber(int number) override;

    // A run's groups are the same control words for the same look; the fonts and sizes open
    // (for the first tab's font) are only looked at in runs holding a tab, which open group by group.
    bool FormattingRepeats() const override { return true; }
    void RecordFormatting(std::string* into) override;
    void WriteFormatting(std::string_view bytes) override { body() += bytes; }

protected:
    // The opening of a number's group ("{\plain\fN\fsN\cfN "), how many digits it pads to, and
    // what the group and the paragraphs' hanging indent ("\liN\fi-N\txN") hold.
    struct NumberLook {
        std::string open;
        size_t digits = 1;
        long indent = 0;  // twips
        int font = 0;
        int halfPoints = 24;
        int color = 0;
    };
    NumberLook numberLook(const TDCLineNumbers& numbers);
    // The table index of a run's font (the font before it is looked up once), noted as open.
    int openFont(std::string_view name, int charset);
    // A tab written in the innermost open font and size: the first one sets the default tab stop.
    void noteTab();
    int fontIndex(std::string_view name, int charset);
    int colorIndex(Color color);
    Color tableColor(int index) const { return colors_[static_cast<size_t>(index)]; }
    // What follows "{\rtf1\ansi": the code page and "\uc1" when the text left ASCII, the East
    // Asian language when the page declares one, then the font and colour tables.
    void writeHeader(std::string& out) const;

    // The fonts (entries of knownFonts_) and sizes of the groups open now (innermost last).
    std::vector<size_t> openFonts_;
    std::vector<int> openSizes_;
    bool textLeftAscii_ = false;  // text outside ASCII given past ansi_ (it decides the header's code page)
    int farEastLanguage_ = 0;     // \deflangfe: decides the forms of the ideographs; 0 = none

private:
    struct FontEntry {
        std::string name;
        int charset;
    };

    // A place in the pieces: block and offset.
    struct Position {
        size_t block = 0;
        size_t offset = 0;
    };
    // The block that pieces are appended to now.
    std::string& body()
    {
        if (blocks_.back().size() >= kBlockSize)
            newBlock();
        return blocks_.back();
    }
    void newBlock();
    Position end() const { return { blocks_.size() - 1, blocks_.back().size() }; }
    // "{\w " and a line break: the opening of every group but fonts and colours.
    void openGroup(std::string_view word);
    void closeGroup() { body() += '}'; }

    static constexpr size_t kBlockSize = 1 << 20;
    std::vector<std::string> blocks_;    // the pieces, in order
    std::optional<Position> headerEnd_;  // where the rest of the header goes
    std::string* record_ = nullptr;      // RecordFormatting's string, and where its bytes start
    Position recordFrom_;
    std::vector<FontEntry> fonts_;
    std::vector<Color> colors_;      // red, green and blue of each table entry
    int relativeSize_ = 24;          // half-points, for Bigger / Smaller
    std::vector<int> listCounters_;  // one per open list; 0 for bullet lists
    TDCTableInfo table_;
    Position rowStart_;
    std::vector<int> cellWidths_;
    std::optional<std::pair<std::string, int>> tabFont_;  // the first tab's font and size
    AnsiText ansi_;   // text
    AnsiText names_;  // font names
    struct KnownFont {
        std::string name;  // as given to BeginFont
        int charset;
        int index;  // in the font table
    };
    std::vector<KnownFont> knownFonts_;  // every font given to BeginFont, each once
    size_t lastFont_ = 0;                // the entry of the last one
    // "{\fN ", "{\fsN " and its line break, "{\cfN " and "{\highlightN ": made once per number
    // below kMadeWords (table entries, sizes) and kept, since every run writes several.
    static constexpr long kMadeWords = 4096;
    std::vector<std::string> fontWords_, sizeWords_, colorWords_, backWords_;
    void appendWord(std::vector<std::string>& made, std::string_view prefix, long n, std::string_view after = {});
    // The colour table's entry of a colour, added when new.
    int tableIndex(Color color);
    EscapedRoom escaped_;  // WriteEscapedText's text, escaped
    std::vector<std::pair<Color, int>> knownColors_;  // the colours looked up so far and their entries
    std::string* target_ = nullptr;
    std::optional<NumberLook> numbers_;  // set while lines are numbered
    Color pageColor_ = clWhite;          // the document's background, written unless white
};

}  // namespace lumatype
