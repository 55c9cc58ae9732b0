#include "platform/PageLanguage.h"

#include "platform/Font.h"
#include "platform/TextCharset.h"

#include <algorithm>
#include <cctype>

namespace lumatype {

namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// The value of attribute `name` inside one tag's text (from after its element name to '>').
std::string attributeValue(std::string_view tag, std::string_view tagLower, std::string_view name)
{
    for (std::size_t at = tagLower.find(name); at != std::string_view::npos; at = tagLower.find(name, at + 1)) {
        // The whole attribute name, not the tail of another one (xml:lang is asked for by its own name).
        if (at == 0 || isNameChar(tagLower[at - 1]))
            continue;
        std::size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
            const std::size_t close = tag.find(tag[p], p + 1);
            if (close == std::string_view::npos)
                return {};
            return std::string(tag.substr(p + 1, close - p - 1));
        }
        std::size_t end = p;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
            ++end;
        return std::string(tag.substr(p, end - p));
    }
    return {};
}

// The primary subtag and the rest of a language tag, lower case, '_' read as '-'.
std::string normalTag(std::string_view language)
{
    std::string tag = AsciiLower(language);
    std::replace(tag.begin(), tag.end(), '_', '-');
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    tag.erase(tag.begin(), std::find_if_not(tag.begin(), tag.end(), blank));
    tag.erase(std::find_if_not(tag.rbegin(), tag.rend(), blank).base(), tag.end());
    return tag;
}

}  // namespace

std::string HtmlLanguage(std::string_view pageStart)
{
    const std::string_view head = pageStart.substr(0, 8192);
    const std::string headLower = AsciiLower(head);
    for (std::size_t at = headLower.find("<html"); at != std::string::npos; at = headLower.find("<html", at + 5)) {
        const std::size_t nameEnd = at + 5;
        if (nameEnd < headLower.size() && isNameChar(headLower[nameEnd]))
            continue;  // <htmlfoo>
        std::size_t close = headLower.find('>', nameEnd);
        if (close == std::string::npos)
            close = headLower.size();
        const std::string_view tag = head.substr(nameEnd, close - nameEnd);
        const std::string_view tagLower = std::string_view(headLower).substr(nameEnd, close - nameEnd);
        std::string lang = attributeValue(tag, tagLower, "lang");
        if (lang.empty())
            lang = attributeValue(tag, tagLower, "xml:lang");
        return lang;
    }
    return {};
}

std::string CharsetLanguage(std::string_view charset)
{
    std::string name = AsciiLower(charset);
    std::erase_if(name, [](char c) { return c == '-' || c == '_'; });
    if (name == "eucjp" || name == "shiftjis" || name == "sjis" || name == "iso2022jp" || name == "cp932"
        || name == "windows31j" || name == "xsjis" || name == "mskanji")
        return "ja";
    if (name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936" || name == "euccn"
        || name == "hzgb2312")
        return "zh-CN";
    if (name == "big5" || name == "big5hkscs" || name == "cp950" || name == "euctw")
        return "zh-TW";
    if (name == "euckr" || name == "cp949" || name == "uhc" || name == "iso2022kr" || name == "johab"
        || name == "ksc56011987")
        return "ko";
    return {};
}

std::string PageLanguage(std::string_view pageStart, std::string_view readCharset)
{
    std::string lang = HtmlLanguage(pageStart);
    if (!lang.empty())
        return lang;
    lang = CharsetLanguage(readCharset);
    if (!lang.empty())
        return lang;
    if (auto declared = DeclaredCharset(pageStart))
        return CharsetLanguage(*declared);
    return {};
}

int FarEastLanguageId(std::string_view language)
{
    const std::string tag = normalTag(language);
    const std::string primary = tag.substr(0, tag.find('-'));
    if (primary == "ja")
        return 1041;
    if (primary == "ko")
        return 1042;
    if (primary != "zh")
        return 0;
    // Chinese: the script subtag or the region says which forms.
    const auto has = [&tag](std::string_view part) {
        const std::string p = "-" + std::string(part);
        const std::size_t at = tag.find(p);
        return at != std::string::npos && (at + p.size() == tag.size() || tag[at + p.size()] == '-');
    };
    if (has("hk") || has("mo"))
        return 3076;
    if (has("hant") || has("tw"))
        return 1028;
    return 2052;
}

std::uint8_t FarEastCharset(int languageId)
{
    switch (languageId) {
    case 1041:
        return SHIFTJIS_CHARSET;
    case 1042:
        return HANGEUL_CHARSET;
    case 2052:
    case 4100:  // Singapore
        return GB2312_CHARSET;
    case 1028:
    case 3076:
    case 5124:  // Macao
        return CHINESEBIG5_CHARSET;
    default:
        return 0;
    }
}

}  // namespace lumatype
