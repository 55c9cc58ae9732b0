#include "platform/IniFile.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumatype;
using lumatype::test::readFile;
using lumatype::test::TempDir;
using lumatype::test::writeFile;

namespace {

const char* kSample = "; settings\n"
                      "[General]\n"
                      "Default Config=compact\n"
                      "  Start Minimized = 1 \n"
                      "Last Tab=abc\n"
                      "Width=$1F\n"
                      "Neg=-12\n"
                      "Big=99999999999\n"
                      "Flag=true\n"
                      "Two=2\n"
                      "\n"
                      "[Layout]\n"
                      "Look And Feel=Office XP\n"
                      "[general]\n"
                      "Extra=x\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* expectString;  // ReadString with default "def"
    int expectInt;             // ReadInteger with default 7
    bool expectBool;           // ReadBool with default false
};

}  // namespace

class IniReadTest : public ::testing::TestWithParam<ReadCase> { };

TEST_P(IniReadTest, ReadsWithDelphiSemantics)
{
    TempDir dir;
    writeFile(dir.file("Options.ini"), kSample);
    IniFile ini(dir.file("Options.ini"));
    const auto& c = GetParam();
    EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.expectString);
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, 7), c.expectInt);
    EXPECT_EQ(ini.ReadBool(c.section, c.key, false), c.expectBool);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniReadTest,
    ::testing::Values(ReadCase { "General", "Default Config", "compact", 7, false },  // not a number: the default
        ReadCase { "GENERAL", "default config", "compact", 7, false },                // case of section and key ignored
        ReadCase { "General", "Start Minimized", "1", 1, true },  // blanks around key and value trimmed
        ReadCase { "General", "Last Tab", "abc", 7, false },      // a bad integer reads as the default
        ReadCase { "General", "Width", "$1F", 31, true },         // $ hex
        ReadCase { "General", "Neg", "-12", -12, true },
        ReadCase { "General", "Big", "99999999999", 7, false },  // out of range: default
        ReadCase { "General", "Flag", "true", 7, false },        // booleans are numbers: "true" gives the default
        ReadCase { "General", "Two", "2", 2, true },
        ReadCase { "General", "Extra", "x", 7, false },  // a repeated section (other case) merges
        ReadCase { "General", "Missing", "def", 7, false }, ReadCase { "Nowhere", "Missing", "def", 7, false },
        ReadCase { "Layout", "Look And Feel", "Office XP", 7, false }),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(IniFile, MissingFileReadsEmpty)
{
    TempDir dir;
    IniFile ini(dir.file("none.ini"));
    EXPECT_FALSE(ini.SectionExists("General"));
    EXPECT_EQ(ini.ReadInteger("General", "Last Tab", 3), 3);
    EXPECT_TRUE(ini.ReadSections().empty());
}

TEST(IniFile, JunkReadsAsWhatItCanAndNeverFails)
{
    TempDir dir;
    using namespace std::string_literals;
    std::string junk = "\x00\xff[\n=novalue\n[Sec\nkey=v\n\x01\x02=\x03\n[S]\nk=1\n"s;
    writeFile(dir.file("junk.ini"), junk);
    IniFile ini(dir.file("junk.ini"));
    EXPECT_EQ(ini.ReadInteger("S", "k", 0), 1);
    EXPECT_EQ(ini.ReadString("S", "", "d"), "d");
}

TEST(IniFile, WritesKeepOrderCommentsAndCase)
{
    TempDir dir;
    writeFile(dir.file("Options.ini"), kSample);
    {
        IniFile ini(dir.file("Options.ini"));
        ini.WriteBool("general", "START MINIMIZED", false);  // existing key keeps its spelling
        ini.WriteInteger("General", "Windows State", 2);     // new key after the section's last key
        ini.WriteString("New", "Key", "v");
    }
    std::string text = readFile(dir.file("Options.ini"));
    EXPECT_NE(text.find("; settings\n[General]\nDefault Config=compact\nStart Minimized=0\n"), std::string::npos)
        << text;
    // The repeated [general] section was merged into the first; the new key follows its last key.
    EXPECT_NE(text.find("Two=2\n\nExtra=x\nWindows State=2\n[Layout]"), std::string::npos) << text;
    EXPECT_NE(text.find("[New]\nKey=v\n"), std::string::npos) << text;
    IniFile again(dir.file("Options.ini"));
    EXPECT_FALSE(again.ReadBool("General", "Start Minimized", true));
    EXPECT_EQ(again.ReadInteger("General", "Windows State", 0), 2);
}

TEST(IniFile, SectionListingAndErasing)
{
    TempDir dir;
    writeFile(dir.file("a.ini"), "[A]\nx=1\ny=2\n[B]\nz=3\n");
    IniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(ini.ReadSection("a"), (std::vector<std::string> { "x", "y" }));
    EXPECT_EQ(ini.ReadSectionValues("A"), (std::vector<std::string> { "x=1", "y=2" }));
    ini.EraseSection("A");
    ini.DeleteKey("B", "z");
    EXPECT_EQ(readFile(dir.file("a.ini")), "[B]\n");
}

TEST(IniFile, WritingCreatesFoldersAndReplacesAtomically)
{
    TempDir dir;
    std::string path = dir.file("deep/er/Options.ini");
    IniFile ini(path);
    ini.BeginUpdate();
    ini.WriteString("General", "A", "1");
    ini.WriteString("General", "B", "2");
    EXPECT_FALSE(std::filesystem::exists(path));  // written once, at EndUpdate
    ini.EndUpdate();
    EXPECT_EQ(readFile(path), "[General]\nA=1\nB=2\n");
    // No temporary file is left beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.file("deep/er")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(IniFile, UnwritableFolderGivesClearErrorAndKeepsOldFile)
{
    // Root ignores folder permissions, so the blocked folder is a regular file.
    TempDir dir;
    writeFile(dir.file("file"), "x");
    IniFile blocked(dir.file("file/Options.ini"));
    try {
        blocked.WriteString("General", "A", "1");
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("file/Options.ini"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(dir.file("file")), "x");
}

TEST(IniFile, ParseIntegerTable)
{
    struct Row {
        const char* text;
        bool ok;
        int value;
    } rows[] = {
        { "0", true, 0 },
        { " 42 ", true, 42 },
        { "+5", true, 5 },
        { "-2147483648", true, -2147483647 - 1 },
        { "2147483648", false, 0 },
        { "$FF", true, 255 },
        { "0x10", true, 16 },
        { "$FFFFFFFF", true, -1 },
        { "", false, 0 },
        { "-", false, 0 },
        { "1.5", false, 0 },
        { "12a", false, 0 },
        { "$", false, 0 },
    };
    for (const auto& r : rows) {
        int v = 0;
        EXPECT_EQ(IniFile::ParseInteger(r.text, v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

TEST(IniFile, LookupsFollowInsertsAndDeletesInALongSection)
{
    TempDir dir;
    writeFile(dir.file("p.lpj"), "[Files]\nfile1=a\nFILE1=shadowed\n\n");
    IniFile ini(dir.file("p.lpj"));
    EXPECT_EQ(ini.ReadString("files", "File1", ""), "a");  // the first of equal keys
    ini.BeginUpdate();
    for (int i = 2; i <= 5000; ++i)
        ini.WriteString("Files", "File" + std::to_string(i), "f" + std::to_string(i));
    ini.EndUpdate();
    ini.DeleteKey("FILES", "file1");  // the shadowed one becomes the first
    ini.WriteString("Other", "x", "1");
    ini.WriteString("Files", "file2500", "changed");
    struct Case {
        const char* key;
        const char* value;
    } cases[] = { { "File1", "shadowed" }, { "file2", "f2" }, { "FILE2500", "changed" }, { "File5000", "f5000" },
        { "File5001", "missing" } };
    for (const IniFile& read : { ini, IniFile(dir.file("p.lpj")) })
        for (const auto& c : cases)
            EXPECT_EQ(read.ReadString("Files", c.key, "missing"), c.value) << c.key;
    EXPECT_NE(readFile(dir.file("p.lpj")).find("File5000=f5000\n\n[Other]"), std::string::npos);
}
