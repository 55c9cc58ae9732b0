// Text in other scripts on the Convert To PDF and Convert To RTF roads: every line comes back
// from the files, set in composite fonts (a face that has the glyphs where the page's face has
// none), never as "?".
#include "PdfReaders.h"
#include "support/ScriptSamples.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>

using namespace lumatype::test;

namespace {

RunOutput convert(TempDir& dir, const std::string& format)
{
    const std::string source = dir.file("scripts.html");
    writeFile(source, kScriptsPage);
    return runProgram(cliPath(), { "convert", "--to", format, source });
}

// &#N; and the named Greek letters unrtf writes, back to UTF-8.
std::string decodeEntities(const std::string& html)
{
    static const std::vector<std::pair<std::string, char32_t>> named
        = { { "Gamma", 0x393 }, { "epsilon", 0x3B5 }, { "iota", 0x3B9 }, { "sigma", 0x3C3 }, { "omicron", 0x3BF },
              { "upsilon", 0x3C5 }, { "kappa", 0x3BA }, { "mu", 0x3BC }, { "oacute", 0xF3 } };
    auto utf8 = [](char32_t c) {
        std::string s;
        if (c < 0x80)
            s += char(c);
        else if (c < 0x800)
            s += { char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F)) };
        else if (c < 0x10000)
            s += { char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F)) };
        return s;
    };
    std::string out;
    std::regex entity("&(#[0-9]+|[A-Za-z]+);");
    auto it = std::sregex_iterator(html.begin(), html.end(), entity);
    std::size_t last = 0;
    for (; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out += html.substr(last, std::size_t(m.position()) - last);
        last = std::size_t(m.position() + m.length());
        const std::string name = m[1];
        if (name[0] == '#') {
            out += utf8(char32_t(std::stoul(name.substr(1))));
            continue;
        }
        auto found = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == name; });
        out += found != named.end() ? utf8(found->second) : m.str();
    }
    return out + html.substr(last);
}

// The text without the invisible bidirectional marks and embeddings a reader adds around
// right-to-left runs (U+200E, U+200F, U+202A to U+202E).
std::string WithoutBidiControls(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        if (i + 2 < text.size() && b(i) == 0xE2 && b(i + 1) == 0x80
            && (b(i + 2) == 0x8E || b(i + 2) == 0x8F || (b(i + 2) >= 0xAA && b(i + 2) <= 0xAE))) {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

TEST(ScriptText, EveryScriptComesBackFromThePdfInCompositeFonts)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    TempDir dir;
    RunOutput r = convert(dir, "pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = dir.file("scripts.pdf");
    auto check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;

    // Words as the reader gives them back: right-to-left words are drawn from the right and
    // read back in reading order (the reader marks them with bidirectional controls, dropped here).
    RunOutput words = runProgram("pdftotext", { pdf, "-" });
    ASSERT_EQ(words.status, 0) << words.err;
    EXPECT_EQ(words.err.find("Warning"), std::string::npos) << words.err;
    const std::string text = WithoutBidiControls(words.out);
    EXPECT_EQ(text.find('?'), std::string::npos) << text;
    for (const std::string& w : kScriptWords)
        EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
    EXPECT_NE(PdfToText(pdf).out.find("<p>English line</p>"), std::string::npos);

    // Latin text keeps its simple font; the other scripts are in composite (Type 0) fonts, one
    // for each face they are drawn in: the page's own, and faces that have the Hebrew and CJK
    // glyphs where the page's monospaced face has none.
    const std::string fonts = PdfFonts(pdf).out;
    EXPECT_NE(fonts.find("CourierNew                           TrueType          WinAnsi"), std::string::npos) << fonts;
    int composite = 0, otherFace = 0;
    std::istringstream lines(fonts);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("CID TrueType      Identity-H") == std::string::npos)
            continue;
        ++composite;
        otherFace += line.rfind("CourierNew", 0) != 0;
    }
    EXPECT_GE(composite, 3) << fonts;
    EXPECT_GE(otherFace, 2) << fonts;
    EXPECT_EQ(fonts.find("Type 1"), std::string::npos) << fonts;
}

TEST(ScriptText, EveryScriptComesBackFromTheRtf)
{
    if (!haveProgram("unrtf"))
        GTEST_SKIP();
    TempDir dir;
    RunOutput r = convert(dir, "rtf");
    ASSERT_EQ(r.status, 0) << r.err;
    RunOutput html = runProgram("unrtf", { "--html", dir.file("scripts.rtf") });
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string text = decodeEntities(html.out);
    for (const std::string& w : kScriptWords)
        EXPECT_NE(text.find(w), std::string::npos) << w;
}

TEST(ScriptText, APageInTheCharsetItDeclaresConvertsWithItsText)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    TempDir dir;
    const std::string source = dir.file("cp1251.html");
    // "<p>Привет мир</p>" in code page 1251, declared in the page.
    writeFile(source, "<meta charset=\"windows-1251\">\n<p>\xCF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0</p>\n");
    RunOutput r = runProgram(cliPath(), { "convert", "--to", "pdf", source });
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = PdfToText(dir.file("cp1251.pdf")).out;
    EXPECT_NE(text.find("<p>Привет мир</p>"), std::string::npos) << text;
}
