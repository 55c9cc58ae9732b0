#pragma once
// TDCHTMLExporter: the writer vocabulary as a simple, old-style tagged HTML page (font, size,
// colour and style tags per run). Gathered in a buffer that goes to the stream a quarter of a
// megabyte at a time (a page is tens of bytes of tags per run of text: a stream call each cost
// more than the rest); all of it is in the stream after EndDocument, Flush, or when the writer
// is destroyed. The text keeps the encoding
// of its source (UTF-8 stays UTF-8, a page read in the ANSI code page is written back in it).
// The page is meant for the formatter, which rewrites it.
#include "export/AnsiText.h"
#include "export/EscapeTable.h"
#include "export/dcExporter.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumatype {

class TDCHTMLExporter : public TDCExporter {
public:
    // Text is written as UTF-8, or, with a code page, converted to it (characters it cannot
    // hold as "&#N;").
    explicit TDCHTMLExporter(std::ostream& stream, int codePage = 0);
    ~TDCHTMLExporter() override;
    static std::unique_ptr<TDCExporter> Create(std::ostream& stream);
    // A writer for text that came from a file in the ANSI code page.
    static std::unique_ptr<TDCExporter> CreateAnsi(std::ostream& stream);

    // The HTML SIZE (1..7) of a font size in points.
    static int HtmlFontSize(int points);

    void WriteText(std::string_view text) override;
    std::string EscapeText(std::string_view text) override;
    void WriteEscapedText(std::string_view text) override;
    // Hands what is buffered to the stream.
    void Flush();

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
    void BeginDocumentColor(Color color) override;
    void EndDocumentColor() override;
    // The background colour of runs is not written (the base's do-nothing operations).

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
    void BeginPage(std::string_view name) override;
    void EndPage() override;

    void WriteSpaces(int count) override;
    void WritePicture(const std::string& fileName, int width, int height) override;
    // Lines arrive as displayed, tabs expanded (the base's WantsRawLines).
    void WriteRule() override;
    void WriteExternalLink(std::string_view text, std::string_view target) override;
    // A number is a span of its own style (class "lineno"), padded to the widest with blanks.
    void BeginLineNumbers(const TDCLineNumbers& numbers) override;
    void WriteLineNumber(int number) override;

    // The name of the last tag written with attributes.
    std::string_view PreviousTagName() const { return previousTagName_; }

    // After a font tag, a run's tags and closings are the same bytes for the same look.
    bool FormattingRepeats() const override { return previousTagName_ == "font"; }
    void RecordFormatting(std::string* into) override { record_ = into; }
    void WriteFormatting(std::string_view bytes) override { write(bytes); }

private:
    using Attribute = std::pair<std::string_view, std::string_view>;
    // A tag with attributes (empty values left out); a line break goes before it when the
    // previous such tag had another name. Names are literals: the previous one is kept as a view.
    void writeTag(std::string_view name, std::initializer_list<Attribute> attributes);
    // A tag made before (its whole text) by the same rule.
    void writeMadeTag(std::string_view name, std::string_view tag);
    // Copies into the buffer; a piece that does not fit after what is there goes out first.
    void write(std::string_view text)
    {
        if (record_)
            record_->append(text);
        if (text.size() > kBufferSize - used_)
            writeLarge(text);
        else if (!text.empty()) {  // an empty view may hold no address at all
            std::memcpy(out_.get() + used_, text.data(), text.size());
            used_ += text.size();
        }
        if (used_ >= kFlushSize)
            Flush();
    }
    void writeLarge(std::string_view text);

    static constexpr size_t kFlushSize = 256 * 1024;
    static constexpr size_t kBufferSize = kFlushSize + kFlushSize / 4;
    std::unique_ptr<char[]> out_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
    size_t used_ = 0;
    std::string_view previousTagName_;
    std::string* record_ = nullptr;  // where RecordFormatting copies what is written
    EscapedRoom escaped_;  // WriteEscapedText's text, escaped
    std::optional<AnsiText> ansi_;
    std::string converted_;
    std::string tag_;  // the tag being made
    // The font tags of the faces, HTML sizes and colours of runs so far, each made once.
    std::vector<std::pair<std::string, std::string>> faceTags_;
    std::vector<std::pair<int, std::string>> sizeTags_;
    std::vector<std::pair<Color, std::string>> colorTags_;
    std::string numberOpen_;  // the number span's opening tag; empty while lines are not numbered
    size_t numberDigits_ = 1;
};

}  // namespace lumatype
