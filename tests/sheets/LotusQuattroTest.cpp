// The Lotus 1-2-3 and Quattro Pro writers: their records, and the cells as ssconvert reads them.
#include "SheetSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace lumatype;
using namespace lumatype::test;

namespace {

unsigned u16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

double f64(const std::string& s, size_t at)
{
    double v;
    std::memcpy(&v, s.data() + at, 8);
    return v;
}

// The texts of the first column of every non-empty CSV row.
std::vector<std::string> CsvTexts(const std::string& file)
{
    std::string messages;
    auto sheets = SsconvertSheets(file, messages);
    EXPECT_EQ(messages, "") << file;
    std::vector<std::string> texts;
    for (const auto& [at, v] : CsvCells(sheets.at(0)))
        texts.push_back(v);
    return texts;
}

class LotusQuattro : public ::testing::Test {
protected:
    TempDir dir;
};

}  // namespace

TEST_F(LotusQuattro, LotusRecords)
{
    auto engine = MakeSheetEngine<TgtLotusEngine>(dir);
    engine->Preferences().AutoFormatCells = true;
    LocaleInfo::inject(LocaleInfo { '.', ',', '/', ':', "$" });
    RenderRtf(*engine, RtfOfLines({ "<p>one</p>", "3.25", "", "two" }));
    LocaleInfo::inject(std::nullopt);
    const auto records = Records(readFile(OutputOf(*engine)));
    ASSERT_GE(records.size(), 5u);
    EXPECT_EQ(records[0], (std::pair<unsigned, std::string> { 0x0000, std::string("\x04\x04", 2) }));
    EXPECT_EQ(records[1].first, 0x0028u);
    EXPECT_EQ(records[1].second.size(), 10u);
    EXPECT_EQ(records.back(), (std::pair<unsigned, std::string> { 0x0001, "" }));
    std::vector<std::string> labels;
    for (size_t i = 2; i + 1 < records.size(); ++i) {
        const auto& [type, data] = records[i];
        if (type == 0x000F) {
            EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xF5u);
            EXPECT_EQ(data[5], '\'');  // the left-aligned label prefix
            EXPECT_EQ(data.back(), '\0');
            labels.push_back(data.substr(6, data.size() - 7));
        } else {
            ASSERT_EQ(type, 0x000Eu);
            ASSERT_EQ(data.size(), 13u);
            EXPECT_EQ(static_cast<unsigned char>(data[0]), 0x82u);
            EXPECT_EQ(f64(data, 5), 3.25);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string> { "<p>one</p>", "two" }));
    if (HaveSsconvert()) {
        EXPECT_EQ(CsvTexts(OutputOf(*engine)), (std::vector<std::string> { "<p>one</p>", "3.25", "two" }));
    }
}

TEST_F(LotusQuattro, QuattroProRecords)
{
    auto engine = MakeSheetEngine<TgtQuattroProEngine>(dir);
    engine->Preferences().AutoFormatCells = true;
    LocaleInfo::inject(LocaleInfo { '.', ',', '/', ':', "$" });
    engine->BeginDoc();
    AddText(*engine, u"3.25", 0, 0);
    AddText(*engine, std::u16string(300, u'x'), 0, 40);
    engine->EndDoc();
    LocaleInfo::inject(std::nullopt);
    const auto records = Records(readFile(OutputOf(*engine)));
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0], (std::pair<unsigned, std::string> { 0x0000, std::string("\x01\x10", 2) }));
    std::vector<std::string> styles;
    std::string number, label;
    for (const auto& [type, data] : records) {
        if (type == 0x00CE)
            styles.push_back(data);
        if (type == 0x000E)
            number = data;
        if (type == 0x000F)
            label = data;
    }
    // The first style is the engine's font (font 1) with the text format.
    ASSERT_GE(styles.size(), 2u);
    EXPECT_EQ(styles[0][0], 2);
    EXPECT_EQ(styles[0][4], 1);
    EXPECT_EQ(static_cast<unsigned char>(styles[0][6]), 0xFFu);
    ASSERT_EQ(number.size(), 14u);
    EXPECT_EQ(f64(number, 6), 3.25);
    const unsigned style = u16(number, 4) / 8 - 1;
    ASSERT_LT(style, styles.size());
    EXPECT_EQ(styles[style][0], 0);  // format code 0
    // A long label is cut to 250 bytes and still ends with its zero byte.
    ASSERT_EQ(label.size(), 7u + 250 + 1);
    EXPECT_EQ(label.substr(7, 250), std::string(250, 'x'));
    EXPECT_EQ(label.back(), '\0');
    if (HaveSsconvert()) {
        EXPECT_EQ(CsvTexts(OutputOf(*engine)), (std::vector<std::string> { "3.25", std::string(250, 'x') }));
    }
}

TEST_F(LotusQuattro, LongLotusLabelIsCut)
{
    auto engine = MakeSheetEngine<TgtLotusEngine>(dir);
    engine->BeginDoc();
    AddText(*engine, std::u16string(300, u'y'), 0, 0);
    engine->EndDoc();
    const auto records = Records(readFile(OutputOf(*engine)));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].second.size(), 6u + TgtLotusEngine::kMaxLabelBytes + 1);
    if (HaveSsconvert()) {
        EXPECT_EQ(CsvTexts(OutputOf(*engine)), std::vector<std::string> { std::string(240, 'y') });
    }
}

TEST_F(LotusQuattro, TextOutsideTheAnsiCodePage)
{
    if (!HaveSsconvert())
        GTEST_SKIP() << "ssconvert missing";
    // The Lotus character set carries every script of the Basic Multilingual Plane; a character
    // whose Unicode form holds a zero byte takes the Big5 group (一, U+4E00) or, outside Big5, is
    // lost (가, U+AC00), as is a character beyond the plane. A change of script starts a text run
    // of its own (its own font), which takes a cell of its own.
    auto lotus = MakeSheetEngine<TgtLotusEngine>(dir);
    RenderRtf(*lotus, RtfOfLines({ "Привет, мир", "café 中文", "一 가 😀" }));
    EXPECT_EQ(
        CsvTexts(OutputOf(*lotus)), (std::vector<std::string> { "Привет, мир", "café ", "中文", "一 ", "? ", "?" }));
    EXPECT_EQ(lotus->TextLossReport().unencodable, (std::map<int, long long> { { 850, 2 } }));
    // Quattro Pro text is in code page 437, which LibreOffice reads it in.
    auto quattro = MakeSheetEngine<TgtQuattroProEngine>(dir);
    RenderRtf(*quattro, RtfOfLines({ "Привет, мир", "café ½" }));
    std::vector<std::string> labels;
    for (const auto& [type, data] : Records(readFile(OutputOf(*quattro))))
        if (type == 0x000F)
            labels.push_back(data.substr(7, data.size() - 8));
    EXPECT_EQ(labels, (std::vector<std::string> { "??????, ???", "caf\x82 \xAB" }));
    EXPECT_EQ(quattro->TextLossReport().unencodable, (std::map<int, long long> { { 437, 9 } }));
}
