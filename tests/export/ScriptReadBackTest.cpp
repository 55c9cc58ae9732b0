// The page with text in every script, converted by lumatype-cli to RTF and to the raw HTML page,
// read back by the programs users open them with and by our own RTF reader: every line of the
// page comes back whole, none as "?" or "�".
#include "support/ReaderText.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace lumatype::test;

namespace {

std::string everyScriptPage() { return fixturesDir() + "/scripts/every-script.html"; }

// The text's lines, each without the white space at its end; a no-break space reads as a blank
// (the raw page writes every blank as "&nbsp;").
std::vector<std::string> linesOf(std::string text)
{
    for (size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;)
        text.replace(at, 2, " ");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        lines.push_back(line);
    }
    return lines;
}

// Every line of `source` with text on it is a line of what the reader gave back.
void expectEveryLine(const std::string& source, const std::string& back, const std::string& reader)
{
    const std::vector<std::string> got = linesOf(back);
    int checked = 0;
    for (const std::string& line : linesOf(source)) {
        if (line.empty())
            continue;
        ++checked;
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << reader << " lost the line\n"
                                                                      << line << "\nin\n"
                                                                      << back;
    }
    EXPECT_GT(checked, 0) << reader;
}

void convert(const std::string& format, const std::string& source, const std::string& target)
{
    RunOutput r = runProgram(cliPath(), { "convert", "--to", format, "--out", target, source });
    ASSERT_EQ(r.status, 0) << format << ": " << r.out << r.err;
    EXPECT_EQ(ownErrors(r.err), "") << format;  // nothing reported as lost
}

}  // namespace

TEST(ScriptReadBack, EveryLineComesBackThroughLibreOfficeWriter)
{
    if (!haveProgram("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    TempDir dir;
    const std::string rtf = dir.file("scripts-rtf.rtf"), page = dir.file("scripts-page.html");
    convert("rtf", everyScriptPage(), rtf);
    convert("html-raw", everyScriptPage(), page);
    const std::vector<std::string> texts = writerText({ rtf, page }, dir);
    const std::string source = readFile(everyScriptPage());
    expectEveryLine(source, texts[0], "LibreOffice Writer from the RTF");
    expectEveryLine(source, texts[1], "LibreOffice Writer from the raw HTML page");
}

// A page declared Japanese says so in the RTF, so a word processor sets its ideographs as
// Japanese (its faces and forms), not in the Chinese it assumes for them.
TEST(ScriptReadBack, LibreOfficeWriterTakesTheJapanesePageAsJapanese)
{
    if (!haveProgram("soffice") || !haveProgram("unzip"))
        GTEST_SKIP() << "LibreOffice or unzip is not installed";
    TempDir dir;
    const std::string rtf = dir.file("japanese.rtf");
    convert("rtf", fixturesDir() + "/scripts/japanese-euc-jp.html", rtf);
    RunOutput r = runProgram("soffice",
        { "-env:UserInstallation=file://" + dir.file("writer-profile"), "--headless", "--convert-to", "odt", "--outdir",
            dir.path().string(), rtf });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    RunOutput content = runProgram("unzip", { "-p", dir.file("japanese.odt"), "content.xml" });
    ASSERT_EQ(content.status, 0) << content.err;
    EXPECT_NE(content.out.find("style:language-asian=\"ja\""), std::string::npos) << content.out;
    EXPECT_EQ(content.out.find("style:language-asian=\"zh\""), std::string::npos) << content.out;
}

TEST(ScriptReadBack, EveryLineComesBackThroughUnrtf)
{
    if (!haveProgram("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    TempDir dir;
    const std::string rtf = dir.file("scripts.rtf");
    convert("rtf", everyScriptPage(), rtf);
    expectEveryLine(readFile(everyScriptPage()), unrtfText(rtf), "unrtf");
}

// The reader of the engine road (the rich-text control) gets the same text.
TEST(ScriptReadBack, EveryLineComesBackThroughOurReader)
{
    TempDir dir;
    const std::string rtf = dir.file("scripts.rtf");
    convert("rtf", everyScriptPage(), rtf);
    RunOutput text = runProgram(cliPath(), { "rtf", "text", rtf });
    ASSERT_EQ(text.status, 0) << text.err;
    expectEveryLine(readFile(everyScriptPage()), text.out, "lumatype-cli rtf text");
}

// Typographic and Latin-1 punctuation, which the ANSI code page holds, through the whole engine
// road to the PDF's text.
TEST(ScriptReadBack, PunctuationComesBackFromThePdf)
{
    if (!haveProgram("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TempDir dir;
    const std::string page = dir.file("punctuation.html");
    writeFile(page,
        "<p>gcc’s “quotes” ‘single’ — wait… – ½ ¼ ¾ €5 £3 ¥4 ¢</p>\n"
        "<p>¶ § © ® ™ ° ± × ÷ · • « » ‹ › ¡ ¿ ¬ ¦ µ ª º ¹ ² ³</p>\n"
        "<p>é ü ñ ç ø å ß æ Œ œ Š ž Ÿ ÿ</p>\n");
    convert("pdf", page, dir.file("punctuation.pdf"));
    RunOutput text = runProgram("pdftotext", { dir.file("punctuation.pdf"), "-" });
    ASSERT_EQ(text.status, 0) << text.err;
    expectEveryLine(readFile(page), text.out, "pdftotext");
}
