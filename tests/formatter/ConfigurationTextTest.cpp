/*
 * Checks the text form of a formatter configuration and the configuration list.
 * FormatterConfigurationText turns an .ini set into name:value lines, and
 * WriteFormatterConfiguration saves that text as a .txt beside the set. IsConfigurationName checks
 * every name before a file is touched.
 */
#include "formatter/ConfigurationText.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::test::readFile;
using lumatype::test::TempDir;
using lumatype::test::writeFile;

TEST(FormatterConfigurationText, OneLinePerOptionWithAValueAfterAnEmptyLine)
{
    // Only options with a non-empty trimmed Value are written, under trimmed section names.
    // Default Value is never used, and categories is skipped in any letter case. With no lines at
    // all, not even the leading CRLF appears.
    struct Case {
        const char* ini;
        const char* text;
    } cases[] = {
        { "[Categories]\n0=General\n[A]\nCategory=0\nValue=x\n[B]\nCategory=0\nValue=\nDefault Value=4\n",
            "\r\nA:x\r\n" },
        { "[ wrap ]\nValue= 80 \n[indent]\nValue=auto\n", "\r\nwrap:80\r\nindent:auto\r\n" },
        { "[categories]\nValue=skipped\n[A]\nValue=1\n", "\r\nA:1\r\n" },
        { "[A]\nDefault Value=1\n[B]\nValue=\n", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        TempDir dir;
        writeFile(dir.file("c.ini"), c.ini);
        EXPECT_EQ(FormatterConfigurationText(IniFile(dir.file("c.ini"))), c.text);
    }
}

TEST(FormatterConfigurationText, WrittenBesideTheConfigurationAndMissingMeansEmpty)
{
    TempDir dir;
    std::string data = dir.path().string() + "/";
    writeFile(ConfigFolder(data) + "mine.ini", "[A]\nValue=x\n");
    EXPECT_EQ(WriteFormatterConfiguration(data, "mine"), ConfigFolder(data) + "mine.txt");
    EXPECT_EQ(readFile(ConfigFolder(data) + "mine.txt"), "\r\nA:x\r\n");
    // A missing set still yields a file, an empty one.
    EXPECT_EQ(readFile(WriteFormatterConfiguration(data, "absent")), "");
}

TEST(FormatterConfigurationText, NamesOutsideTheConfigurationFolderAreRefused)
{
    TempDir dir;
    std::string data = dir.path().string() + "/";
    // Names with a separator or .., ending in a dot, empty, or holding a control character are
    // refused by both calls.
    for (const char* bad : { "../Options", "/etc/passwd", "a/b", "a\\b", "..", ".", "", "x..", "line\r" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsConfigurationName(bad));
        EXPECT_THROW(WriteFormatterConfiguration(data, bad), Error);
    }
    for (const char* good : { "standard", "my set", "x.y", "-dash" })
        EXPECT_TRUE(IsConfigurationName(good)) << good;
    // The check comes before any write, so the configuration folder is never created.
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder(data)));
}

TEST(FormatterConfigurationList, OneNamePerLineEitherLineEnd)
{
    TempDir dir;
    std::string data = dir.path().string() + "/";
    // A missing list file is an error, not an empty list.
    EXPECT_THROW(LoadConfigurationList(data), Error);
    writeFile(ConfigListFile(data), "standard\r\ncompact\nxhtml");
    EXPECT_EQ(LoadConfigurationList(data), (std::vector<std::string> { "standard", "compact", "xhtml" }));
    // Saving ends each name with LF.
    SaveConfigurationList(data, { "a", "b" });
    EXPECT_EQ(readFile(ConfigListFile(data)), "a\nb\n");
}
