#include "export/dcRichTextExporter.h"

#include "platform/CodePage.h"
#include "export/dcExport.h"
#include "platform/Font.h"
#include "platform/PageLanguage.h"
#include "platform/richedit/RtfReader.h"

#include <algorithm>
#include <ostream>

namespace lumatype {
namespace {

// The stream the writer vocabulary asks for: nothing is written to it.
std::ostream& noStream()
{
    static std::ostream none(nullptr);
    return none;
}

}  // namespace

TDCRichTextExporter::TDCRichTextExporter(RtfDocument& doc)
    : TDCRTFExporter(noStream())
    , doc_(doc)
    , builder_(doc)
{
}

void TDCRichTextExporter::close()
{
    if (stack_.empty())
        return;
    if (stack_.size() == 1 && !rootClosed_) {
        finalChr_ = state_.chr;
        finalPara_ = paras_[state_.para];
        rootClosed_ = true;
    }
    state_ = stack_.back();
    stack_.pop_back();
    if (paras_.size() > state_.para + 1)
        paras_.resize(state_.para + 1);  // the closed group's own format goes with it
}

ParaFormat& TDCRichTextExporter::changePara()
{
    if (!stack_.empty() && stack_.back().para == state_.para) {
        paras_.push_back(paras_[state_.para]);
        state_.para = paras_.size() - 1;
    }
    return paras_[state_.para];
}

// ---- text ----

// Unescaped text may hold control words: only the RTF reader knows what it makes of them.
void TDCRichTextExporter::WriteText(std::string_view) { unfaithful(); }

void TDCRichTextExporter::WriteEscapedText(std::string_view text)
{
    // What the reader takes from the writer's text: ASCII as it is, a tab from "\tab", every other
    // character from its "\uN" (UTF-16 units); control characters but the tab carry no text.
    // The units are written in place: ASCII takes one each, the rest at most one a byte.
    if (text.find('\t') != std::string_view::npos)
        noteTab();
    chars_.resize(text.size());
    std::size_t n = 0;
    auto keep = [&](char16_t unit) {
        if (unit >= 0x20 || unit == u'\t')
            chars_[n++] = unit;
    };
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            keep(c);
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80)
            ++i;
        textLeftAscii_ = true;
        const std::u16string units = Utf8ToUtf16(text.substr(start, i - start));
        if (n + units.size() > chars_.size())
            chars_.resize(n + units.size());
        for (char16_t unit : units)
            keep(unit);
    }
    chars_.resize(n);
    append(chars_);
}

void TDCRichTextExporter::WriteSpaces(int count)
{
    chars_.assign(static_cast<size_t>(std::max(0, count)), u' ');
    append(chars_);
}

void TDCRichTextExporter::NewLine()
{
    // "{\line }", or "{\par }" while lines are numbered.
    open();
    if (numbers_)
        builder_.endParagraph(para(), state_.chr);
    else
        append(u"\v");
    close();
}

void TDCRichTextExporter::BeginLineNumbers(const TDCLineNumbers& numbers)
{
    // "\liN\fi-N\txN" in the document's group.
    NumberLook look = numberLook(numbers);
    const int indent = static_cast<int>(std::clamp<long>(look.indent, -kMaxTwips - 1L, kMaxTwips + 1L));
    ParaFormat& own = changePara();
    own.leftIndent = ClampTwips(indent);
    own.firstIndent = ClampTwips(-indent);
    AddTabStop(own, ClampTwips(indent));
    numbers_ = std::move(look);
}

void TDCRichTextExporter::WriteLineNumber(int number)
{
    // "{\plain\fN\fsN\cfN  42\tab}"
    if (!numbers_)
        return;
    open();
    state_.chr = CharFormat {};
    state_.chr.font = numbers_->font;
    state_.chr.halfPoints = FontHalfPoints(numbers_->halfPoints);
    state_.chr.color = tableColor(numbers_->color);
    const std::string digits = std::to_string(number);
    chars_.assign(numbers_->digits > digits.size() ? numbers_->digits - digits.size() : 0, u' ');
    chars_.append(digits.begin(), digits.end());
    chars_ += u'\t';
    append(chars_);
    close();
}

// ---- document ----

void TDCRichTextExporter::BeginDocument(std::string_view)
{
    // "{\rtf1\ansi …" then "{\plain[\sbN\saN] ".
    open();
    open();
    state_.chr = CharFormat {};
    if (SpaceBefore > 0 || SpaceAfter > 0) {
        ParaFormat& own = changePara();
        own.spaceBefore = std::max(0, ClampTwips(SpaceBefore));
        own.spaceAfter = std::max(0, ClampTwips(SpaceAfter));
    }
}

// "\langfeN" in the text is a word the reader passes over; the header's "\deflangfeN" counts.
void TDCRichTextExporter::DeclareLanguage(std::string_view language) { farEastLanguage_ = FarEastLanguageId(language); }

void TDCRichTextExporter::EndDocument()
{
    close();
    close();
    if (rootClosed_)
        builder_.finish(finalPara_, finalChr_);
    else
        builder_.finish(para(), state_.chr);
    // The font table, the default tab stop, the code page the fonts take and the East Asian
    // language are the header's: read from the header the RTF writer would write.
    std::string header = "{\\rtf1\\ansi";
    writeHeader(header);
    header += '}';
    RtfDocument tables;
    ReadRtf(header, tables);
    doc_.fonts = std::move(tables.fonts);
    doc_.defaultFont = tables.defaultFont;
    doc_.defaultTabWidth = tables.defaultTabWidth;
    doc_.hanCharset = tables.hanCharset;
    numbers_.reset();
    openFonts_.clear();
    openSizes_.clear();
}

// ---- character formatting ----

void TDCRichTextExporter::BeginFont(std::string_view name, int charset)
{
    // "{\fN ": the reader maps the characters of a symbol font, which this writer does not.
    if (charset == SYMBOL_CHARSET)
        unfaithful();
    open();
    state_.chr.font = openFont(name, charset);
}

void TDCRichTextExporter::EndFont()
{
    if (!openFonts_.empty())
        openFonts_.pop_back();
    close();
}

void TDCRichTextExporter::BeginFontSize(int points)
{
    openSizes_.push_back(points);
    open();
    state_.chr.halfPoints = FontHalfPoints(2 * points);
}

void TDCRichTextExporter::EndFontSize()
{
    if (!openSizes_.empty())
        openSizes_.pop_back();
    close();
}

void TDCRichTextExporter::BeginBold()
{
    open();
    state_.chr.bold = true;
}

void TDCRichTextExporter::BeginItalic()
{
    open();
    state_.chr.italic = true;
}

void TDCRichTextExporter::BeginUnderline()
{
    open();
    state_.chr.underline = true;
}

void TDCRichTextExporter::BeginStrikeOut()
{
    open();
    state_.chr.strike = true;
}

void TDCRichTextExporter::BeginColor(Color color)
{
    open();
    state_.chr.color = tableColor(colorIndex(color));
}

void TDCRichTextExporter::BeginBackColor(Color color)
{
    open();
    state_.chr.background = tableColor(colorIndex(color));
}

bool ExportRichText(TDCMemo& memo, RtfDocument& doc, const TDCExportOptions& options)
{
    TDCRichTextExporter writer(doc);
    writer.TabColumns = memo.TabSize;  // as ExportRTFToString
    ExportMemo(memo, writer, options);
    return writer.Faithful();
}

}  // namespace lumatype
