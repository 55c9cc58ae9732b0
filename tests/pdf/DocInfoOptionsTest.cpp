// lumatype-cli convert --to pdf with the document information options: pdfinfo reads them back,
// and the XMP metadata stream beside them is well-formed XML with the same entries.
#include "PdfReaders.h"
#include "pdf/gtPDFMetadata.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace lumatype::test;

TEST(PdfDocInfoOptions, ConvertWritesTheDocumentInformation)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    TempDir dir;
    const std::string source = dir.file("page.html");
    writeFile(source, "<p>info</p>\n");
    const std::string pdf = dir.file("page.pdf");
    auto run = runProgram(cliPath(),
        { "convert", "--to", "pdf", "--title", "Überblick", "--author", "A. Writer", "--subject", "Pages", "--keywords",
            "html, source", "--out", pdf, source });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string info = RunProgramText("pdfinfo", { pdf });
    for (const char* line : { "Title:           Überblick", "Author:          A. Writer", "Subject:         Pages",
             "Keywords:        html, source" })
        EXPECT_NE(info.find(line), std::string::npos) << line << "\n" << info;

    auto check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    // The metadata stream is written uncompressed: the packet is in the file as it stands.
    const std::string bytes = readFile(pdf);
    const std::size_t begin = bytes.find("<?xpacket begin");
    const std::string endMark = "<?xpacket end=\"w\"?>";
    const std::size_t end = bytes.find(endMark);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string xml = dir.file("meta.xml");
    writeFile(xml, bytes.substr(begin, end + endMark.size() - begin));
    auto lint = runProgram("xmllint", { "--noout", xml });
    EXPECT_EQ(lint.status, 0) << lint.err;
    const std::string packet = readFile(xml);
    for (const char* part : { "<rdf:li xml:lang=\"x-default\">Überblick</rdf:li>", "<rdf:li>A. Writer</rdf:li>",
             "<pdf:Keywords>html, source</pdf:Keywords>", "<xmp:CreateDate>" })
        EXPECT_NE(packet.find(part), std::string::npos) << part << "\n" << packet;

    // Another format does not take them.
    auto png = runProgram(cliPath(), { "convert", "--to", "png", "--title", "x", "--out", dir.file("p.png"), source });
    EXPECT_NE(png.status, 0);
}

TEST(PdfDocInfoOptions, MetadataEscapesTextsAndConvertsDates)
{
    using lumatype::pdf::XmpDate;
    EXPECT_EQ(XmpDate("D:20261213081500+01'00'"), "2026-12-13T08:15:00+01:00");
    EXPECT_EQ(XmpDate("D:20261213081500-05'30'"), "2026-12-13T08:15:00-05:30");
    EXPECT_EQ(XmpDate("D:2026121308"), "");
    EXPECT_EQ(XmpDate("20261213081500"), "");
    lumatype::TgtDocInfo info;
    info.Author = u"  \r\n";
    EXPECT_FALSE(lumatype::pdf::HasXmpEntries(info));  // no metadata stream for a blank document
    info.Title = u"  a < b & \"c\"\x01 ";
    const std::string packet = lumatype::pdf::XmpPacket(info, "bad date");
    EXPECT_NE(packet.find(">a &lt; b &amp; &quot;c&quot;</rdf:li>"), std::string::npos) << packet;
    EXPECT_EQ(packet.find("dc:creator"), std::string::npos);  // empty entries are left out
    EXPECT_EQ(packet.find("CreateDate"), std::string::npos);
}
