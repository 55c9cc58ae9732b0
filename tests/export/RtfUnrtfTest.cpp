// RTF written from real pages opens in an independent reader (unrtf) and gives the text back.
#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "support/ReaderText.h"
#include "support/TestPaths.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Runs of white space as one blank: the reader turns tabs into blanks and joins blank runs.
std::string normalized(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            blank = true;
        else {
            if (blank && !out.empty())
                out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

}  // namespace

// The reader needs about half a minute for the 14 MB RTF of large.html, so that page is read
// back only when LUMATYPE_FULL_CORPUS is set; the others (1.5 s together) always are.
TEST(RtfUnrtf, CorpusPagesReadBack)
{
    if (!haveProgram("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    TSyntaxParser parser;
    SetupSyntaxParser(parser, dataDir() + "html.sch");
    TempDir dir;
    std::vector<std::string> pages = { "small.html", "medium.html" };
    if (std::getenv("LUMATYPE_FULL_CORPUS"))
        pages.push_back("large.html");
    for (const std::string& page : pages) {
        std::string source = corpusDir() + "/whatwg-html/" + page;
        TDCMemo memo;
        memo.LoadFromFile(source);
        memo.SetSyntaxParser(&parser);
        std::string rtf = dir.file(page + ".rtf");
        ExportRTF(memo, rtf);
        memo.SetSyntaxParser(nullptr);
        std::string back = normalized(unrtfText(rtf));
        std::string text = normalized(readFile(source));
        EXPECT_EQ(back.size(), text.size()) << page;
        EXPECT_TRUE(back == text) << page << ": first difference at "
                                  << std::mismatch(back.begin(), back.end(), text.begin(), text.end()).first
                - back.begin();
    }
}

TEST(RtfUnrtf, CharactersOutsideTheCodePageSurvive)
{
    if (!haveProgram("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    TSyntaxParser parser;
    SetupSyntaxParser(parser, dataDir() + "html.sch");
    TDCMemo memo;
    memo.SetSyntaxParser(&parser);
    memo.SetText("<p>\xD0\x96\xE2\x82\xAC{}\\</p>");  // Ж (not in 1252), € (in 1252), RTF specials
    TempDir dir;
    ExportRTF(memo, dir.file("u.rtf"));
    memo.SetSyntaxParser(nullptr);
    const std::string text = unrtfText(dir.file("u.rtf"));
    EXPECT_NE(text.find("<p>\xD0\x96\xE2\x82\xAC{}\\</p>"), std::string::npos) << text;
}
