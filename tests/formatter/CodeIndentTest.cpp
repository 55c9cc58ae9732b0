/*
 * Drives TCodeIndentModel against configuration sets written into a scratch data folder.
 * LoadConfiguration reads one set into category rows and option rows, each value shown through its
 * editor type. SetValue, SetName and SetNameEnabled change the state, and OK or Cancel decide
 * whether the .ini is written and the configuration list extended. Loading stops at the first
 * value it cannot convert. Names that could reach outside the configuration folder are refused on
 * load and on save.
 */
#include "formatter/CodeIndent.h"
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

namespace {

// A data folder with one configuration "standard" (the default) made of `ini`.
struct Folder {
    // Declared before data, so the folder exists when data is built from its path.
    TempDir dir;
    std::string data = dir.path().string() + "/";
    std::string config(const std::string& name) const { return ConfigFolder(data) + name; }
    explicit Folder(const std::string& ini)
    {
        // config-files.txt is the configuration list; saving under a new name appends to it.
        writeFile(config("standard.ini"), ini);
        writeFile(config("config-files.txt"), "standard\n");
    }
};

// first sits in category 1 but comes before the category 0 options in the file, which lets the
// tests tell key order from file order. second's empty Value falls back to its Default Value 4.
const char* kTwoCategories
    = "[Categories]\n0=General\n1=Advanced\n"
      "[first]\nCategory=1\nEditor Type=text\nValue=a\nDescription=First option\n"
      "[second]\nCategory=0\nEditor Type=numeric\nValue=\nDefault Value=4\nDescription=Second option\n"
      "[third]\nCategory=0\nEditor Type=boolean\nValue=true\nDescription=Third option\n";

std::vector<std::string> captions(const TCodeIndentModel& m, const std::vector<size_t>& rows)
{
    std::vector<std::string> out;
    for (size_t r : rows)
        out.push_back(m.Rows()[r].caption);
    return out;
}

}  // namespace

TEST(CodeIndentModel, CategoriesInKeyOrderHoldTheirOptionsInFileOrder)
{
    Folder f(kTwoCategories);
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    // Two category rows and three option rows; an option's caption is its Description.
    ASSERT_EQ(m.Rows().size(), 5u);
    EXPECT_TRUE(m.Rows()[0].isCategory);
    EXPECT_EQ(m.Rows()[0].caption, "General");
    EXPECT_EQ(m.Rows()[1].caption, "Advanced");
    EXPECT_EQ(captions(m, m.OptionRowsOf(0)), (std::vector<std::string> { "Second option", "Third option" }));
    EXPECT_EQ(captions(m, m.OptionRowsOf(1)), (std::vector<std::string> { "First option" }));
    // Lists the option sections in file order, without Categories.
    EXPECT_EQ(m.SectionNames(), (std::vector<std::string> { "first", "second", "third" }));
    EXPECT_EQ(m.Name(), "standard");
    // Name editing starts off, and nothing counts as modified right after a load.
    EXPECT_FALSE(m.NameEnabled());
    EXPECT_FALSE(m.Modified());
}

TEST(CodeIndentModel, ValuesAreShownAsTheirEditorsHoldThem)
{
    // Each case builds a one-option set and checks the shown value and editor. Editor Type matches
    // in any letter case, and an unknown type such as list falls back to text. Values are trimmed,
    // and an empty Value takes Default Value. Numeric reads $10 as hexadecimal 16. Boolean shows
    // any nonzero number as 1 and false as 0. With both Value and Default Value empty, nothing is
    // shown.
    struct Case {
        const char* editorType;
        const char* value;
        const char* defaultValue;
        const char* shown;
        OptionEditor editor;
    } cases[] = {
        { "numeric", "", "4", "4", OptionEditor::Numeric },
        { "NUMERIC", " 12 ", "4", "12", OptionEditor::Numeric },
        { "numeric", "$10", "", "16", OptionEditor::Numeric },
        { "boolean", "true", "", "1", OptionEditor::Boolean },
        { "Boolean", " False ", "1", "0", OptionEditor::Boolean },
        { "boolean", "7", "", "1", OptionEditor::Boolean },
        { "boolean", "", "0", "0", OptionEditor::Boolean },
        { "boolean", "", "", "", OptionEditor::Boolean },
        { "text", "  two words ", "d", "two words", OptionEditor::Text },
        { "list", "", "auto", "auto", OptionEditor::Text },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.editorType) + " '" + c.value + "' / '" + c.defaultValue + "'");
        Folder f(std::string("[Categories]\n0=G\n[opt]\nCategory=0\nEditor Type=") + c.editorType + "\nValue=" + c.value
            + "\nDefault Value=" + c.defaultValue + "\n");
        TCodeIndentModel m(f.data);
        m.LoadConfiguration("standard");
        ASSERT_EQ(m.Rows().size(), 2u);
        EXPECT_EQ(m.Rows()[1].value, c.shown);
        EXPECT_EQ(m.Rows()[1].editor, c.editor);
    }
}

TEST(CodeIndentModel, UnconvertibleValueNamesTheOptionAndKeepsTheRowsBeforeIt)
{
    // The bad section sits between two good ones. Each case breaks one conversion: a category that
    // is not a number, a boolean that is neither a word nor a number, a fractional integer, or an
    // invalid Default Value that is used because Value is empty.
    struct Case {
        const char* keys;
        const char* message;
    } cases[] = {
        { "Category=abc\nEditor Type=text\n", "Option bad: 'abc' is not a valid category number" },
        { "Category=0\nEditor Type=boolean\nValue=maybe\n", "Option bad: 'maybe' is not a valid boolean value" },
        { "Category=0\nEditor Type=numeric\nValue=4.5\n", "Option bad: '4.5' is not a valid integer value" },
        { "Category=0\nEditor Type=numeric\nValue=\nDefault Value=many\n",
            "Option bad: 'many' is not a valid integer value" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Folder f(std::string("[Categories]\n0=G\n[good]\nCategory=0\nValue=x\n[bad]\n") + c.keys
            + "[after]\nCategory=0\nValue=y\n");
        TCodeIndentModel m(f.data);
        try {
            m.LoadConfiguration("standard");
            // Reached only if the bad section was accepted.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The rows loaded before the error stay: the G category and good, but not after.
        ASSERT_EQ(m.Rows().size(), 2u);
        EXPECT_EQ(m.SectionNames(), std::vector<std::string> { "good" });
    }
}

TEST(CodeIndentModel, OKWritesOnlyAfterAChangeAndThenEveryValue)
{
    Folder f(kTwoCategories);
    const std::string before = readFile(f.config("standard.ini"));
    std::vector<std::string> list { "standard" };
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    // Without a change, OK writes nothing and returns false.
    EXPECT_FALSE(m.OK(list));
    EXPECT_EQ(readFile(f.config("standard.ini")), before);

    m.SetValue(m.OptionRowsOf(1)[0], " b ");
    EXPECT_TRUE(m.Modified());
    // One change makes OK write every option's shown value, so defaults and converted booleans
    // land in Value. Keys the model does not edit stay as they were.
    EXPECT_TRUE(m.OK(list));
    IniFile ini(f.config("standard.ini"));
    EXPECT_EQ(ini.ReadString("first", "Value", "?"), "b");
    EXPECT_EQ(ini.ReadString("second", "Value", "?"), "4");  // the default, now written
    EXPECT_EQ(ini.ReadString("third", "Value", "?"), "1");   // "true" written back as "1"
    EXPECT_EQ(ini.ReadString("second", "Default Value", "?"), "4");
    EXPECT_EQ(ini.ReadString("first", "Description", "?"), "First option");
    EXPECT_EQ(ini.ReadString("Categories", "1", "?"), "Advanced");
    // Saving under the current name leaves the list alone.
    EXPECT_EQ(list, std::vector<std::string> { "standard" });
}

TEST(CodeIndentModel, SetValueConvertsByEditorAndRefusesWhatItCannotHold)
{
    Folder f(kTwoCategories);
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    // Category 0 holds second (numeric) and then third (boolean).
    size_t numeric = m.OptionRowsOf(0)[0], boolean = m.OptionRowsOf(0)[1];
    m.SetValue(boolean, "False");
    EXPECT_EQ(m.Rows()[boolean].value, "0");
    EXPECT_THROW(m.SetValue(numeric, "x"), Error);
    // A refused value leaves the row unchanged.
    EXPECT_EQ(m.Rows()[numeric].value, "4");
    EXPECT_THROW(m.SetValue(0, "x"), Error);  // a category row holds no value
}

TEST(CodeIndentModel, SavingUnderANewNameCopiesTheDefaultAndListsTheName)
{
    // [kept] has a key the model does not show, to check that it reaches the newly named file.
    Folder f(kTwoCategories + std::string("[kept]\nCategory=0\nValue=k\nNote=only in the file\n"));
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    m.SetNameEnabled(true);
    // The name is trimmed to mine, which becomes mine.ini and is appended to both the passed list
    // and config-files.txt.
    m.SetName(" mine ");
    m.SetValue(m.OptionRowsOf(1)[0], "z");
    std::vector<std::string> list { "standard" };
    EXPECT_TRUE(m.OK(list));
    EXPECT_EQ(list, (std::vector<std::string> { "standard", "mine" }));
    EXPECT_EQ(readFile(f.config("config-files.txt")), "standard\nmine\n");
    IniFile mine(f.config("mine.ini"));
    EXPECT_EQ(mine.ReadString("first", "Value", "?"), "z");
    EXPECT_EQ(mine.ReadString("kept", "Note", "?"), "only in the file");
    EXPECT_EQ(IniFile(f.config("standard.ini")).ReadString("first", "Value", "?"), "a");
}

TEST(CodeIndentModel, NewNameIsSavedEvenWithoutChanges)
{
    Folder f(kTwoCategories);
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    m.SetNameEnabled(true);
    m.SetName("copy");
    std::vector<std::string> list { "standard" };
    // A name other than the loaded one is saved even though no value changed.
    EXPECT_TRUE(m.OK(list));
    EXPECT_EQ(IniFile(f.config("copy.ini")).ReadString("second", "Value", "?"), "4");
}

TEST(CodeIndentModel, CancelAsksOnlyWhenModifiedAndSavesOnlyOnYes)
{
    // Cancel asks only when something changed, and writes and returns true only on Yes. No and
    // Cancel both leave the file as it was.
    struct Case {
        bool change;
        SaveAnswer answer;
        int expectAsked;
        bool expectWritten;
    } cases[] = {
        { false, SaveAnswer::Yes, 0, false },
        { true, SaveAnswer::No, 1, false },
        { true, SaveAnswer::Cancel, 1, false },
        { true, SaveAnswer::Yes, 1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        Folder f(kTwoCategories);
        const std::string before = readFile(f.config("standard.ini"));
        TCodeIndentModel m(f.data);
        m.LoadConfiguration("standard");
        if (c.change)
            m.SetValue(m.OptionRowsOf(1)[0], "changed");
        int asked = 0;
        std::vector<std::string> list { "standard" };
        EXPECT_EQ(m.Cancel(
                      [&] {
                          ++asked;
                          return c.answer;
                      },
                      list),
            c.expectWritten);
        EXPECT_EQ(asked, c.expectAsked);
        EXPECT_EQ(readFile(f.config("standard.ini")) != before, c.expectWritten);
    }
}

TEST(CodeIndentModel, ConfigurationNamesThatLeaveTheFolderAreRefused)
{
    Folder f(kTwoCategories);
    // Each name climbs out of or nests inside the configuration folder, holds a separator,
    // contains .., is empty or spans lines.
    for (const char* bad : { "../standard", "sub/x", "a\\b", "..", "x..y", "", "two\nlines" }) {
        SCOPED_TRACE(bad);
        TCodeIndentModel m(f.data);
        EXPECT_THROW(m.LoadConfiguration(bad), Error);
        // A good load follows, so the same model can also be tried with the bad name on save.
        m.LoadConfiguration("standard");
        m.SetNameEnabled(true);
        m.SetName(bad);
        std::vector<std::string> list { "standard" };
        EXPECT_THROW(m.OK(list), Error);
        // A refused save leaves the list file untouched.
        EXPECT_EQ(readFile(f.config("config-files.txt")), "standard\n");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);  // only config/
}

TEST(CodeIndentModel, LoadsByPathByNameOrTheDefault)
{
    Folder f(kTwoCategories);
    writeFile(f.config("other.INI.ini"), "[Categories]\n0=Only\n");
    writeFile(f.dir.file("elsewhere.ini"), "[Categories]\n0=Path\n");
    writeFile(f.dir.file("Options.ini"), "[General]\nDefault Config=other.INI\n");
    // An existing file path loads that file and is named by its stem. A set name loads from the
    // configuration folder. An unknown name loads the Default Config named in Options.ini.
    struct Case {
        std::string argument, name, firstCaption;
    } cases[] = {
        { f.dir.file("elsewhere.ini"), "elsewhere", "Path" }, { "standard", "standard", "General" },
        { "missing", "other.ini", "Only" },  // the default, named without its first ".ini"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        TCodeIndentModel m(f.data);
        m.LoadConfiguration(c.argument);
        EXPECT_EQ(m.Name(), c.name);
        ASSERT_FALSE(m.Rows().empty());
        EXPECT_EQ(m.Rows()[0].caption, c.firstCaption);
    }
}

TEST(CodeIndentModel, MissingConfigurationWithoutDefaultLoadsEmptyAndSavesWhatIsPresent)
{
    TempDir dir;
    std::string data = dir.path().string() + "/";
    TCodeIndentModel m(data);
    // With neither the set nor Options.ini present, loading gives no rows and does not throw.
    m.LoadConfiguration("nothing");
    EXPECT_TRUE(m.Rows().empty());
    EXPECT_EQ(m.Name(), "standard");  // the default's file name, though it is missing too
    m.SetNameEnabled(true);
    std::vector<std::string> list;
    // With name editing on and standard missing from the list, OK writes an empty standard.ini and
    // lists it.
    EXPECT_TRUE(m.OK(list));
    EXPECT_EQ(readFile(ConfigFolder(data) + "standard.ini"), "");
    EXPECT_EQ(readFile(ConfigListFile(data)), "standard\n");
}

TEST(CodeIndentModel, CategoriesKeepTheirKeysAcrossAnEmptyCaption)
{
    // Category 1 has an empty caption, and 9 has no entry at all.
    Folder f("[Categories]\n0=A\n1=\n2=C\n"
             "[inA]\nCategory=0\nValue=1\n[orphan]\nCategory=1\nValue=o\n[inC]\nCategory=2\nValue=3\n[far]\nCategory="
             "9\nValue=f\n");
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    EXPECT_EQ(m.SectionNames().size(), 4u);
    EXPECT_EQ(m.OptionRowsOf(-1).size(), 2u);  // orphan and far stay at the top level
    m.SetValue(m.OptionRowsOf(-1)[0], "new");
    std::vector<std::string> list { "standard" };
    // Saving writes category keys and Category values back unchanged, the empty caption 1
    // included.
    ASSERT_TRUE(m.OK(list));
    IniFile ini(f.config("standard.ini"));
    EXPECT_EQ(ini.ReadString("Categories", "0", "?"), "A");
    EXPECT_EQ(ini.ReadString("Categories", "1", "?"), "");
    EXPECT_EQ(ini.ReadString("Categories", "2", "?"), "C");
    EXPECT_EQ(ini.ReadString("orphan", "Value", "?"), "new");
    EXPECT_EQ(ini.ReadString("inC", "Category", "?"), "2");
}

TEST(CodeIndentModel, ExampleOfTheFocusedOptionHasRealLineBreaks)
{
    Folder f(kTwoCategories);
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    size_t first = m.OptionRowsOf(1)[0];
    EXPECT_EQ(m.CodeExample(first), std::nullopt);  // no example file
    // Written after the first call: the example file is read when asked, not at load.
    writeFile(f.config("code_example.txt"), "[first]\nCode Example=<p>\\n<b>x</b>\\n</p>\n");
    // Each two-character \n escape becomes CRLF.
    EXPECT_EQ(m.CodeExample(first), std::optional<std::string>("<p>\r\n<b>x</b>\r\n</p>"));
    // Once the file exists, an option with no entry gives an empty example rather than none.
    EXPECT_EQ(m.CodeExample(m.OptionRowsOf(0)[0]), std::optional<std::string>(""));
    EXPECT_EQ(m.CodeExample(0), std::nullopt);  // a category row
}

TEST(CodeIndentModel, OKNeedsANonEmptyName)
{
    Folder f(kTwoCategories);
    TCodeIndentModel m(f.data);
    m.LoadConfiguration("standard");
    // A blank name disables OK but does not count as a change.
    EXPECT_TRUE(m.OKEnabled());
    m.SetName("  ");
    EXPECT_FALSE(m.OKEnabled());
    EXPECT_FALSE(m.Modified());
}

TEST(CodeIndentModel, ChoicesAreTheFormattersClosedListsOfValues)
{
    struct Case {
        const char* allowed;
        std::vector<std::string> choices;
    };
    // Comma-separated entries are trimmed and cut before a parenthesised note. A trailing ...
    // marks an open list and gives no choices, as does an empty string.
    const Case cases[] = {
        { "LF, CRLF, CR", { "LF", "CRLF", "CR" } },
        { "no, yes, auto", { "no", "yes", "auto" } },
        { "0 (Tidy Classic), 1 (Priority 1 Checks)", { "0", "1" } },
        { "0, 1, 2, ...", {} },
        { "tagX, tagY, ...", {} },
        { "", {} },
        { " html5 ,omit", { "html5", "omit" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoicesFromAllowedValues(c.allowed), c.choices) << c.allowed;
}
