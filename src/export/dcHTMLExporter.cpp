/*
 * Turns the writer operations into an old-style tagged HTML page, collected in the writer's own
 * buffer before it goes to the stream. Each operation builds its markup and passes it to write,
 * which also copies it into the string set by RecordFormatting, if any. Text goes through
 * WriteText, which converts it to the code page when one was given. Tags with attributes go
 * through writeTag or writeMadeTag, which remember the last such tag's name; font face, size and
 * colour tags are formatted once and then reused from three lookup lists. BeginDocument opens a
 * font that EndDocument closes before flushing, so the two must pair up around everything else.
 */
#include "export/dcHTMLExporter.h"

#include "platform/SystemInfo.h"

#include <algorithm>

namespace lumatype {
namespace {

// "#RRGGBB" in upper-case hex, in a buffer of the caller's (every run of text has one).
struct HtmlColor {
    // Exactly seven characters and no terminator, so callers must use view() rather than treat
    // text as a C string.
    char text[7];
    explicit HtmlColor(Color color)
    {
        static const char hex[] = "0123456789ABCDEF";
        // The colour is resolved first, so a system colour value becomes its current RGB; each
        // channel then becomes two hex digits, high nibble first: R 255, G 128, B 0 gives
        // "#FF8000".
        const Color rgb = ResolveColor(color);
        text[0] = '#';
        int i = 1;
        for (std::uint8_t v : { GetRValue(rgb), GetGValue(rgb), GetBValue(rgb) }) {
            text[i++] = hex[v >> 4];
            text[i++] = hex[v & 15];
        }
    }
    std::string_view view() const { return { text, sizeof text }; }
};

std::string htmlColor(Color color) { return std::string(HtmlColor(color).view()); }

// "<name key="value" ...>", attributes with empty values left out.
void formatTag(std::string& out, std::string_view name, std::initializer_list<std::pair<std::string_view, std::string_view>> attributes)
{
    out += '<';
    out += name;
    // Attributes come out in the order given; an empty value drops its whole key="value" pair,
    // which is how optional attributes such as WIDTH are left out.
    for (const auto& [key, value] : attributes) {
        if (value.empty())
            continue;
        out += ' ';
        out += key;
        out += "=\"";
        out += value;
        out += '"';
    }
    out += '>';
}

// The tag of `key` among those made before, or `make`'s, kept for the next time.
template <class Key, class Find, class Make>
const std::string& madeTag(std::vector<std::pair<Key, std::string>>& tags, const Find& key, Make make)
{
    // A linear search through the entries made so far for this kind of tag.
    for (const auto& [known, tag] : tags)
        if (known == key)
            return tag;
    // Key(key) turns, for example, the face's string_view into an owned std::string, so the stored
    // key outlives the caller's text. The returned reference points into the vector and holds only
    // until the next entry is added, so callers use it at once.
    tags.emplace_back(Key(key), make());
    return tags.back().second;
}

// The markup characters as entities; in text (unlike attribute values) blanks too, which keeps
// its runs of blanks.
constexpr EscapeTable kTextEntities { { ' ', "&nbsp;" }, { '"', "&quot;" }, { '&', "&amp;" }, { '<', "&lt;" }, { '>', "&gt;" } };
constexpr EscapeTable kValueEntities { { '"', "&quot;" }, { '&', "&amp;" }, { '<', "&lt;" }, { '>', "&gt;" } };

void appendEscaped(std::string& out, std::string_view text, bool blanks)
{
    (blanks ? kTextEntities : kValueEntities).append(out, text);
}

std::string escapeHtml(std::string_view text, bool blanks)
{
    std::string out;
    // Leaves room for a few entities beyond the text's own length.
    out.reserve(text.size() + 16);
    appendEscaped(out, text, blanks);
    return out;
}

// Attribute values the program builds itself (face names, colours) are written as they are;
// addresses and file names, which come from outside, are made safe inside the quotes.
std::string attributeValue(std::string_view text) { return escapeHtml(text, false); }

}  // namespace

TDCHTMLExporter::TDCHTMLExporter(std::ostream& stream, int codePage)
    : TDCExporter(stream)
{
    // A code page of 0 leaves ansi_ empty, so WriteText passes the UTF-8 through unchanged.
    if (codePage != 0)
        ansi_.emplace(codePage, AnsiText::Html);
}

TDCHTMLExporter::~TDCHTMLExporter()
{
    // Flush can throw from the stream, and an exception must not escape a destructor.
    try {
        Flush();
    } catch (...) {
        // A stream that throws has failed already; its owner sees that.
    }
}

void TDCHTMLExporter::Flush()
{
    stream_.write(out_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

std::unique_ptr<TDCExporter> TDCHTMLExporter::Create(std::ostream& stream)
{
    return std::make_unique<TDCHTMLExporter>(stream);
}

std::unique_ptr<TDCExporter> TDCHTMLExporter::CreateAnsi(std::ostream& stream)
{
    return std::make_unique<TDCHTMLExporter>(stream, ansiCodePage());
}

int TDCHTMLExporter::HtmlFontSize(int points)
{
    // Example: 12 points gives 3, 20 gives 5 and 30 gives 6; zero, negative or 36 and above give
    // 7.
    if (points <= 0 || points >= 36)
        return 7;
    if (points <= 8)
        return 1;
    if (points <= 11)
        return 2;
    if (points <= 13)
        return 3;
    if (points <= 17)
        return 4;
    if (points <= 23)
        return 5;
    return 6;
}

void TDCHTMLExporter::writeTag(std::string_view name, std::initializer_list<Attribute> attributes)
{
    tag_.clear();
    formatTag(tag_, name, attributes);
    writeMadeTag(name, tag_);
}

void TDCHTMLExporter::writeMadeTag(std::string_view name, std::string_view tag)
{
    // The data pointers are compared first, so the same literal skips the string compare. Only a
    // change of name puts "\r\n" before the tag, so a run of font tags stays on one line.
    if (!previousTagName_.empty() && previousTagName_.data() != name.data() && previousTagName_ != name)
        write("\r\n");
    write(tag);
    // Only a view is kept, so name must be a literal or otherwise outlive the writer.
    previousTagName_ = name;
}

void TDCHTMLExporter::writeLarge(std::string_view text)
{
    // Reached only when text does not fit after used_. The buffer is emptied first so the bytes
    // keep their order; a piece larger than the whole buffer goes straight to the stream, and a
    // smaller one starts the empty buffer.
    Flush();
    if (text.size() > kBufferSize) {
        stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
    }
    std::memcpy(out_.get(), text.data(), text.size());
    used_ = text.size();
}

// ---- text ----

std::string TDCHTMLExporter::EscapeText(std::string_view text) { return escapeHtml(text, true); }

void TDCHTMLExporter::WriteEscapedText(std::string_view text)
{
    // escaped_ keeps its room between calls, so no new string is made per run; the escaped text
    // still passes through WriteText for the code-page conversion.
    WriteText(escaped_.escape(kTextEntities, text));
}

void TDCHTMLExporter::WriteText(std::string_view text)
{
    if (!ansi_) {
        write(text);
        return;
    }
    // converted_ is reused, so its capacity carries over from run to run.
    converted_.clear();
    ansi_->append(converted_, text);
    write(converted_);
}

void TDCHTMLExporter::WriteSpaces(int count)
{
    // A count of zero or less writes nothing.
    for (int i = 0; i < count; ++i)
        write("&nbsp;");
}

void TDCHTMLExporter::NewLine() { write("<BR>\r\n"); }

void TDCHTMLExporter::BeginLineNumbers(const TDCLineNumbers& numbers)
{
    // Example: lastNumber 1234 gives 4 digits; a lastNumber of 0 or less counts as 1.
    numberDigits_ = std::to_string(std::max(1, numbers.lastNumber)).size();
    // Set apart from the text's own formatting, which may be open around it.
    numberOpen_ = "<span class=\"lineno\" style=\"color:" + htmlColor(numbers.color) + ";font-family:'"
        + attributeValue(numbers.fontName) + "',monospace;font-weight:normal;font-style:normal\">";
}

void TDCHTMLExporter::WriteLineNumber(int number)
{
    // Without BeginLineNumbers the opening tag is empty and numbers are dropped.
    if (numberOpen_.empty())
        return;
    const std::string digits = std::to_string(number);
    write(numberOpen_);
    // Padding goes on the left: number 7 with 4 digits gives three &nbsp; then "7", then one blank
    // before the line's text.
    for (size_t i = digits.size(); i < numberDigits_; ++i)
        write("&nbsp;");
    write(digits);
    write("&nbsp;</span>");
}

// ---- document ----

void TDCHTMLExporter::BeginDocument(std::string_view title)
{
    write("<Html><Head></Head><Title>");
    write(title);
    write("</Title><Body>");
    // This face stays open for the whole body; the EndFont in EndDocument closes it.
    BeginFontFace("Times New Roman");
}

void TDCHTMLExporter::EndDocument()
{
    EndFont();
    write("</Body></Html>");
    // The buffer goes to the stream and the stream is flushed, so all output is in the stream when
    // EndDocument returns.
    Flush();
    stream_.flush();
}

void TDCHTMLExporter::BeginDocumentColor(Color color)
{
    writeTag("Body", { { "BGCOLOR", htmlColor(color) } });
    // A page of another colour (a colour theme's) also says so in a style sheet: the formatter
    // keeps only the first body's attributes, and browsers follow the style either way.
    if (ResolveColor(color) != clWhite)
        write("<style type=\"text/css\">body { background-color: " + htmlColor(color) + " }</style>");
}
void TDCHTMLExporter::EndDocumentColor() { write("</Body>"); }

// ---- character formatting ----

// The font tags of every run: each face, size and colour is made into its tag once.
void TDCHTMLExporter::BeginFontFace(std::string_view name)
{
    // Keyed by the face name's text; the first use formats the tag and later uses write the stored
    // bytes.
    writeMadeTag("font", madeTag(faceTags_, name, [&] {
        std::string tag;
        formatTag(tag, "font", { { "face", name } });
        return tag;
    }));
}
void TDCHTMLExporter::BeginFont(std::string_view name, int) { BeginFontFace(name); }
void TDCHTMLExporter::EndFont() { write("</font>"); }

void TDCHTMLExporter::BeginFontSize(int points)
{
    const int html = HtmlFontSize(points);  // 1..7
    writeMadeTag("font", madeTag(sizeTags_, html, [&] {
        // One digit is enough because HtmlFontSize returns 1..7; no terminator is needed since the
        // view is given length 1.
        const char size[] = { static_cast<char>('0' + html) };
        std::string tag;
        formatTag(tag, "font", { { "SIZE", std::string_view(size, 1) } });
        return tag;
    }));
}

void TDCHTMLExporter::EndFontSize() { write("</font>"); }

void TDCHTMLExporter::BeginColor(Color color)
{
    // Keyed by the colour value as passed, before ResolveColor.
    writeMadeTag("font", madeTag(colorTags_, color, [&] {
        const HtmlColor html(color);
        std::string tag;
        formatTag(tag, "font", { { "color", html.view() } });
        return tag;
    }));
}
void TDCHTMLExporter::EndColor() { write("</font>"); }

// These plain tags go through write rather than writeTag, so they leave previousTagName_ alone and
// FormattingRepeats keeps holding after a font tag.
void TDCHTMLExporter::BeginBold() { write("<B>"); }
void TDCHTMLExporter::EndBold() { write("</B>"); }
void TDCHTMLExporter::BeginItalic() { write("<I>"); }
void TDCHTMLExporter::EndItalic() { write("</I>"); }
void TDCHTMLExporter::BeginUnderline() { write("<U>"); }
void TDCHTMLExporter::EndUnderline() { write("</U>"); }
void TDCHTMLExporter::BeginStrikeOut() { write("<S>"); }
void TDCHTMLExporter::EndStrikeOut() { write("</S>"); }
void TDCHTMLExporter::BeginBigger() { write("<BIG>"); }
void TDCHTMLExporter::EndBigger() { write("</BIG>"); }
void TDCHTMLExporter::BeginSmaller() { write("<SMALL>"); }
void TDCHTMLExporter::EndSmaller() { write("</SMALL>"); }
void TDCHTMLExporter::BeginSubscript() { write("<SUB>"); }
void TDCHTMLExporter::EndSubscript() { write("</SUB>"); }
void TDCHTMLExporter::BeginSuperscript() { write("<SUP>"); }
void TDCHTMLExporter::EndSuperscript() { write("</SUP>"); }

// ---- blocks (not used by the export of highlighted text) ----

void TDCHTMLExporter::BeginParagraph(TDCAlignment alignment)
{
    static const char* const names[] = { "left", "center", "right", "justify" };
    // An alignment outside 0..3 is clamped: a negative one gives left, one above 3 gives justify.
    writeTag("P", { { "ALIGN", names[std::clamp(static_cast<int>(alignment), 0, 3)] } });
}

void TDCHTMLExporter::EndParagraph() { write("</P>\r\n"); }
void TDCHTMLExporter::BeginPlainParagraph() { write("<P>"); }
void TDCHTMLExporter::EndPlainParagraph() { write("</P>\r\n"); }
void TDCHTMLExporter::BeginNumberedList() { write("<OL>\r\n"); }
void TDCHTMLExporter::EndNumberedList() { write("</OL>\r\n"); }
void TDCHTMLExporter::BeginBulletList() { write("<UL>\r\n"); }
void TDCHTMLExporter::EndBulletList() { write("</UL>\r\n"); }
void TDCHTMLExporter::BeginBulletItem() { write("<LI>"); }
void TDCHTMLExporter::EndBulletItem() { write("</LI>\r\n"); }
void TDCHTMLExporter::BeginNumberedItem() { write("<LI>"); }
void TDCHTMLExporter::EndNumberedItem() { write("</LI>\r\n"); }
void TDCHTMLExporter::BeginIndent() { write("<BLOCKQUOTE>"); }
void TDCHTMLExporter::EndIndent() { write("</BLOCKQUOTE>\r\n"); }

void TDCHTMLExporter::BeginLink(std::string_view target, TDCLinkKind kind)
{
    // Internal links point at an anchor written by BeginPage, hence the "#"; the target is escaped
    // for the quoted value.
    std::string href = (kind == lkInternal ? "#" : "") + attributeValue(target);
    writeTag("A", { { "HREF", href } });
}

void TDCHTMLExporter::EndLink() { write("</A>"); }

void TDCHTMLExporter::WriteExternalLink(std::string_view text, std::string_view target)
{
    BeginLink(target, lkExternal);
    write(EscapeText(text));
    EndLink();
}

void TDCHTMLExporter::BeginTable(const TDCTableInfo& table)
{
    // A negative border width is written as 0.
    writeTag("TABLE", { { "BORDER", std::to_string(std::max(0, table.borderWidth)) } });
}

void TDCHTMLExporter::EndTable() { write("</TABLE>\r\n"); }
void TDCHTMLExporter::BeginRow() { write("<TR>"); }
void TDCHTMLExporter::EndRow() { write("</TR>\r\n"); }

void TDCHTMLExporter::BeginCell(int width)
{
    // Twips to screen pixels.
    int pixels = static_cast<int>(static_cast<long>(std::max(0, width)) * screenPPI() / 1440);
    // At 96 pixels per inch, 1440 twips give 96 pixels and 720 give 48; below 15 twips the result
    // is 0 and WIDTH is left out.
    writeTag("TD", { { "WIDTH", pixels > 0 ? std::to_string(pixels) : std::string() } });
}

void TDCHTMLExporter::EndCell() { write("</TD>"); }

void TDCHTMLExporter::BeginPage(std::string_view name)
{
    // An empty anchor that only marks the place where links of kind lkInternal land.
    writeTag("A", { { "NAME", attributeValue(name) } });
    write("</A>");
}

void TDCHTMLExporter::EndPage() { WriteRule(); }

void TDCHTMLExporter::WriteRule() { write("<HR>\r\n"); }

void TDCHTMLExporter::WritePicture(const std::string& fileName, int width, int height)
{
    // A width or height of zero or less leaves its attribute out, so the page shows the picture at
    // its own size.
    writeTag("IMG",
        { { "SRC", attributeValue(fileName) }, { "WIDTH", width > 0 ? std::to_string(width) : std::string() },
            { "HEIGHT", height > 0 ? std::to_string(height) : std::string() } });
}

}  // namespace lumatype
