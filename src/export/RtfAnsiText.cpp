#include "export/RtfAnsiText.h"

#include "platform/CodePage.h"

namespace lumatype {
namespace {

void appendUnicodeEscape(std::string& out, char16_t ch)
{
    // RTF numbers are signed 16-bit: characters above 32767 are written negative.
    int n = ch > 32767 ? static_cast<int>(ch) - 65536 : static_cast<int>(ch);
    out += "\\u";
    out += std::to_string(n);
    out += '?';
}

void appendHexByte(std::string& out, unsigned char b)
{
    static const char hex[] = "0123456789ABCDEF";
    out += "\\'";
    // Example: the byte 0xA5 is written \'A5.
    out += hex[b >> 4];
    out += hex[b & 15];
}

bool isSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

} // namespace

RtfAnsiText::RtfAnsiText(int codePage) : codePage_(codePage) {}

const std::string& RtfAnsiText::encode(char16_t ch)
{
    auto found = cache_.find(ch);
    if (found != cache_.end())
        return found->second;
    std::string form;
    bool lost = false;
    std::string bytes;
    if (!isSurrogate(ch) && IsSupportedCodePage(codePage_))
        bytes = UnicodeToCodePage(std::u16string_view(&ch, 1), codePage_, &lost);
    else
        lost = true;
    // The escape is used both when the code page reports the character lost and when the
    // conversion yields no bytes.
    if (lost || bytes.empty()) {
        appendUnicodeEscape(form, ch);
    } else if (bytes.size() == 1) {
        if (static_cast<unsigned char>(bytes[0]) == 255)
            form = "\\'FF";
        else
            form = bytes;
    } else {
        // A double-byte character: a trail byte that reads as an RTF special is escaped.
        for (char b : bytes) {
            if (b == '\\' || b == '{' || b == '}')
                appendHexByte(form, static_cast<unsigned char>(b));
            else
                form += b;
        }
    }
    // References to map elements survive rehashing, so the reference returned here stays usable.
    return cache_.emplace(ch, std::move(form)).first->second;
}

void RtfAnsiText::append(std::string& out, std::string_view utf8)
{
    size_t i = 0;
    while (i < utf8.size()) {
        size_t start = i;
        // Bytes below 0x80 are copied in a single append per stretch, never through encode.
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80)
            ++i;
        out.append(utf8.substr(start, i - start));
        start = i;
        // Continuation bytes are also 0x80 or above, so a multi-byte UTF-8 sequence always stays
        // whole inside the stretch that is decoded.
        while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) >= 0x80)
            ++i;
        if (i > start)
            for (char16_t ch : Utf8ToUtf16(utf8.substr(start, i - start)))
                out += encode(ch);
    }
}

} // namespace lumatype
