// The two-block markup scheme: tag block entered inclusively at "<" and left after ">".
#include "highlight/dcSyntaxParser.h"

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
