#include "export/dcHTMLExporter.h"

#include "platform/SystemInfo.h"

#include <algorithm>

namespace lumatype {
namespace {

// "#RRGGBB" in upper-case hex, in a buffer of the caller's (every run of text has one).
struct HtmlColor {
    char text[7];
    explicit HtmlColor(Color color)
    {
        static const char hex[] = "0123456789ABCDEF";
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

// Appends the text with the markup characters as entities; blanks too when `blanks` (text,
// unlike attribute values, keeps its runs of blanks that way).
void appendEscaped(std::string& out, std::string_view text, bool blanks)
{
    size_t plain = 0;  // the start of the characters not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
        case ' ':
            if (blanks)
                entity = "&nbsp;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        default:
            break;
        }
        if (entity.empty())
            continue;
        out.append(text, plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(text, plain, text.size() - plain);
}

std::string escapeHtml(std::string_view text, bool blanks)
{
    std::string out;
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
    if (codePage != 0)
        ansi_.emplace(codePage, AnsiText::Html);
}

TDCHTMLExporter::~TDCHTMLExporter()
{
    try {
        Flush();
    } catch (...) {
        // A stream that throws has failed already; its owner sees that.
    }
}

void TDCHTMLExporter::Flush()
{
    stream_.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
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
    std::string& out = out_;
    if (!previousTagName_.empty() && previousTagName_ != name)
        out += "\r\n";
    out += '<';
    out += name;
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
    filled();
    previousTagName_ = name;
}

// ---- text ----

std::string TDCHTMLExporter::EscapeText(std::string_view text) { return escapeHtml(text, true); }

void TDCHTMLExporter::WriteEscapedText(std::string_view text)
{
    escaped_.clear();
    appendEscaped(escaped_, text, true);
    WriteText(escaped_);
}

void TDCHTMLExporter::WriteText(std::string_view text)
{
    if (!ansi_) {
        write(text);
        return;
    }
    converted_.clear();
    ansi_->append(converted_, text);
    write(converted_);
}

void TDCHTMLExporter::WriteSpaces(int count)
{
    for (int i = 0; i < count; ++i)
        write("&nbsp;");
}

void TDCHTMLExporter::NewLine() { write("<BR>\r\n"); }

void TDCHTMLExporter::BeginLineNumbers(const TDCLineNumbers& numbers)
{
    numberDigits_ = std::to_string(std::max(1, numbers.lastNumber)).size();
    // Set apart from the text's own formatting, which may be open around it.
    numberOpen_ = "<span class=\"lineno\" style=\"color:" + htmlColor(numbers.color) + ";font-family:'"
        + attributeValue(numbers.fontName) + "',monospace;font-weight:normal;font-style:normal\">";
}

void TDCHTMLExporter::WriteLineNumber(int number)
{
    if (numberOpen_.empty())
        return;
    const std::string digits = std::to_string(number);
    write(numberOpen_);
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
    BeginFontFace("Times New Roman");
}

void TDCHTMLExporter::EndDocument()
{
    EndFont();
    write("</Body></Html>");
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

void TDCHTMLExporter::BeginFontFace(std::string_view name) { writeTag("font", { { "face", name } }); }
void TDCHTMLExporter::BeginFont(std::string_view name, int) { BeginFontFace(name); }
void TDCHTMLExporter::EndFont() { write("</font>"); }

void TDCHTMLExporter::BeginFontSize(int points)
{
    const char size[] = { static_cast<char>('0' + HtmlFontSize(points)) };  // 1..7
    writeTag("font", { { "SIZE", std::string_view(size, 1) } });
}

void TDCHTMLExporter::EndFontSize() { write("</font>"); }

void TDCHTMLExporter::BeginColor(Color color)
{
    const HtmlColor html(color);
    writeTag("font", { { "color", html.view() } });
}
void TDCHTMLExporter::EndColor() { write("</font>"); }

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
    writeTag("TABLE", { { "BORDER", std::to_string(std::max(0, table.borderWidth)) } });
}

void TDCHTMLExporter::EndTable() { write("</TABLE>\r\n"); }
void TDCHTMLExporter::BeginRow() { write("<TR>"); }
void TDCHTMLExporter::EndRow() { write("</TR>\r\n"); }

void TDCHTMLExporter::BeginCell(int width)
{
    // Twips to screen pixels.
    int pixels = static_cast<int>(static_cast<long>(std::max(0, width)) * screenPPI() / 1440);
    writeTag("TD", { { "WIDTH", pixels > 0 ? std::to_string(pixels) : std::string() } });
}

void TDCHTMLExporter::EndCell() { write("</TD>"); }

void TDCHTMLExporter::BeginPage(std::string_view name)
{
    writeTag("A", { { "NAME", attributeValue(name) } });
    write("</A>");
}

void TDCHTMLExporter::EndPage() { WriteRule(); }

void TDCHTMLExporter::WriteRule() { write("<HR>\r\n"); }

void TDCHTMLExporter::WritePicture(const std::string& fileName, int width, int height)
{
    writeTag("IMG",
        { { "SRC", attributeValue(fileName) }, { "WIDTH", width > 0 ? std::to_string(width) : std::string() },
            { "HEIGHT", height > 0 ? std::to_string(height) : std::string() } });
}

}  // namespace lumatype
