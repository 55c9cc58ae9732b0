#include "export/AnsiText.h"

#include "platform/CodePage.h"

namespace lumatype {
namespace {

void appendRtfUnicode(std::string& out, char16_t ch)
{
    // RTF numbers are signed 16-bit: characters above 32767 are written negative.
    int n = ch > 32767 ? static_cast<int>(ch) - 65536 : static_cast<int>(ch);
    out += "\\u";
    out += std::to_string(n);
}

// A byte as "\'hh"; the fallback "?" too, since some readers take a bare one after "\uN" as
// part of the word.
void appendHexByte(std::string& out, unsigned char b)
{
    static const char hex[] = "0123456789ABCDEF";
    out += "\\'";
    out += hex[b >> 4];
    out += hex[b & 15];
}

std::u16string utf16(char32_t ch)
{
    if (ch < 0x10000)
        return std::u16string(1, static_cast<char16_t>(ch));
    ch -= 0x10000;
    return { static_cast<char16_t>(0xD800 + (ch >> 10)), static_cast<char16_t>(0xDC00 + (ch & 0x3FF)) };
}

// The character in the code page, or nothing when the code page cannot hold it.
std::string codePageBytes(const std::u16string& units, int codePage)
{
    if (units.size() > 1 || !IsSupportedCodePage(codePage))
        return {};
    bool lost = false;
    std::string bytes = UnicodeToCodePage(units, codePage, &lost);
    return lost ? std::string() : bytes;
}

}  // namespace

AnsiText::AnsiText(int codePage, Format format)
    : codePage_(codePage)
    , format_(format)
{
}

std::string AnsiText::rtfText(char32_t ch)
{
    const std::u16string units = utf16(ch);
    const std::string bytes = codePageBytes(units, codePage_);
    std::string form;
    for (char16_t unit : units) {
        appendRtfUnicode(form, unit);
        // One fallback character: a double-byte character would need "\uc2", which not every
        // reader honours, so it falls back to "?" like a character the code page lacks.
        appendHexByte(form, bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : '?');
    }
    return form;
}

std::string AnsiText::rtfBytes(char32_t ch)
{
    const std::u16string units = utf16(ch);
    const std::string bytes = codePageBytes(units, codePage_);
    std::string form;
    if (bytes.empty()) {
        for (char16_t unit : units) {
            appendRtfUnicode(form, unit);
            appendHexByte(form, '?');
        }
        return form;
    }
    // Bytes above 127 as "\'hh" (readers that take RTF as 7-bit text drop raw ones), and a
    // double-byte character's trail byte that reads as an RTF special escaped.
    for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80 || b == '\\' || b == '{' || b == '}')
            appendHexByte(form, static_cast<unsigned char>(b));
        else
            form += b;
    }
    return form;
}

std::string AnsiText::html(char32_t ch)
{
    std::string bytes = codePageBytes(utf16(ch), codePage_);
    return bytes.empty() ? "&#" + std::to_string(static_cast<unsigned long>(ch)) + ";" : bytes;
}

const std::string& AnsiText::encode(char32_t ch)
{
    auto found = cache_.find(ch);
    if (found != cache_.end())
        return found->second;
    std::string form = format_ == RtfText ? rtfText(ch) : format_ == RtfBytes ? rtfBytes(ch) : html(ch);
    return cache_.emplace(ch, std::move(form)).first->second;
}

void AnsiText::append(std::string& out, std::string_view utf8)
{
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80)
            ++i;
        out.append(utf8.substr(start, i - start));
        start = i;
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) >= 0x80)
            ++i;
        if (i == start)
            continue;
        leftAscii_ = true;
        const std::u16string units = Utf8ToUtf16(utf8.substr(start, i - start));
        for (size_t k = 0; k < units.size(); ++k) {
            char32_t ch = units[k];
            if (ch >= 0xD800 && ch < 0xDC00 && k + 1 < units.size() && units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF)
                ch = 0x10000 + ((ch - 0xD800) << 10) + (units[++k] - 0xDC00);
            out += encode(ch);
        }
    }
}

}  // namespace lumatype
