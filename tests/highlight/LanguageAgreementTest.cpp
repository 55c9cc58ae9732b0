// The language schemes of the data folder against an independent lexer: Pygments' lexer of each
// language (Debian python3-pygments) categorises real files of that language from Debian and npm
// packages (tests/highlight/languages/<language>/, their origins in SOURCES there) one letter per
// byte, we categorise them from the global text style of each attribute, and the two must agree
// on 99 % of the non-blank bytes of each language, with 98 % of each of Pygments' categories
// found again by us. pygments_language_categories.py holds the mapping of Pygments' token types
// and names the places where Pygments is plainly wrong (pygments_stylesheets.py reads those of
// its SCSS and Less lexers again with the lexers' own states); the test prints those names.
// Debian's Pygments is asked first; a language whose lexer it lacks (JSX, TSX and Vue came after
// bookworm's 2.14) is asked of the python3 on PATH, and skipped, saying so, when none has it.
#include "HtmlPages.h"
#include "highlight/dcCharSet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

namespace fs = std::filesystem;

constexpr double kLanguageAgreement = 0.99;  // of the non-blank bytes of a language's files
constexpr double kCategoryRecall = 0.98;     // of Pygments' bytes of a category

struct Language {
    const char* name;    // key of the script's table and folder of its files
    const char* scheme;  // in data/
};

const Language kLanguages[] = {
    { "css", "css.sch" },
    { "json", "json.sch" },
    { "jsx", "jsx.sch" },
    { "less", "less.sch" },
    { "markdown", "markdown.sch" },
    { "python", "python.sch" },
    { "scss", "scss.sch" },
    { "shell", "shell.sch" },
    { "sql", "sql.sch" },
    { "tsx", "tsx.sch" },
    { "typescript", "typescript.sch" },
    { "vue", "vue.sch" },
    { "xml", "xml.sch" },
    { "yaml", "yaml.sch" },
};

// gtest prints the parameter by this.
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// The category letter of a global text style, as the script's letters.
char styleCategory(const std::string& style)
{
    static const std::map<std::string, char> kStyles = {
        { "comment", 'c' },
        { "script comment", 'c' },
        { "string", 's' },
        { "script string", 's' },
        { "integer", 'n' },
        { "float", 'n' },
        { "script number", 'n' },
        { "reserved words", 'k' },
        { "script resword", 'k' },
        { "html tags", 't' },
        { "html params", 'a' },
        { "defines", 'd' },
        { "emphasis", 'e' },
    };
    const auto it = kStyles.find(LowerAscii(style));
    return it == kStyles.end() ? 'o' : it->second;
}

std::string categoryName(char c)
{
    static const std::map<char, std::string> kNames = { { 'c', "comment" }, { 's', "string" },
        { 'n', "number" }, { 'k', "keyword" }, { 't', "tag" }, { 'a', "attribute name" },
        { 'd', "declaration" }, { 'e', "emphasis" }, { 'o', "other" } };
    const auto it = kNames.find(c);
    return it == kNames.end() ? std::string(1, c) : it->second;
}

struct PygmentsFile {
    std::string letters;
    std::vector<std::string> exceptions;  // "name count"
};

constexpr int kNoLexer = 3;  // the script's status when its Pygments lacks the language's lexer

// Pygments' letters for each file; `missing` says why there are none when no Pygments at hand
// has the language's lexer.
std::vector<PygmentsFile> pygmentsCategories(
    const std::string& language, const std::vector<std::string>& paths, std::string& missing)
{
    std::vector<std::string> args { sourceDir() + "/tests/highlight/pygments_language_categories.py", language };
    args.insert(args.end(), paths.begin(), paths.end());
    RunOutput run;
    for (const char* python : { "/usr/bin/python3", "python3" }) {
        if (python[0] == '/' && !fs::exists(python))
            continue;
        run = runProgram(python, args);
        if (run.status != kNoLexer)
            break;
        missing = run.err;
    }
    if (run.status == kNoLexer)
        return {};
    missing.clear();
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<PygmentsFile> files;
    for (const std::string& line : textLines(run.out)) {
        if (!line.empty() && line[0] == '=')
            files.push_back({ line.substr(1), {} });
        else if (!line.empty() && line[0] == '!' && !files.empty())
            files.back().exceptions.push_back(line.substr(2));
    }
    return files;
}

}  // namespace

class LanguageAgreement : public testing::TestWithParam<Language> { };

TEST_P(LanguageAgreement, RealFilesAgreeWithPygmentsLexerOfTheLanguage)
{
    const Language& language = GetParam();
    std::vector<std::string> paths;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceDir() + "/tests/highlight/languages/" + language.name))
        if (e.is_regular_file() && e.path().filename() != "SOURCES")
            paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    ASSERT_GE(paths.size(), 3u) << "three files per language at least";

    std::string missing;
    const std::vector<PygmentsFile> theirs = pygmentsCategories(language.name, paths, missing);
    if (!missing.empty())
        GTEST_SKIP() << missing;
    ASSERT_EQ(theirs.size(), paths.size()) << "the Pygments script gave no result for some files";

    TSyntaxParser parser;
    loadDataScheme(parser, language.scheme);
    std::map<int, char> ours;
    for (const TAttrItem& item : parser.SyntaxScheme().FontTable)
        ours[item.FontID] = styleCategory(item.GlobalAttrID);

    size_t bytes = 0, agreed = 0;
    std::map<char, std::pair<size_t, size_t>> recall;  // Pygments' category → (bytes, also ours)
    std::map<std::pair<char, char>, size_t> confused;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string text = readFile(paths[i]);
        ASSERT_EQ(theirs[i].letters.size(), text.size()) << paths[i];
        const std::vector<int> attrs = PageAttributes(parser, text);
        size_t fileBytes = 0, fileAgreed = 0;
        for (size_t k = 0; k < text.size(); ++k) {
            if (static_cast<unsigned char>(text[k]) <= 32)
                continue;
            const auto it = ours.find(attrs[k]);
            const char mine = it == ours.end() ? 'o' : it->second, pyg = theirs[i].letters[k];
            ++fileBytes;
            ++recall[pyg].first;
            if (mine == pyg) {
                ++fileAgreed;
                ++recall[pyg].second;
            } else {
                ++confused[{ pyg, mine }];
            }
        }
        bytes += fileBytes;
        agreed += fileAgreed;
        std::string exceptions;
        for (const std::string& e : theirs[i].exceptions)
            exceptions += " [Pygments exception: " + e + "]";
        std::printf("%-8s %-24s %7.3f %% (%zu of %zu non-blank bytes differ)%s\n", language.name,
            fs::path(paths[i]).filename().c_str(), fileBytes ? 100.0 * fileAgreed / fileBytes : 100.0,
            fileBytes - fileAgreed, fileBytes, exceptions.c_str());
    }
    std::vector<std::pair<size_t, std::pair<char, char>>> worst;
    for (const auto& [k, n] : confused)
        worst.push_back({ n, k });
    std::sort(worst.rbegin(), worst.rend());
    std::string confusions;
    for (size_t i = 0; i < worst.size() && i < 4; ++i)
        confusions += (i ? ", " : "") + categoryName(worst[i].second.first) + " taken for "
            + categoryName(worst[i].second.second) + " " + std::to_string(worst[i].first);
    const double agreement = bytes ? double(agreed) / double(bytes) : 1.0;
    std::printf("%-8s overall %7.3f %% (%s)\n", language.name, 100 * agreement, confusions.c_str());
    EXPECT_GE(agreement, kLanguageAgreement) << confusions;
    for (const auto& [c, r] : recall) {
        const double found = double(r.second) / double(r.first);
        std::printf("%-8s recall of %-14s %7.3f %% (%zu of %zu bytes missed)\n", language.name,
            categoryName(c).c_str(), 100 * found, r.first - r.second, r.first);
        EXPECT_GE(found, kCategoryRecall) << categoryName(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageAgreement, testing::ValuesIn(kLanguages),
    [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });
