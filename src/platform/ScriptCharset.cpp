#include "platform/ScriptCharset.h"

#include "platform/CodePage.h"
#include "platform/Font.h"
#include "platform/SystemInfo.h"

#include <unordered_map>

namespace lumatype {

namespace {

bool inRange(char32_t ch, char32_t lo, char32_t hi) { return ch >= lo && ch <= hi; }

bool isKana(char32_t ch)
{
    return inRange(ch, 0x3040, 0x30FF) || inRange(ch, 0x31F0, 0x31FF) || inRange(ch, 0xFF66, 0xFF9F);
}

bool isHangul(char32_t ch)
{
    return inRange(ch, 0x1100, 0x11FF) || inRange(ch, 0x3130, 0x318F) || inRange(ch, 0xAC00, 0xD7AF);
}

// Ideographs, CJK punctuation and full-width forms: any of the four CJK sets may hold them.
bool isHan(char32_t ch)
{
    return inRange(ch, 0x2E80, 0x2FDF) || inRange(ch, 0x3000, 0x303F) || inRange(ch, 0x3400, 0x4DBF)
        || inRange(ch, 0x4E00, 0x9FFF) || inRange(ch, 0xF900, 0xFAFF) || inRange(ch, 0xFE30, 0xFE4F)
        || inRange(ch, 0xFF00, 0xFF65) || inRange(ch, 0xFFE0, 0xFFEF) || inRange(ch, 0x20000, 0x3FFFF);
}

bool isCjkCharset(std::uint8_t cs)
{
    return cs == SHIFTJIS_CHARSET || cs == HANGEUL_CHARSET || cs == GB2312_CHARSET || cs == CHINESEBIG5_CHARSET;
}

// Code-page membership is asked for every non-ASCII character laid out: remember the answers.
bool holdsCached(char32_t ch, int codePage)
{
    if (ch > 0xFFFF)
        return false;
    thread_local std::unordered_map<std::uint64_t, bool> known;
    const std::uint64_t key = (std::uint64_t(codePage) << 32) | ch;
    auto it = known.find(key);
    if (it != known.end())
        return it->second;
    const bool holds = CodePageHolds(char16_t(ch), codePage);
    known.emplace(key, holds);
    return holds;
}

// The set of a letter of an extended Latin alphabet: the first European code page holding it.
std::uint8_t latinCharset(char32_t ch)
{
    for (std::uint8_t cs : { EASTEUROPE_CHARSET, BALTIC_CHARSET, TURKISH_CHARSET, VIETNAMESE_CHARSET })
        if (holdsCached(ch, CharsetCodePage(cs)))
            return cs;
    return 0;
}

}  // namespace

bool CharsetHolds(std::uint8_t charset, char32_t ch)
{
    if (ch < 0x80)
        return true;
    return holdsCached(ch, CharsetCodePage(charset));
}

std::uint8_t ScriptCharsetOf(char32_t ch)
{
    if (ch < 0x80 || holdsCached(ch, ansiCodePage()))
        return 0;
    if (inRange(ch, 0x0370, 0x03FF) || inRange(ch, 0x1F00, 0x1FFF))
        return GREEK_CHARSET;
    if (inRange(ch, 0x0400, 0x052F))
        return RUSSIAN_CHARSET;
    if (inRange(ch, 0x0590, 0x05FF) || inRange(ch, 0xFB1D, 0xFB4F))
        return HEBREW_CHARSET;
    if (inRange(ch, 0x0600, 0x06FF) || inRange(ch, 0x0750, 0x077F) || inRange(ch, 0xFB50, 0xFDFF)
        || inRange(ch, 0xFE70, 0xFEFF))
        return ARABIC_CHARSET;
    if (inRange(ch, 0x0E00, 0x0E7F))
        return THAI_CHARSET;
    if (isKana(ch))
        return SHIFTJIS_CHARSET;
    if (isHangul(ch))
        return HANGEUL_CHARSET;
    if (isHan(ch))
        return GB2312_CHARSET;
    if (inRange(ch, 0x0100, 0x024F) || inRange(ch, 0x1E00, 0x1EFF))
        return latinCharset(ch);
    return 0;
}

std::u32string_view ScriptSample(std::uint8_t charset)
{
    switch (charset) {
    case GREEK_CHARSET:
        return U"\u0391\u03A9\u03B1\u03C9";
    case RUSSIAN_CHARSET:
        return U"\u0410\u042F\u0430\u044F";
    case HEBREW_CHARSET:
        return U"\u05D0\u05E9\u05EA";
    case ARABIC_CHARSET:
        return U"\u0627\u0628\u0639\u064A";
    case THAI_CHARSET:
        return U"\u0E01\u0E02\u0E2D";
    case SHIFTJIS_CHARSET:
        return U"\u3042\u30A2\u4E16\u65E5";
    case HANGEUL_CHARSET:
        return U"\uAC00\uD55C\uAE00";
    case GB2312_CHARSET:
        return U"\u4E16\u4F60\u597D";
    case CHINESEBIG5_CHARSET:
        return U"\u4E16\u6F22\u5B57";
    case EASTEUROPE_CHARSET:
        return U"\u0104\u0142\u017C\u0159";
    case BALTIC_CHARSET:
        return U"\u0117\u0173\u0101";
    case TURKISH_CHARSET:
        return U"\u011F\u015F\u0131";
    case VIETNAMESE_CHARSET:
        return U"\u01A1\u01B0\u0111";
    default:
        return {};
    }
}

std::uint8_t ScriptCharsetCursor::next(char32_t ch)
{
    // Characters without a script of their own stay in the run's current set when it holds them.
    const std::uint8_t own = ScriptCharsetOf(ch);
    if (own == 0) {
        if (current_ != base_ && !CharsetHolds(current_, ch))
            current_ = base_;
        return current_;
    }
    // Ideographs continue Japanese, Korean or Chinese text they follow.
    if (own == GB2312_CHARSET && isCjkCharset(current_) && CharsetHolds(current_, ch))
        return current_;
    if (own == GB2312_CHARSET && han_ != 0 && CharsetHolds(han_, ch))
        return current_ = han_;
    if (own == GB2312_CHARSET && !CharsetHolds(GB2312_CHARSET, ch) && CharsetHolds(CHINESEBIG5_CHARSET, ch))
        current_ = CHINESEBIG5_CHARSET;
    else if (own == EASTEUROPE_CHARSET || own == BALTIC_CHARSET || own == TURKISH_CHARSET)
        current_ = current_ != base_ && CharsetHolds(current_, ch) ? current_ : own;
    else
        current_ = own;
    return current_;
}

}  // namespace lumatype
