// The zip container: parts in the order added, a stored part stored (an OpenDocument's
// mimetype must be the first entry, uncompressed, so its name and value stand at fixed places
// of the file), and every part read back whole by an independent unzip.
#include "office/ZipPackage.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

TEST(ZipPackage, StoredFirstPartSitsAtTheStartAndUnzipReadsEveryPart)
{
    ZipPackage package;
    const std::string mimetype = "application/vnd.oasis.opendocument.text";
    std::string large;
    for (int i = 0; i < 20000; ++i)
        large += "<line n=\"" + std::to_string(i) + "\">Привет 日本語</line>\n";
    package.Add("mimetype", mimetype, ZipPackage::Stored);
    package.Add("content.xml", large);
    package.Add("META-INF/manifest.xml", "<manifest/>");
    std::ostringstream out;
    package.WriteTo(out);
    const std::string bytes = out.str();

    // The first local header: signature, method 0 (stored), the name at 30, the data right after.
    ASSERT_GT(bytes.size(), 38u + mimetype.size());
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(bytes[8], '\0');
    EXPECT_EQ(bytes[9], '\0');
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    const unsigned extra = static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8;
    EXPECT_EQ(bytes.substr(38 + extra, mimetype.size()), mimetype);
    EXPECT_LT(bytes.size(), large.size() / 4) << "the large part is deflated";

    if (!haveProgram("unzip"))
        GTEST_SKIP() << "unzip is not installed";
    TempDir dir;
    const std::string file = dir.file("package.zip");
    std::ofstream(file, std::ios::binary) << bytes;
    RunOutput list = runProgram("unzip", { "-Z1", file });
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "mimetype\ncontent.xml\nMETA-INF/manifest.xml\n");
    RunOutput content = runProgram("unzip", { "-p", file, "content.xml" });
    ASSERT_EQ(content.status, 0) << content.err;
    EXPECT_EQ(content.out, large);
}
