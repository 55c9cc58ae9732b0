// The character set the rich-text control gives each character of a run, by its script.
#include "platform/ScriptCharset.h"
#include "platform/Font.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumatype;

namespace {

std::vector<int> charsetsOf(std::u32string_view run, std::uint8_t han)
{
    ScriptCharsetCursor cursor(0, han);
    std::vector<int> sets;
    for (char32_t ch : run)
        sets.push_back(cursor.next(ch));
    return sets;
}

}  // namespace

TEST(ScriptCharset, EachCharacterTakesTheSetOfItsScript)
{
    setAnsiCodePage(1252);
    struct Row {
        std::u32string run;
        std::vector<int> sets;
        std::uint8_t han = 0;  // the set of the page's East Asian language
    } rows[] = {
        { U"ab", { 0, 0 } },
        { U"Я я", { RUSSIAN_CHARSET, RUSSIAN_CHARSET, RUSSIAN_CHARSET } },  // the blank stays with the word
        { U"Ωx", { GREEK_CHARSET, GREEK_CHARSET } },                        // ASCII continues the script
        { U"Zaż\u00F3\u0142", { 0, 0, EASTEUROPE_CHARSET, EASTEUROPE_CHARSET, EASTEUROPE_CHARSET } },
        { U"é", { 0 } },  // the ANSI code page's own
        { U"ש", { HEBREW_CHARSET } },
        { U"ب", { ARABIC_CHARSET } },
        { U"ก", { THAI_CHARSET } },
        { U"こ世", { SHIFTJIS_CHARSET, SHIFTJIS_CHARSET } },  // ideographs continue Japanese text
        { U"世", { GB2312_CHARSET } },
        { U"한", { HANGEUL_CHARSET } },
        { U"Жé", { RUSSIAN_CHARSET, 0 } },  // 1251 lacks é: back to the run's own set
        // Ideographs on a page of a declared language take its forms, unless they follow kana or
        // Hangul, or its code page lacks them (们 is Simplified Chinese only).
        { U"時々", { SHIFTJIS_CHARSET, SHIFTJIS_CHARSET }, SHIFTJIS_CHARSET },
        { U"世", { CHINESEBIG5_CHARSET }, CHINESEBIG5_CHARSET },
        { U"们", { GB2312_CHARSET }, SHIFTJIS_CHARSET },
        { U"한世", { HANGEUL_CHARSET, HANGEUL_CHARSET }, SHIFTJIS_CHARSET },
    };
    for (const Row& r : rows)
        EXPECT_EQ(charsetsOf(r.run, r.han), r.sets) << "run of " << r.run.size() << " on a page of set " << int(r.han);
}

TEST(ScriptCharset, EveryScriptSetHasASample)
{
    for (std::uint8_t cs : { GREEK_CHARSET, RUSSIAN_CHARSET, HEBREW_CHARSET, ARABIC_CHARSET, THAI_CHARSET,
             SHIFTJIS_CHARSET, HANGEUL_CHARSET, GB2312_CHARSET, EASTEUROPE_CHARSET })
        for (char32_t ch : ScriptSample(cs))
            EXPECT_TRUE(CharsetHolds(cs, ch)) << int(cs) << " " << std::uint32_t(ch);
    EXPECT_TRUE(ScriptSample(ANSI_CHARSET).empty());
}
