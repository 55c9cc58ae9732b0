// A title over an underline ("===", "---") in the Markdown scheme: both lines are headings in every
// reader of lines — the text model through edits, the model parsed ahead on a thread, and
// `lumatype-cli tokenize` — though each reads one line after another.
#include "export/HighlightedMemo.h"
#include "export/dcParseAhead.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct Markdown : HighlightedMemo {
    explicit Markdown(std::string_view text)
        : HighlightedMemo(dataDir() + "markdown.sch", text)
    {
    }

    // The attribute of a heading, as the scheme gives "# x".
    int heading()
    {
        TDCMemo probe;
        probe.SetSyntaxParser(&parser);
        probe.SetText("# x");
        const int attr = static_cast<unsigned char>(probe.LineAttrs(0)[0]);
        probe.SetSyntaxParser(nullptr);
        return attr;
    }
    // "h" for a line that is a heading throughout, "-" for one that is not.
    std::string headings()
    {
        const int h = heading();
        std::string out;
        for (int i = 0; i < memo.LineCount(); ++i) {
            const std::string_view attrs = memo.LineAttrs(i);
            const bool all = !attrs.empty()
                && std::all_of(attrs.begin(), attrs.end(), [h](char a) { return static_cast<unsigned char>(a) == h; });
            out += all ? 'h' : '-';
        }
        return out;
    }
};

}  // namespace

TEST(UnderlinedTitles, WhichLinesAreTitles)
{
    const struct {
        const char* text;
        const char* headings;
    } rows[] = {
        { "Title – Überschrift\n===", "hh" },
        { "Title\n=\nbody", "hh-" },
        { "Title\n--", "hh" },
        { "Title\r\n====\r\n", "hh" },
        { "- a list item\n--", "hh" },
        { "Title\n== x", "--" },             // the underline holds more than its character
        { "Title\n=-=", "--" },
        { "\n===", "-h" },                    // no title: the rule of "===" alone
        { "a\n\nb\n--", "--hh" },
        { "```\ncode\n===\n```\nTitle\n---", "----hh" },  // not inside a fence
        { "Title", "-" },
    };
    for (const auto& row : rows) {
        Markdown m(row.text);
        EXPECT_EQ(m.headings(), row.headings) << row.text;
    }
}

TEST(UnderlinedTitles, EditsOfEitherLineRecolourTheOther)
{
    Markdown m("intro\nTitle\n===\nbody");
    EXPECT_EQ(m.headings(), "-hh-");
    m.memo.SetLine(2, "not an underline");
    EXPECT_EQ(m.headings(), "----");
    m.memo.SetLine(2, "---");
    EXPECT_EQ(m.headings(), "-hh-");
    m.memo.InsertLine(2, "between");
    EXPECT_EQ(m.headings(), "--hh-");  // "between" is now the title
    m.memo.DeleteLine(2);
    EXPECT_EQ(m.headings(), "-hh-");
    m.memo.SetLine(1, "");
    EXPECT_EQ(m.headings(), "--h-");  // "===" alone keeps its own rule
    m.memo.SetLine(0, "```");  // the title now stands in a fence
    m.memo.SetLine(1, "Title");
    EXPECT_EQ(m.headings().substr(1, 2), "--");
}

// Titles on every side of the stretches the thread hands over: the model parsed ahead gives each
// line what the model parsed alone gives, and so does tokenize.
TEST(UnderlinedTitles, EveryReaderColoursThemAlike)
{
    std::string text;
    for (int i = 0; i < 3 * TDCParseAhead::kMinLines; ++i)
        text += i % 3 == 1 ? "====\n" : "Line *" + std::to_string(i) + "* – строка\n";
    Markdown ahead(text), alone(text);
    const int count = alone.memo.LineCount();
    ASSERT_GE(count, TDCParseAhead::kMinLines);
    EXPECT_EQ(alone.headings().substr(0, 6), "hh-hh-");
    TDCParseAhead parsed(ahead.memo);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(parsed.LineAttrs(i), alone.memo.LineAttrs(i)) << "line " << i;

    const RunOutput out = runProgram(cliPath(), { "--data", dataDir(), "tokenize", "--scheme", dataDir() + "markdown.sch", "-" }, text);
    ASSERT_EQ(out.status, 0) << out.err;
    std::istringstream dump(out.out);
    std::string line;
    for (int i = 0; std::getline(dump, line); ++i) {
        ASSERT_LT(i, count);
        std::string expected;
        for (unsigned char a : alone.memo.LineAttrs(i))
            expected += " " + std::to_string(a);
        ASSERT_EQ(line.substr(9), expected) << "line " << i;
    }
}
