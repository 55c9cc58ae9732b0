// The keyword table: each word found with the first set that holds it, looked up from raw
// bytes with or without folding ASCII case, and nothing else found.
#include "highlight/dcKeywordTable.h"

#include <gtest/gtest.h>

#include <string>

using namespace lumatype;

namespace {

int find(const TKeywordTable& table, const std::string& text, bool fold)
{
    return table.Find(reinterpret_cast<const unsigned char*>(text.data()), text.size(), fold);
}

}  // namespace

TEST(KeywordTable, FindsEachWordWithItsFirstSet)
{
    TKeywordTable table;
    table.Add("select", 0);
    table.Add("from", 0);
    table.Add("count", 1);
    table.Add("select", 1);  // already in set 0
    table.Add("", 2);        // never a keyword
    table.Add("caf\xC3\xA9", 2);
    table.Add("headxtail", 3);  // the same size, start and end as headytail
    const struct {
        const char* text;
        bool fold;
        int set;
    } rows[] = {
        { "select", false, 0 }, { "SELECT", true, 0 }, { "SeLeCt", true, 0 }, { "SELECT", false, -1 },
        { "count", false, 1 }, { "counts", false, -1 }, { "coun", false, -1 }, { "fro", true, -1 }, { "", false, -1 },
        { "headxtail", false, 3 }, { "HEADXTAIL", true, 3 }, { "headytail", false, -1 }, { "HEADYTAIL", true, -1 },
        { "caf\xC3\xA9", true, 2 }, { "CAF\xC3\xA9", true, 2 }, { "caf\xC3\x89", true, -1 },  // only ASCII letters fold
    };
    for (const auto& row : rows)
        EXPECT_EQ(find(table, row.text, row.fold), row.set) << row.text << " fold " << row.fold;
}

TEST(KeywordTable, KeepsEveryWordWhenItGrows)
{
    TKeywordTable table;
    EXPECT_EQ(find(table, "a", false), -1);
    for (int i = 0; i < 2000; ++i)
        table.Add("w" + std::to_string(i), i % 7);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(find(table, "w" + std::to_string(i), false), i % 7) << i;
    EXPECT_EQ(find(table, "w2000", false), -1);
    EXPECT_EQ(find(table, "W12", true), 12 % 7);
}
