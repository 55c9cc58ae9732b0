// The two-block markup scheme: tag block entered inclusively at "<" and left after ">".
#include "highlight/dcSyntaxParser.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

void buildWorkedExample(TSyntaxScheme& s)
{
    s.SyntaxVersion = 3;
    TSyntaxBlock& b0 = s.SyntaxBlocks[0];
    b0.FIText = 1;
    b0.UseComments = b0.UseMultiLineComments = true;
    TBlockToken comment;
    comment.LeftDelimiter = "<!--";
    comment.RightDelimiter = "-->";
    comment.FontID = 3;
    b0.MultiLineCommentDelimiters.push_back(comment);
    TSyntaxBlock b1;
    b1.ID = 1;
    b1.ParentID = 0;
    b1.BlockDelimiters.push_back({"<", ">", true, true});
    b1.FIText = 4;
    b1.UseIdentifiers = true;
    b1.FIIdentifier = 5;
    b1.UseStrings = b1.UseSingleLineStrings = true;
    TBlockToken quote;
    quote.LeftDelimiter = quote.RightDelimiter = "\"";
    quote.FontID = 6;
    b1.SingleLineStringDelimiters.push_back(quote);
    s.SyntaxBlocks.push_back(b1);
}

std::vector<int> bytes(const std::string& attrs) { return {attrs.begin(), attrs.end()}; }

} // namespace

TEST(WorkedExample, AttributeBytesAndEndState)
{
    TSyntaxParser parser;
    buildWorkedExample(parser.SyntaxScheme());
    parser.Rebuild();
    const std::string line = "a<b c=\"d\">e<!-- x";
    ASSERT_EQ(line.size(), 17u);
    std::string attrs(line.size(), '\0');
    uint32_t end = parser.ParseLine(line, 0, attrs);
    EXPECT_EQ(bytes(attrs), (std::vector<int>{1, 4, 5, 4, 5, 4, 6, 6, 6, 4, 1, 4, 4, 4, 4, 4, 5}));
    EXPECT_EQ(end, 0x01800000u);
}

TEST(WorkedExample, ThroughTheCommandLine)
{
    const std::string scheme = lumatype::test::fixturesDir() + "/highlight/worked-example.sch";
    struct Row { std::vector<std::string> args; std::string input; std::string out; } rows[] = {
        {{"tokenize", "--scheme", scheme, "-"}, "a<b c=\"d\">e<!-- x\n",
         "01800000: 1 4 5 4 5 4 6 6 6 4 1 4 4 4 4 4 5\n"},
        // Starting inside the comment; an empty line keeps its state.
        {{"tokenize", "--scheme", scheme, "--start-state", "00000100", "-"}, "x -->y\r\n\r\nz",
         "00000000: 3 3 3 3 3 1\n00000000:\n00000000: 1\n"},
    };
    for (const Row& r : rows) {
        lumatype::test::RunOutput run = lumatype::test::runProgram(lumatype::test::cliPath(), r.args, r.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, r.out);
    }
    lumatype::test::TempDir dir;
    lumatype::test::writeFile(dir.file("bad.sch"), "object X\n P.Name = 'a\nend\n");
    lumatype::test::RunOutput bad = lumatype::test::runProgram(lumatype::test::cliPath(), {"tokenize", "--scheme", dir.file("bad.sch"), "-"}, "x");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Can't read syntax scheme from file"), std::string::npos) << bad.err;
    lumatype::test::RunOutput usage = lumatype::test::runProgram(lumatype::test::cliPath(), {"tokenize", "--start-state", "xyz", "-"}, "x");
    EXPECT_EQ(usage.status, 2);
}
