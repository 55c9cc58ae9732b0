// The language a page declares, which picks the regional forms of its ideographs.
#include "platform/PageLanguage.h"
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumatype;

TEST(PageLanguage, FromTheRootElementElseTheCharset)
{
    struct Row {
        std::string page;
        std::string readCharset;  // the charset the file was read in
        std::string language;
    } rows[] = {
        { "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>", "", "ja" },
        { "<HTML xml:lang='zh-Hant' xmlns=\"http://www.w3.org/1999/xhtml\">", "", "zh-Hant" },
        { "<html class=x lang=ko>", "", "ko" },
        { "<html data-lang=\"ja\" lang = \"en\">", "EUC-JP", "en" },  // another attribute's tail is not lang
        { "<htmlx lang=\"ja\"><html>", "", "" },
        { "<html>\n<head><meta charset=\"euc-jp\">", "", "ja" },
        { "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Big5\">", "", "zh-TW" },
        { "<p>no root element</p>", "Shift_JIS", "ja" },
        { "<p>no root element</p>", "GB18030", "zh-CN" },
        { "<p>no root element</p>", "windows-1251", "" },
        { "", "", "" },
    };
    for (const Row& r : rows)
        EXPECT_EQ(PageLanguage(r.page, r.readCharset), r.language) << r.page << " read as " << r.readCharset;
}

TEST(PageLanguage, EastAsianTagsBecomeLanguageIdsAndSets)
{
    struct Row {
        std::string tag;
        int id;
        std::uint8_t charset;
    } rows[] = {
        { "ja", 1041, SHIFTJIS_CHARSET },
        { "ja-JP", 1041, SHIFTJIS_CHARSET },
        { "zh", 2052, GB2312_CHARSET },
        { "zh-CN", 2052, GB2312_CHARSET },
        { "zh-Hans-SG", 2052, GB2312_CHARSET },
        { "zh_TW", 1028, CHINESEBIG5_CHARSET },
        { " zh-Hant ", 1028, CHINESEBIG5_CHARSET },
        { "zh-HK", 3076, CHINESEBIG5_CHARSET },
        { "ko-KR", 1042, HANGEUL_CHARSET },
        { "en", 0, 0 },
        { "jav", 0, 0 },  // Javanese: another language beginning with the letters of one
        { "", 0, 0 },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FarEastLanguageId(r.tag), r.id) << r.tag;
        EXPECT_EQ(FarEastCharset(r.id), r.charset) << r.tag;
    }
}
