// The two-block markup scheme of the worked example: the library and the command line give the
// same attribute bytes and end state.
#include "SchemeBuilders.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

// Widens each attribute byte to an int so that mismatches print as numbers rather than characters.
std::vector<int> bytes(const std::string& attrs) { return { attrs.begin(), attrs.end() }; }

}  // namespace

TEST(WorkedExample, AttributeBytesAndEndState)
{
    TSyntaxParser parser;
    lumatype::test::BuildMarkupScheme(parser.SyntaxScheme());
    parser.Rebuild();
    const std::string line = "a<b c=\"d\">e<!-- x";
    ASSERT_EQ(line.size(), 17u);
    // One attribute byte per character, all of them filled by ParseLine starting from state 0.
    std::string attrs(line.size(), '\0');
    uint32_t end = parser.ParseLine(line, 0, attrs);
    EXPECT_EQ(bytes(attrs), (std::vector<int> { 1, 4, 5, 4, 5, 4, 6, 6, 6, 4, 1, 4, 4, 4, 4, 4, 5 }));
    // The line ends inside the comment that "<!--" opens, and the command-line row below expects
    // this same state.
    EXPECT_EQ(end, 0x01800000u);
}

TEST(WorkedExample, ThroughTheCommandLine)
{
    const std::string scheme = lumatype::test::fixturesDir() + "/highlight/worked-example.sch";
    struct Row {
        std::vector<std::string> args;
        std::string input;
        std::string out;
    } rows[] = {
        { { "tokenize", "--scheme", scheme, "-" }, "a<b c=\"d\">e<!-- x\n",
            "01800000: 1 4 5 4 5 4 6 6 6 4 1 4 4 4 4 4 5\n" },
        // Starting inside the comment; an empty line keeps its state.
        { { "tokenize", "--scheme", scheme, "--start-state", "00000100", "-" }, "x -->y\r\n\r\nz",
            "00000000: 3 3 3 3 3 1\n00000000:\n00000000: 1\n" },
    };
    for (const Row& r : rows) {
        lumatype::test::RunOutput run = lumatype::test::runProgram(lumatype::test::cliPath(), r.args, r.input);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, r.out);
    }
    lumatype::test::TempDir dir;
    // The quoted value is never closed, so the scheme fails to load: exit status 1 with the
    // reading error on stderr.
    lumatype::test::writeFile(dir.file("bad.sch"), "object X\n P.Name = 'a\nend\n");
    lumatype::test::RunOutput bad = lumatype::test::runProgram(
        lumatype::test::cliPath(), { "tokenize", "--scheme", dir.file("bad.sch"), "-" }, "x");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Can't read syntax scheme from file"), std::string::npos) << bad.err;
    lumatype::test::RunOutput usage
        = lumatype::test::runProgram(lumatype::test::cliPath(), { "tokenize", "--start-state", "xyz", "-" }, "x");
    EXPECT_EQ(usage.status, 2);
}
