#pragma once
// TDCOfficeExporter: what the word-processor writers (.docx, .odt) share. The export routine's
// nested formatting groups are followed on stacks; each piece of text becomes a run in the look
// the open groups give it, and each look is numbered once, so a writer declares a character
// style per look and its runs only name it; blanks between two runs join the run before them
// when only the colour tells their looks apart (a blank shows no colour), so a line is a few long
// runs, not one per token and blank. A source line is a paragraph; tabs and blanks are kept as
// they stand. The document is held in memory and the package written at EndDocument.
#include "export/dcExporter.h"

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype {

// A piece of a header or footer part: text, or a field the word processor fills in.
struct TDCBandPiece {
    enum Kind { Text, PageNumber, PageCount };
    Kind kind = Text;
    std::string text;  // UTF-8, for Text
};
// Left, centre and right parts of a header or footer; all empty: none.
using TDCBandParts = std::array<std::vector<TDCBandPiece>, 3>;

// The page and document around the text.
struct TDCOfficeSetup {
    double pageWidthMm = 210, pageHeightMm = 297;  // in the page's orientation
    bool landscape = false;
    double marginLeftMm = 10, marginTopMm = 10, marginRightMm = 10, marginBottomMm = 10;
    TDCBandParts header, footer;
    std::string bandFont = "Arial";  // the look of header and footer lines
    int bandSize = 8;                // points
    bool lineNumbers = false;        // the format's own line numbering
    std::string title, author;
    int tabColumns = 8;  // columns between tab stops, in blanks of the text's font

    static bool HasBand(const TDCBandParts& band);
};

// The look of a run.
struct TDCRunLook {
    std::string font;
    int size = 10;  // points
    bool bold = false, italic = false, underline = false, strikeOut = false;
    Color color = clBlack;  // red, green and blue
    bool hasBack = false;
    Color back = clWhite;

    bool operator==(const TDCRunLook&) const = default;
};

class TDCOfficeExporter : public TDCExporter {
public:
    TDCOfficeExporter(std::ostream& stream, TDCOfficeSetup setup);

    // Control characters left out of the text (XML cannot hold them).
    long long DroppedControls() const { return dropped_; }
    // Where EndDocument leaves that count, for a caller that does not keep the writer.
    long long* DroppedSink = nullptr;

    void WriteEscapedText(std::string_view text) override;
    void WriteText(std::string_view text) override { WriteEscapedText(text); }
    void NewLine() override;
    bool WantsRawLines() const override { return true; }

    void BeginFontFace(std::string_view name) override { BeginFont(name, 1); }
    void BeginFont(std::string_view name, int charset) override;
    void EndFont() override;
    void BeginFontSize(int points) override;
    void EndFontSize() override;
    void BeginBold() override { changed(++bold_); }
    void EndBold() override { changed(--bold_); }
    void BeginItalic() override { changed(++italic_); }
    void EndItalic() override { changed(--italic_); }
    void BeginUnderline() override { changed(++underline_); }
    void EndUnderline() override { changed(--underline_); }
    void BeginStrikeOut() override { changed(++strikeOut_); }
    void EndStrikeOut() override { changed(--strikeOut_); }
    void BeginColor(Color color) override;
    void EndColor() override;
    void BeginBackColor(Color color) override;
    void EndBackColor() override;
    void BeginDocumentColor(Color color) override;

    void BeginDocument(std::string_view title) override;
    void EndDocument() override;
    void DeclareLanguage(std::string_view language) override { language_ = language; }

protected:
    // A run of text (UTF-8 as given) in look number `look`, on the current line.
    virtual void writeRun(int look, std::string_view text) = 0;
    // Ends the current line's paragraph and starts the next.
    virtual void writeLineBreak() = 0;
    // The whole package, at EndDocument.
    virtual void writePackage(std::ostream& out) = 0;

    // `text` escaped into `out`, its dropped characters counted.
    void appendEscaped(std::string& out, std::string_view text);

    const std::vector<TDCRunLook>& looks() const { return looks_; }
    const TDCOfficeSetup& setup() const { return setup_; }
    const std::string& documentTitle() const { return title_; }
    // The page's language tag ("ja", "zh-TW" …), "" when it declares none.
    const std::string& language() const { return language_; }
    Color pageColor() const { return pageColor_; }
    // The first look's font and size: the document's default.
    TDCRunLook baseLook() const;
    // The installed faces a word processor should set East Asian and complex-script text of
    // `font` in (the font's own name when it has those characters, or none is installed).
    std::string eastAsianFace(const std::string& font);
    std::string complexFace(const std::string& font);
    // The width of `tabColumns` blanks of the base look's font, in twips.
    long tabStopTwips();
    // Page measures in twips.
    static long twips(double mm) { return std::lround(mm * 1440.0 / 25.4); }
    // The width between the margins, in twips.
    long textWidthTwips() const;
    // "RRGGBB" of a colour (red, green and blue).
    static std::string hexColor(Color rgb);

private:
    int currentLook();
    // Writes the run gathered so far.
    void flushRun();
    // Whether a blank in look `a` shows as one in look `b`: the same face, size and style, no
    // line through or under it and no background.
    bool blanksAlike(int a, int b) const;
    void changed(int) { cachedLook_ = -1; }

    TDCOfficeSetup setup_;
    std::vector<TDCRunLook> looks_;
    std::unordered_map<std::string, int> lookKeys_;
    std::vector<std::string> fonts_;
    std::vector<int> sizes_;
    std::vector<Color> colors_, backs_;
    int bold_ = 0, italic_ = 0, underline_ = 0, strikeOut_ = 0;
    int cachedLook_ = -1;  // the look of the open groups, until one opens or closes
    int runLook_ = -1;     // the look of the run gathered in runText_
    std::string runText_;
    std::string title_, language_;
    Color pageColor_ = clWhite;
    long long dropped_ = 0;
    std::unordered_map<std::string, std::string> eastAsian_, complex_;
};

}  // namespace lumatype
