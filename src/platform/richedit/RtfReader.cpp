#include "platform/richedit/RtfReader.h"

#include "platform/CodePage.h"
#include "platform/SystemInfo.h"
#include "platform/richedit/RtfDocumentBuilder.h"
#include "platform/richedit/RtfParser.h"

namespace lumatype {

bool LooksLikeRtf(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::size_t start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start, 5) == "{\\rtf";
}

void ReadRtf(std::string_view bytes, RtfDocument& doc)
{
    rtf::RtfParser parser(bytes, doc);
    parser.run();
}

void ReadPlainText(std::string_view bytes, RtfDocument& doc)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::u16string text = IsValidUtf8(bytes) ? Utf8ToUtf16(bytes) : CodePageToUnicode(bytes, ansiCodePage());
    doc.fonts.clear();
    doc.defaultFont = -1;
    doc.defaultTabWidth = 720;
    doc.hanCharset = 0;
    RtfDocumentBuilder out(doc);
    const CharFormat format;
    const ParaFormat para;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char16_t c = i < text.size() ? text[i] : u'\n';
        bool lineEnd = c == u'\r' || c == u'\n';
        if (!lineEnd && (c >= 0x20 || c == u'\t' || c == u'\f'))
            continue;
        out.append(std::u16string_view(text).substr(start, i - start), format);
        start = i + 1;
        if (!lineEnd)
            continue;  // other control characters are dropped
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            start = ++i + 1;
        if (i < text.size())
            out.endParagraph(para, format);
    }
    out.finish(para, format);
}

}  // namespace lumatype
