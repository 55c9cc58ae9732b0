// lumatype-cli rtf pages: one metafile per page, the page count on standard output, metafiles
// that an independent reader accepts, and clear errors.
#include "RichEditTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumatype {
namespace {

TEST(RtfPagesCommand, WritesOneMetafilePerPage)
{
    test::TempDir dir;
    const std::string rtf = test::fixturesDir() + "/rtf/libreoffice-long.rtf";
    auto run = test::runProgram(test::cliPath(), { "rtf", "pages", rtf, "--out", dir.file("page") });
    ASSERT_EQ(run.status, 0) << run.err;
    const int count = std::stoi(run.out);
    ASSERT_GE(count, 3);
    std::u16string text;
    for (int i = 1; i <= count; ++i) {
        const std::string page = dir.file("page" + std::to_string(i) + ".emf");
        ASSERT_TRUE(std::filesystem::exists(page)) << page;
        std::string bytes = test::readFile(page);
        std::u16string pageText = test::emfText(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        text += pageText;
        if (test::haveProgram("emf2svg-conv")) {
            // The independent reader finds the page's first word.
            auto svg = test::runProgram("emf2svg-conv", { "-i", page, "-o", dir.file("page.svg") });
            EXPECT_EQ(svg.status, 0) << svg.err;
            std::string firstWord = Utf16ToUtf8(pageText.substr(0, pageText.find(u' ')));
            ASSERT_FALSE(firstWord.empty());
            EXPECT_NE(test::readFile(dir.file("page.svg")).find(firstWord), std::string::npos) << "page " << i;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("page" + std::to_string(count + 1) + ".emf")));
    EXPECT_EQ(test::withoutBlanks(text),
        test::withoutBlanks(Utf8ToUtf16(test::readFile(test::fixturesDir() + "/rtf/libreoffice-long.txt"))));
}

TEST(RtfPagesCommand, NarrowerRectangleMakesMorePages)
{
    test::TempDir dir;
    const std::string rtf = test::fixturesDir() + "/rtf/libreoffice-styled.rtf";
    auto wide = test::runProgram(test::cliPath(), { "rtf", "pages", rtf, "--out", dir.file("a") });
    auto narrow = test::runProgram(test::cliPath(),
        { "rtf", "pages", rtf, "--left", "25", "--top", "25", "--right", "200", "--bottom", "300", "--out",
            dir.file("b") });
    ASSERT_EQ(wide.status, 0) << wide.err;
    ASSERT_EQ(narrow.status, 0) << narrow.err;
    EXPECT_LT(std::stoi(wide.out), std::stoi(narrow.out));
}

TEST(RtfPagesCommand, Errors)
{
    test::TempDir dir;
    auto missing = test::runProgram(test::cliPath(), { "rtf", "pages", dir.file("none.rtf"), "--out", dir.file("p") });
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("none.rtf"), std::string::npos) << missing.err;
    auto noOut = test::runProgram(test::cliPath(), { "rtf", "pages", test::fixturesDir() + "/rtf/pandoc-notes.rtf" });
    EXPECT_EQ(noOut.status, 2);
    EXPECT_NE(noOut.err.find("--out"), std::string::npos) << noOut.err;
    auto empty = test::runProgram(test::cliPath(),
        { "rtf", "pages", test::fixturesDir() + "/rtf/pandoc-notes.rtf", "--right", "10", "--out", dir.file("p") });
    EXPECT_EQ(empty.status, 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace lumatype
