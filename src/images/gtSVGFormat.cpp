/*
 * Writes the attribute values and text of the SVG pages as fixed-point numbers, hexadecimal
 * colours, escaped UTF-8 and percent-encoded file references. The numbers and colours come out
 * with one spelling whatever the locale, and characters XML cannot carry are dropped rather than
 * escaped.
 */
#include "images/gtSVGFormat.h"

#include "platform/CodePage.h"

#include <charconv>
#include <cmath>

namespace lumatype::svg {

std::string N(double value)
{
    // NaN, the infinities and negative zero all become 0, so they print as "0.0000".
    if (!std::isfinite(value) || value == 0)
        value = 0;
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (ec != std::errc())
        return "0.0000";
    std::string out(buffer, end);
    // Rounding can still produce a minus sign on zero. For example, -0.00001 prints as "-0.0000"
    // and is turned into "0.0000".
    return out == "-0.0000" ? "0.0000" : out;
}

std::string C(lumatype::Color color)
{
    static const char* digits = "0123456789ABCDEF";
    // System colours are resolved to concrete RGB first. For example, red 255, green 128, blue 0
    // gives "#FF8000".
    const Color c = ResolveColor(color);
    std::string out = "#";
    for (std::uint8_t v : { GetRValue(c), GetGValue(c), GetBValue(c) }) {
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

namespace {

// The double quote becomes &quot; only in attributes and stays literal in text content. Surrogate
// code units pass through unchanged, so pairs reach the UTF-8 conversion intact.
std::string escape(std::u16string_view text, bool attribute)
{
    std::u16string out;
    out.reserve(text.size());
    for (char16_t ch : text) {
        switch (ch) {
        case u'&':
            out += u"&amp;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'"':
            out += attribute ? u"&quot;" : u"\"";
            break;
        default:
            // XML 1.0 carries no C0 control character but tab, line feed and carriage return.
            if ((ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r') || ch == 0xFFFE || ch == 0xFFFF)
                break;
            out += ch;
        }
    }
    return Utf16ToUtf8(out);
}

}  // namespace

std::string EscapeText(std::u16string_view text) { return escape(text, false); }

std::string EscapeAttribute(std::u16string_view text) { return escape(text, true); }

std::string EscapeAttribute(std::string_view utf8) { return escape(Utf8ToUtf16(utf8), true); }

std::string FileReference(std::string_view name)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte, so each byte of a multi-byte UTF-8 character gets its own escape. For
    // example, "my pic_1_I.png" becomes "my%20pic_1_I.png".
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace lumatype::svg
