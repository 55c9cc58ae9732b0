#include "platform/TextEncoding.h"

#include "platform/CodePage.h"
#include "platform/SystemInfo.h"
#include "platform/TextCharset.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace lumatype {

namespace {

// Whether a detected charset is the ANSI code page itself (or, for 1252, its ISO subsets).
bool isAnsiCharset(const std::string& charset)
{
    std::string l(charset);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string acp = std::to_string(ansiCodePage());
    return l == "windows-" + acp || l == "cp" + acp || (acp == "1252" && (l == "iso-8859-1" || l == "iso-8859-15"));
}

}  // namespace

DecodedText DecodeText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && IsValidUtf8(bytes.substr(3)))
        return { std::string(bytes.substr(3)), TTextEncoding::Utf8Bom, {} };
    if (IsValidUtf8(bytes))
        return { std::string(bytes), TTextEncoding::Utf8, {} };
    std::optional<std::string> charset = DeclaredCharset(bytes);
    if (!charset) {
        charset = DetectedCharset(bytes);
        if (charset && isAnsiCharset(*charset))
            charset.reset();
    }
    if (charset)
        if (auto text = CharsetToUtf8(bytes, *charset))
            return { std::move(*text), TTextEncoding::Charset, *charset };
    return { Utf16ToUtf8(CodePageToUnicode(bytes, ansiCodePage())), TTextEncoding::Ansi, {} };
}

DecodedText DecodeText(std::string&& bytes)
{
    if (std::string_view(bytes).substr(0, 3) != "\xEF\xBB\xBF" && IsValidUtf8(bytes))
        return { std::move(bytes), TTextEncoding::Utf8, {} };
    return DecodeText(std::string_view(bytes));
}

std::string EncodeTextWithReferences(std::string_view utf8, TTextEncoding encoding, const std::string& charset)
{
    if (encoding != TTextEncoding::Ansi && encoding != TTextEncoding::Charset) {
        TTextEncoding kept = encoding;
        return EncodeText(utf8, kept);
    }
    auto convert = [&](std::string_view piece) -> std::optional<std::string> {
        if (encoding == TTextEncoding::Charset)
            return Utf8ToCharset(piece, charset);
        bool lost = false;
        std::string bytes = UnicodeToCodePage(Utf8ToUtf16(piece), ansiCodePage(), &lost);
        return lost ? std::nullopt : std::optional<std::string>(std::move(bytes));
    };
    if (auto whole = convert(utf8))
        return *whole;
    // Character by character: ASCII as it is, the rest converted or referenced.
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = 1;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        const std::string_view ch = utf8.substr(i, len);
        i += len;
        if (lead < 0x80) {
            out += ch;
        } else if (auto bytes = convert(ch)) {
            out += *bytes;
        } else {
            const std::u16string units = Utf8ToUtf16(ch);
            char32_t cp = units.empty() ? 0xFFFD : units[0];
            if (units.size() == 2)
                cp = 0x10000 + ((char32_t(units[0]) - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
            out += "&#" + std::to_string(std::uint32_t(cp)) + ";";
        }
    }
    return out;
}

std::string EncodingName(TTextEncoding encoding, const std::string& charset)
{
    switch (encoding) {
    case TTextEncoding::Utf8Bom:
        return "UTF-8 BOM";
    case TTextEncoding::Ansi:
        return "ANSI " + std::to_string(ansiCodePage());
    case TTextEncoding::Charset:
        return charset;
    case TTextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

std::string EncodeText(std::string_view utf8, TTextEncoding& encoding, const std::string& charset)
{
    switch (encoding) {
    case TTextEncoding::Charset:
        if (auto bytes = Utf8ToCharset(utf8, charset))
            return *bytes;
        encoding = TTextEncoding::Utf8;
        return std::string(utf8);
    case TTextEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + std::string(utf8);
    case TTextEncoding::Ansi: {
        bool lost = false;
        std::string ansi = UnicodeToCodePage(Utf8ToUtf16(utf8), ansiCodePage(), &lost);
        if (!lost)
            return ansi;
        encoding = TTextEncoding::Utf8;
        return std::string(utf8);
    }
    case TTextEncoding::Utf8:
        break;
    }
    return std::string(utf8);
}

}  // namespace lumatype
