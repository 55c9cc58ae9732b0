// The lines of a text as the editor model splits them: every kind of break, mixed, at either
// end and doubled.
#include "export/SourceLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumatype;

TEST(SourceLines, SplitsAtEveryKindOfBreak)
{
    const struct {
        std::string text;
        std::vector<std::string> lines;  // each line's text and break, "|" between them
    } rows[] = {
        { "", {} },
        { "a", { "a|" } },
        { "a\n", { "a|\n" } },
        { "\n", { "|\n" } },
        { "a\nb", { "a|\n", "b|" } },
        { "a\r\nb\r\n", { "a|\r\n", "b|\r\n" } },
        { "a\rb\nc\r\nd\re", { "a|\r", "b|\n", "c|\r\n", "d|\r", "e|" } },
        { "\r\r\n\n\r", { "|\r", "|\r\n", "|\n", "|\r" } },
        { "a\n\rb", { "a|\n", "|\r", "b|" } },
        { "x\n\n\ny\xC3\xA9\r", { "x|\n", "|\n", "|\n", "y\xC3\xA9|\r" } },
        { std::string("a\0b\nc", 5), { std::string("a\0b|\n", 5), "c|" } },
    };
    for (const auto& row : rows) {
        std::vector<std::string> lines;
        ForEachLine(row.text, [&](std::string_view line, std::string_view lineBreak) {
            lines.push_back(std::string(line) + "|" + std::string(lineBreak));
        });
        EXPECT_EQ(lines, row.lines) << row.text;
    }
}
