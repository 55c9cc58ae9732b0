// Convert To PDF through lumatype-cli, read back by qpdf and poppler: the text comes back,
// the page area follows Options.ini, the options reach the engine, the scratch file goes.
#include "PdfReaders.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

const char* kSource = "<html>\n<body>\n<p class=\"x\">Hello (PDF) \\ world</p>\n"
                      "<a href=\"http://example.com/\">link</a>\n</body>\n</html>\n";

// A data folder of its own, so Options.ini can be set.
struct Fixture {
    TempDir dir;
    std::string data = dir.file("data");
    std::string source = dir.file("page.html");
    Fixture()
    {
        copyDataFolder(data);
        writeFile(source, kSource);
    }
    RunOutput convert(std::vector<std::string> options)
    {
        std::vector<std::string> args = { "--data", data, "convert", "--to", "pdf" };
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(source);
        return runProgram(cliPath(), args);
    }
};

}  // namespace

TEST(ConvertToPdf, TheSourceComesBackFromThePdf)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    Fixture f;
    RunOutput r = f.convert({});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pdf = f.dir.file("page.pdf");
    EXPECT_EQ(r.out, pdf + "\n");
    auto check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    const std::string text = PdfToText(pdf).out;
    EXPECT_NE(text.find("<p class=\"x\">Hello (PDF) \\ world</p>"), std::string::npos) << text;
    EXPECT_NE(RunProgramText("pdfinfo", { "-url", pdf }).find("http://example.com/"), std::string::npos);
    EXPECT_FALSE(fs::exists(f.data + "/Printer/print.rtf"));
}

TEST(ConvertToPdf, PageAreaFromOptionsIni)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    Fixture f;
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "<p>line " + std::to_string(i) + " with some words to wrap in a narrow text area</p>\n";
    writeFile(f.source, lines);
    ASSERT_EQ(f.convert({ "--out", f.dir.file("wide.pdf") }).status, 0);
    writeFile(f.data + "/Options.ini", "[General]\r\nPDF Page Width=300\r\nPDF Page Height=400\r\n");
    ASSERT_EQ(f.convert({ "--out", f.dir.file("narrow.pdf") }).status, 0);
    auto pages = [&](const std::string& file) {
        const std::string info = RunProgramText("pdfinfo", { file });
        const size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    };
    EXPECT_GT(pages(f.dir.file("narrow.pdf")), pages(f.dir.file("wide.pdf")));
}

TEST(ConvertToPdf, OptionsReachTheEngine)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    Fixture f;
    ASSERT_EQ(
        f.convert({ "--embed", "subset", "--encrypt", "40", "--user-password", "pw", "--permissions", "print" }).status,
        0);
    const std::string pdf = f.dir.file("page.pdf");
    EXPECT_NE(QpdfShowEncryption(pdf, "pw").out.find("R = 2"), std::string::npos);
    EXPECT_NE(QpdfCheck(pdf, "wrong").status, 0);
    EXPECT_NE(PdfToText(pdf, "pw").out.find("Hello (PDF)"), std::string::npos);

    ASSERT_EQ(f.convert({ "--embed", "full", "--no-compress", "--out", f.dir.file("plain.pdf") }).status, 0);
    const std::string plain = readFile(f.dir.file("plain.pdf"));
    EXPECT_EQ(plain.find("/FlateDecode"), std::string::npos);
    EXPECT_NE(PdfFonts(f.dir.file("plain.pdf")).out.find(" yes no "), std::string::npos);

    for (auto bad : { std::vector<std::string> { "--embed", "some" }, { "--encrypt", "56" }, { "--user-password", "x" },
             { "--encrypt", "128", "--permissions", "print,fly" } })
        EXPECT_EQ(f.convert(bad).status, 2) << bad[0];
}

TEST(ConvertToPdf, PagesLeftOutGiveAValidFileThatStaysEncrypted)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    Fixture f;
    std::string lines;
    for (int i = 1; i <= 400; ++i)
        lines += "<p>line " + std::to_string(i) + "</p>\n";
    writeFile(f.source, lines);
    const std::string pdf = f.dir.file("page.pdf");

    RunOutput r = f.convert({ "--pages", "2-3,5" });
    ASSERT_EQ(r.status, 0) << r.err;
    auto check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    EXPECT_EQ(RunProgramText("qpdf", { "--show-npages", pdf }), "3\n");
    const std::string text = PdfToText(pdf).out;
    EXPECT_EQ(text.find("<p>line 1</p>"), std::string::npos);  // page 1 left out
    EXPECT_NE(text.find("</p>"), std::string::npos);

    // Leaving out page 1 still encrypts.
    r = f.convert({ "--pages", "2", "--encrypt", "128", "--owner-password", "o" });
    ASSERT_EQ(r.status, 0) << r.err;
    check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    EXPECT_NE(QpdfShowEncryption(pdf).out.find("R = 3"), std::string::npos) << QpdfShowEncryption(pdf).out;
    EXPECT_EQ(RunProgramText("qpdf", { "--show-npages", pdf }), "1\n");

    for (const char* bad : { "0", "3-2", "x", "2,", "" }) {
        r = f.convert({ "--pages", bad });
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("--pages takes"), std::string::npos) << bad << r.err;
    }
}
