// The configuration sets shipped in the data folder, checked against the installed formatter.
#include "FormatterTestData.h"
#include "formatter/CodeIndent.h"
#include "formatter/ConfigurationText.h"
#include "formatter/FormatterFiles.h"
#include "formatter/IndentRun.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// A row of the option tables tidy prints (`-help-config`, `-show-config`): the type column and the
// third column, cut before a " (" explanation ("0 (Tidy Classic)" is "0").
struct TidyRow {
    std::string type, value;
};

// Option name -> its row of `tidy ARGUMENT`'s table.
std::map<std::string, TidyRow> tidyTable(const char* argument)
{
    RunOutput out = runProgram(dataDir() + "tidy", { argument });
    std::map<std::string, TidyRow> rows;
    std::istringstream lines(out.out);
    bool table = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("=====", 0) == 0) {
            table = true;
            continue;
        }
        if (!table || line.empty() || line[0] == ' ' || line.size() < 38)
            continue;
        auto trimmed = [](std::string text) { return text.erase(text.find_last_not_of(' ') + 1); };
        std::string value = line.size() > 39 ? line.substr(39) : "";
        rows[line.substr(0, line.find(' '))] = { trimmed(line.substr(28, 10)), trimmed(value.substr(0, value.find(" ("))) };
    }
    return rows;
}

const char* kSets[] = { "standard", "compact", "xhtml" };

}  // namespace

TEST(FormatterDataFiles, EverySetDescribesEveryOptionOfTheFormatterWithMatchingEditors)
{
    auto options = tidyTable("-help-config");
    ASSERT_GT(options.size(), 80u);
    EXPECT_EQ(LoadConfigurationList(dataDir()), (std::vector<std::string> { "standard", "compact", "xhtml" }));
    IniFile examples(CodeExampleFile(dataDir()));
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        IniFile ini(ConfigFolder(dataDir()) + set + ".ini");
        auto sections = ini.ReadSections();
        ASSERT_EQ(sections.size(), options.size() + 1);
        EXPECT_EQ(sections[0], "Categories");
        for (const auto& [name, row] : options) {
            SCOPED_TRACE(name);
            const std::string& type = row.type;
            ASSERT_TRUE(ini.SectionExists(name));
            std::string editor = type == "Boolean" ? "boolean" : type == "Integer" ? "numeric" : "text";
            EXPECT_EQ(ini.ReadString(name, "Editor Type", ""), editor);
            EXPECT_FALSE(ini.ReadString(name, "Description", "").empty());
            EXPECT_FALSE(examples.ReadString(name, "Code Example", "").empty());
        }
        TCodeIndentModel model(dataDir());
        model.LoadConfiguration(set);  // every value converts
        EXPECT_EQ(model.SectionNames().size(), options.size());
        EXPECT_TRUE(model.OptionRowsOf(-1).empty());  // every option sits in a category
    }
}

TEST(FormatterDataFiles, SetsAreAcceptedByTheFormatterAlsoWithEveryDefaultWrittenOut)
{
    FormatterDataFolder data;
    writeFile(data.file("page.html"), "<title>t</title><p>text");
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        // A change in the dialog writes every shown value, defaults included.
        TCodeIndentModel model(data.path());
        model.LoadConfiguration(set);
        model.SetValue(model.OptionRowsOf(0)[0], model.Rows()[model.OptionRowsOf(0)[0]].value);
        std::vector<std::string> list = LoadConfigurationList(data.path());
        ASSERT_TRUE(model.OK(list));
        for (const auto& config :
            { WriteFormatterConfiguration(dataDir(), set), WriteFormatterConfiguration(data.path(), set) }) {
            RunOutput out = runProgram(data.file("tidy"), { "-config", config, "-q", "-e", data.file("page.html") });
            EXPECT_EQ(out.err.find("Config:"), std::string::npos) << config << "\n" << out.err;
        }
    }
    RunOutput out = runProgram(
        data.file("tidy"), { "-config", ConvertConfigFile(dataDir()), "-q", "-e", data.file("page.html") });
    EXPECT_EQ(out.err.find("Config:"), std::string::npos) << out.err;
}

TEST(FormatterDataFiles, SetsDifferWhereTheirNamesSay)
{
    FormatterDataFolder data;
    const std::string longLine = "<p>" + std::string(30, ' ') + [] {
        std::string words;
        for (int i = 0; i < 40; ++i)
            words += "word" + std::to_string(i) + " ";
        return words;
    }() + "<br><img src=a.png alt=x></p>";
    FormatterSetup setup;
    setup.dataFolder = data.path();
    auto indent = [&](const char* set) { return IndentText(longLine, set, setup)->text; };

    std::string compact = indent("compact"), xhtml = indent("xhtml"), standard = indent("standard");
    auto longest = [](const std::string& text) {
        size_t best = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            best = std::max(best, line.size());
        return best;
    };
    EXPECT_LE(longest(standard), 100u);  // wrapped
    EXPECT_GT(longest(compact), 200u);   // never wrapped
    EXPECT_NE(xhtml.find("xmlns=\"http://www.w3.org/1999/xhtml\""), std::string::npos);
    EXPECT_NE(xhtml.find("<br />"), std::string::npos);
    writeFile(data.file("x.html"), xhtml);
    if (haveProgram("xmllint")) {
        EXPECT_EQ(runProgram("xmllint", { "--noout", data.file("x.html") }).status, 0);
    }
    EXPECT_EQ(standard.find("<meta name=\"generator\""), std::string::npos);  // no formatter's mark
}

// An option a set leaves unset is left out of the formatter's configuration, so the formatter
// uses its own default: the dialog shows that same value for it (a box shown ticked is never
// one the formatter leaves off), and saving it unset changes nothing of the formatting.
TEST(FormatterDataFiles, AnOptionLeftUnsetShowsTheValueTheFormatterUses)
{
    const auto defaults = tidyTable("-show-config");
    ASSERT_GT(defaults.size(), 80u);
    for (const char* set : kSets) {
        SCOPED_TRACE(set);
        IniFile ini(ConfigFolder(dataDir()) + set + ".ini");
        int unset = 0;
        for (const auto& name : ini.ReadSections()) {
            if (name == "Categories" || !ini.ReadString(name, "Value", "").empty())
                continue;
            ++unset;
            std::string shown = ini.ReadString(name, "Default Value", "");
            if (ini.ReadString(name, "Editor Type", "") == "boolean" && (shown == "0" || shown == "1"))
                shown = shown == "1" ? "yes" : "no";
            ASSERT_TRUE(defaults.count(name)) << name;
            EXPECT_EQ(shown, defaults.at(name).value) << name;
        }
        EXPECT_GT(unset, 50);
    }
}
