/*
 * Builds an RTF document in a list of string blocks: formatting calls open and close brace groups,
 * while the font and colour tables grow as text asks for them. Because those tables are known only
 * at the end, BeginDocument marks the header's position and EndDocument splices code page, tab
 * width and tables in there before writing every block to target_ or the stream. Control words for
 * common font, size and colour indices are built once and reused.
 */
#include "export/dcRTFExporter.h"

#include "platform/FontManager.h"
#include "platform/PageLanguage.h"
#include "platform/SystemInfo.h"

#include <algorithm>
#include <charconv>

namespace lumatype {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Font names compare without regard to ASCII case (a name is looked up for every coloured run).
bool sameText(std::string_view a, std::string_view b)
{
    // Only ASCII letters fold; other bytes must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string num(long n) { return std::to_string(n); }

// The tab and the three RTF specials, as text carries them.
constexpr EscapeTable kRtfEscapes { { '\t', "\\tab " }, { '\\', "\\\\" }, { '{', "\\{" }, { '}', "\\}" } };

// `prefix`, the number and a blank, appended in one piece (a run has several of these).
void appendControl(std::string& out, std::string_view prefix, long n)
{
    char word[48];
    // The prefix is capped so at least 24 bytes stay for the number and the blank; e.g. "{\\cf"
    // and 3 give "{\cf3 ".
    const size_t length = std::min(prefix.size(), sizeof word - 24);
    std::copy_n(prefix.data(), length, word);
    char* end = std::to_chars(word + length, word + sizeof word - 1, n).ptr;
    *end++ = ' ';
    out.append(word, static_cast<size_t>(end - word));
}

}  // namespace

TDCRTFExporter::TDCRTFExporter(std::ostream& stream)
    : TDCExporter(stream)
    , fonts_ { { "\\fnil Times New Roman", 1 } }
    , ansi_(ansiCodePage(), AnsiText::RtfText)
    , names_(ansiCodePage(), AnsiText::RtfBytes)
{
    newBlock();
}

void TDCRTFExporter::newBlock()
{
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockSize + kBlockSize / 8);
}

std::unique_ptr<TDCExporter> TDCRTFExporter::Create(std::ostream& stream)
{
    return std::make_unique<TDCRTFExporter>(stream);
}

void TDCRTFExporter::appendWord(std::vector<std::string>& made, std::string_view prefix, long n, std::string_view after)
{
    std::string& out = body();
    // Indices outside 0..kMadeWords−1 are built each time; others are built once into made[n] and
    // copied, e.g. colour 2 keeps "{\cf2 " in colorWords_[2].
    if (n < 0 || n >= kMadeWords) {
        appendControl(out, prefix, n);
        out += after;
        return;
    }
    if (made.size() <= static_cast<size_t>(n))
        made.resize(static_cast<size_t>(n) + 1);
    std::string& word = made[static_cast<size_t>(n)];
    if (word.empty()) {
        appendControl(word, prefix, n);
        word += after;
    }
    out += word;
}

void TDCRTFExporter::RecordFormatting(std::string* into)
{
    // A pointer starts recording from the current end; null stops it and copies what was written
    // since.
    if (into) {
        record_ = into;
        recordFrom_ = end();
        return;
    }
    if (!record_)
        return;
    // What was written since, which may have gone on into a new block.
    for (size_t b = recordFrom_.block; b < blocks_.size(); ++b)
        record_->append(std::string_view(blocks_[b]).substr(b == recordFrom_.block ? recordFrom_.offset : 0));
    record_ = nullptr;
}

void TDCRTFExporter::openGroup(std::string_view word)
{
    std::string& out = body();
    // The blank ends the control word; the CRLF only breaks the output's lines and adds no text.
    out.append("{\\", 2);
    out += word;
    out.append(" \r\n", 3);
}

int TDCRTFExporter::fontIndex(std::string_view name, int charset)
{
    // A linear, case-insensitive search; a new name is appended, so its index is its table
    // position.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (sameText(fonts_[i].name, name))
            return static_cast<int>(i);
    fonts_.push_back({ std::string(name), charset });
    return static_cast<int>(fonts_.size() - 1);
}

int TDCRTFExporter::colorIndex(Color color)
{
    // Runs repeat a few colours: each one is resolved and looked up once.
    for (const auto& [known, index] : knownColors_)
        if (known == color)
            return index;
    const int index = tableIndex(color);
    knownColors_.emplace_back(color, index);
    return index;
}

int TDCRTFExporter::tableIndex(Color color)
{
    const Color resolved = ResolveColor(color);
    const Color rgb = RGBColor(GetRValue(resolved), GetGValue(resolved), GetBValue(resolved));
    auto found = std::find(colors_.begin(), colors_.end(), rgb);
    if (found != colors_.end())
        return static_cast<int>(found - colors_.begin());
    colors_.push_back(rgb);
    return static_cast<int>(colors_.size() - 1);
}

// ---- text ----

std::string TDCRTFExporter::EscapeText(std::string_view text)
{
    std::string out;
    kRtfEscapes.append(out, text);
    if (text.find('\t') != std::string_view::npos)
        noteTab();
    return out;
}

void TDCRTFExporter::WriteEscapedText(std::string_view text)
{
    // Once a tab font is recorded, tabs are no longer searched for.
    if (!tabFont_ && text.find('\t') != std::string_view::npos)
        noteTab();
    WriteText(escaped_.escape(kRtfEscapes, text));
}

void TDCRTFExporter::noteTab()
{
    // The first tab written under an open font and size fixes the font measured for the header's
    // tab width.
    if (!tabFont_ && !openFonts_.empty() && !openSizes_.empty())
        tabFont_.emplace(knownFonts_[openFonts_.back()].name, openSizes_.back());
}

void TDCRTFExporter::WriteText(std::string_view text) { ansi_.append(body(), text); }

void TDCRTFExporter::WriteSpaces(int count) { body().append(static_cast<size_t>(std::max(0, count)), ' '); }

void TDCRTFExporter::NewLine()
{
    // With line numbers each line is its own paragraph, so the hanging indent applies to every
    // line; otherwise lines break inside one paragraph.
    openGroup(numbers_ ? "par" : "line");
    closeGroup();
}

TDCRTFExporter::NumberLook TDCRTFExporter::numberLook(const TDCLineNumbers& numbers)
{
    NumberLook look;
    // Digits of the highest number, at least 1: 1234 gives 4.
    look.digits = std::to_string(std::max(1, numbers.lastNumber)).size();
    Font font = Font::make(numbers.fontName, numbers.fontSize);
    font.height = -1000;  // thousandths of an em
    const long digitWidth = FontManager::instance().measureText(u"0", font).cx;
    // The hanging indent: the widest number and one blank, in twips, rounded up.
    const long perDigit = (digitWidth * 20L * numbers.fontSize + 999) / 1000;
    look.indent = perDigit * static_cast<long>(look.digits + 1);
    std::string name;
    names_.append(name, numbers.fontName);
    look.font = fontIndex(name, ANSI_CHARSET);
    look.halfPoints = 2 * numbers.fontSize;
    look.color = colorIndex(numbers.color);
    // The opening words of every number's group, built once; \fs takes half-points.
    look.open = "{\\plain\\f" + num(look.font) + "\\fs" + num(look.halfPoints) + "\\cf" + num(look.color) + " ";
    return look;
}

void TDCRTFExporter::BeginLineNumbers(const TDCLineNumbers& numbers)
{
    NumberLook look = numberLook(numbers);
    // The negative first-line indent hangs the number back to the margin, and the tab stop at the
    // indent puts the text after it there.
    body() += "\\li" + num(look.indent) + "\\fi-" + num(look.indent) + "\\tx" + num(look.indent) + " ";
    body() += kCrLf;
    numbers_ = std::move(look);
}

void TDCRTFExporter::WriteLineNumber(int number)
{
    if (!numbers_)
        return;
    const std::string digits = std::to_string(number);
    body() += numbers_->open;
    // Blanks pad on the left so numbers align right: 7 among four-digit numbers writes "   7".
    if (digits.size() < numbers_->digits)
        body().append(numbers_->digits - digits.size(), ' ');
    body() += digits;
    body() += "\\tab}";
}

// ---- document ----

void TDCRTFExporter::BeginDocument(std::string_view)
{
    body() += "{\\rtf1\\ansi";
    // Only the first BeginDocument sets the mark, just after "\ansi".
    if (!headerEnd_)
        headerEnd_ = end();  // the rest of the header, from its blank on, comes at EndDocument
    body() += kCrLf;
    std::string plain = "plain";
    // Both spacings are written when either is positive.
    if (SpaceBefore > 0 || SpaceAfter > 0)
        plain += "\\sb" + num(SpaceBefore) + "\\sa" + num(SpaceAfter);
    openGroup(plain);
}

void TDCRTFExporter::DeclareLanguage(std::string_view language)
{
    // Only the East Asian languages change how the text is drawn; others leave the document as it
    // was. The header's default serves readers that look there; word processors take the
    // language of each character, which the document's outer group gives all of them.
    farEastLanguage_ = FarEastLanguageId(language);
    if (farEastLanguage_ != 0)
        body() += "\\langfe" + num(farEastLanguage_) + " ";
}

void TDCRTFExporter::BeginDocumentColor(Color color) { pageColor_ = ResolveColor(color); }

void TDCRTFExporter::writeHeader(std::string& out) const
{
    // Readers decode fallback bytes and font names in the declared code page; a document all
    // in ASCII declares nothing.
    if (ansi_.leftAscii() || textLeftAscii_ || names_.leftAscii())
        out += "\\ansicpg" + num(ansi_.codePage()) + "\\uc1";
    if (farEastLanguage_ != 0)
        out += "\\deflangfe" + num(farEastLanguage_);
    if (tabFont_ && TabColumns > 0) {
        Font font = Font::make(tabFont_->first, tabFont_->second);
        font.height = -1000;  // thousandths of an em
        const long blank = FontManager::instance().measureText(u" ", font).cx;
        // Same measure as a word processor's tab stop: blank × 20 × size × columns, in
        // thousandths, rounded; no \deftab when it comes out zero.
        const long twips = (blank * 20L * tabFont_->second * TabColumns + 500) / 1000;
        if (twips > 0)
            out += "\\deftab" + num(twips);
    }
    out += ' ';
    if (!fonts_.empty()) {
        out += "{\\fonttbl\r\n";
        for (size_t i = 0; i < fonts_.size(); ++i) {
            // A font's \fN is its position in fonts_.
            out += "{\\f" + num(static_cast<long>(i)) + "\\fcharset" + num(fonts_[i].charset) + " ";
            out += fonts_[i].name;
            out += ";}\r\n";
        }
        out += "}\r\n";
    }
    if (!colors_.empty()) {
        out += "{\\colortbl\r\n";
        for (Color c : colors_)
            out += "\\red" + num(GetRValue(c)) + "\\green" + num(GetGValue(c)) + "\\blue" + num(GetBValue(c)) + ";\r\n";
        out += "}\r\n";
    }
    // A white page writes no background.
    if (pageColor_ != clWhite) {
        // Word processors show the page in the background's fill colour ($00BBGGRR as a number).
        out += "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv "
            + num(static_cast<long>(pageColor_)) + "}}}}}\r\n";
    }
}

void TDCRTFExporter::EndDocument()
{
    // Closes the plain group BeginDocument opened, then the \rtf1 group.
    closeGroup();
    closeGroup();
    std::string tables;
    if (headerEnd_)
        writeHeader(tables);
    // The target string grows once to the whole document's size.
    if (target_) {
        size_t total = tables.size();
        for (const std::string& block : blocks_)
            total += block.size();
        target_->reserve(target_->size() + total);
    }
    auto write = [&](std::string_view piece) {
        if (target_)
            target_->append(piece);
        else
            stream_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    };
    for (size_t i = 0; i < blocks_.size(); ++i) {
        std::string_view block(blocks_[i]);
        // The tables go into the block holding the mark, at its offset.
        if (headerEnd_ && headerEnd_->block == i) {
            write(block.substr(0, headerEnd_->offset));
            write(tables);
            block.remove_prefix(headerEnd_->offset);
        }
        write(block);
        // Each block's memory is released as soon as it is written.
        std::string().swap(blocks_[i]);  // written: give the memory back at once
    }
    // One empty block is left, and the header mark, line-number look, tab font and open stacks are
    // cleared.
    blocks_.assign(1, std::string());
    headerEnd_.reset();
    numbers_.reset();
    tabFont_.reset();
    openFonts_.clear();
    openSizes_.clear();
    stream_.flush();
}

// ---- character formatting ----

void TDCRTFExporter::BeginFontFace(std::string_view name) { BeginFont(name, 1); }

int TDCRTFExporter::openFont(std::string_view name, int charset)
{
    // Runs mostly repeat the font before them: each name is converted and looked up once.
    if (lastFont_ >= knownFonts_.size() || knownFonts_[lastFont_].name != name || knownFonts_[lastFont_].charset != charset) {
        lastFont_ = 0;
        while (lastFont_ < knownFonts_.size()
            && (knownFonts_[lastFont_].name != name || knownFonts_[lastFont_].charset != charset))
            ++lastFont_;
        if (lastFont_ == knownFonts_.size()) {
            std::string converted;
            names_.append(converted, name);
            // fontIndex matches only the converted name, so the same name under two charsets
            // shares one table entry with the first charset.
            knownFonts_.push_back({ std::string(name), charset, fontIndex(converted, charset) });
        }
    }
    openFonts_.push_back(lastFont_);
    return knownFonts_[lastFont_].index;
}

void TDCRTFExporter::BeginFont(std::string_view name, int charset) { appendWord(fontWords_, "{\\f", openFont(name, charset)); }

void TDCRTFExporter::EndFont()
{
    if (!openFonts_.empty())
        openFonts_.pop_back();
    closeGroup();
}

void TDCRTFExporter::BeginFontSize(int points)
{
    openSizes_.push_back(points);
    // Half-points: 10 points write "{\fs20 " and a line break.
    appendWord(sizeWords_, "{\\fs", 2L * points, kCrLf);  // the line break as openGroup writes it
}
void TDCRTFExporter::EndFontSize()
{
    if (!openSizes_.empty())
        openSizes_.pop_back();
    closeGroup();
}

void TDCRTFExporter::BeginBigger()
{
    relativeSize_ += 4;
    openGroup("fs" + num(relativeSize_));
}

void TDCRTFExporter::EndBigger()
{
    relativeSize_ -= 4;
    closeGroup();
}

void TDCRTFExporter::BeginSmaller()
{
    relativeSize_ -= 4;
    // A smaller size written is never below 2 half-points.
    openGroup("fs" + num(std::max(2, relativeSize_)));
}

void TDCRTFExporter::EndSmaller()
{
    relativeSize_ += 4;
    closeGroup();
}

// Each style is a group closed by its End, so Ends must come in the reverse order of their Begins.
void TDCRTFExporter::BeginBold() { openGroup("b"); }
void TDCRTFExporter::EndBold() { closeGroup(); }
void TDCRTFExporter::BeginItalic() { openGroup("i"); }
void TDCRTFExporter::EndItalic() { closeGroup(); }
void TDCRTFExporter::BeginUnderline() { openGroup("ul"); }
void TDCRTFExporter::EndUnderline() { closeGroup(); }
void TDCRTFExporter::BeginStrikeOut() { openGroup("strike"); }
void TDCRTFExporter::EndStrikeOut() { closeGroup(); }
void TDCRTFExporter::BeginSubscript() { openGroup("sub"); }
void TDCRTFExporter::EndSubscript() { closeGroup(); }
void TDCRTFExporter::BeginSuperscript() { openGroup("super"); }
void TDCRTFExporter::EndSuperscript() { closeGroup(); }

// The foreground and the highlight both name entries of the one colour table.
void TDCRTFExporter::BeginColor(Color color) { appendWord(colorWords_, "{\\cf", colorIndex(color)); }
void TDCRTFExporter::EndColor() { closeGroup(); }
void TDCRTFExporter::BeginBackColor(Color color) { appendWord(backWords_, "{\\highlight", colorIndex(color)); }
void TDCRTFExporter::EndBackColor() { closeGroup(); }

}  // namespace lumatype
