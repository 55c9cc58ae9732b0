#pragma once
// The language a page declares, where it decides how text is drawn: Han ideographs have
// regional forms (Japanese, Simplified and Traditional Chinese, Korean), and a page of kanji alone
// cannot tell which it is. The page says so by its root element's lang attribute, or by a charset
// only one of those languages uses (EUC-JP, GB2312, Big5, EUC-KR …).
#include <cstdint>
#include <string>
#include <string_view>

namespace lumatype {

// The lang (or xml:lang) attribute of the page's <html> element, as written ("" when none).
std::string HtmlLanguage(std::string_view pageStart);

// The East Asian language a charset is made for ("ja", "zh-CN", "zh-TW", "ko"), "" for others.
std::string CharsetLanguage(std::string_view charset);

// The page's language: its declared lang, else that of the charset it was read in, else that of
// the charset its start declares.
std::string PageLanguage(std::string_view pageStart, std::string_view readCharset);

// The Windows language identifier of an East Asian language tag (1041 ja, 2052 zh-CN, 1028
// zh-TW, 3076 zh-HK, 1042 ko), 0 for every other language.
int FarEastLanguageId(std::string_view language);

// The character set whose faces draw the ideographs of a language identifier (SHIFTJIS for
// 1041, GB2312, CHINESEBIG5, HANGEUL), 0 for others.
std::uint8_t FarEastCharset(int languageId);

}  // namespace lumatype
