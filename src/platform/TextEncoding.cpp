#include "platform/TextEncoding.h"

#include "platform/CodePage.h"
#include "platform/SystemInfo.h"

namespace lumatype {

DecodedText DecodeText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && IsValidUtf8(bytes.substr(3)))
        return { std::string(bytes.substr(3)), TTextEncoding::Utf8Bom };
    if (IsValidUtf8(bytes))
        return { std::string(bytes), TTextEncoding::Utf8 };
    return { Utf16ToUtf8(CodePageToUnicode(bytes, ansiCodePage())), TTextEncoding::Ansi };
}

std::string EncodeText(std::string_view utf8, TTextEncoding& encoding)
{
    switch (encoding) {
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
