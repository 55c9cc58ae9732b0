// Every row of the format table converts a page through lumatype-cli into files of its kind.
#include "convert/ExportFormats.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;
using namespace std::string_literals;

namespace {

// How each kind of file begins.
const std::map<std::string, std::string> kSignatures = {
    { ".pdf", "%PDF-" },
    { ".rtf", "{\\rtf1" },
    { ".bmp", "BM" },
    { ".png", "\x89PNG\r\n\x1a\n" },
    { ".jpg", "\xFF\xD8\xFF" },
    { ".svg", "<?xml" },
    { ".xls", "\xD0\xCF\x11\xE0" },
    { ".wk1", "\x00\x00\x02\x00\x04\x04"s },
    { ".wb1", "\x00\x00\x02\x00\x01\x10"s },
    { ".docx", "PK\x03\x04" },
    { ".odt", "PK\x03\x04" },
    { ".xlsx", "PK\x03\x04" },
};

}  // namespace

TEST(FormatTable, EveryFormatConvertsThroughTheCommandLine)
{
    TempDir dir;
    const std::string source = dir.file("page.html");
    writeFile(source, "<html>\n<body>\n<p class=\"x\">Table row check</p>\n</body>\n</html>\n");
    for (const ExportFormat& format : ExportFormats()) {
        const std::string name(format.name), extension(format.extension);
        SCOPED_TRACE(name);
        EXPECT_EQ(FindExportFormat(name), &format);
        if (!format.command.empty()) {
            EXPECT_EQ(FindExportCommand(format.command), &format);
        }
        EXPECT_EQ(format.road == ExportRoad::Engine, format.makeEngine != nullptr);

        const std::string target = dir.file("out-" + name + extension);
        RunOutput r = runProgram(cliPath(), { "convert", "--to", name, "--out", target, source });
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream listed(r.out);
        int files = 0;
        for (std::string file; std::getline(listed, file); ++files) {
            const std::string bytes = readFile(file);
            if (extension == ".html") {
                EXPECT_NE(bytes.find("Table"), std::string::npos);
            } else {
                ASSERT_TRUE(kSignatures.count(extension)) << "give the signature of " << extension << " files";
                EXPECT_EQ(bytes.substr(0, kSignatures.at(extension).size()), kSignatures.at(extension)) << file;
            }
        }
        EXPECT_GE(files, 1);
    }
}
