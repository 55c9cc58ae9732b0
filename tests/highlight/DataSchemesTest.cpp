// Every scheme the data folder ships loads, and highlights a sample of its language: the words
// that differ in kind get different attributes; and each of its attributes follows one of the
// global text styles, the list the Editor Options and Options dialogs show and a theme colours.
#include "SchemeBuilders.h"
#include "highlight/dcGlobalOptions.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// One scheme file of data/ and a line of its language to highlight with it.
struct Sample {
    const char* scheme;
    const char* line;
    std::vector<const char*> distinct;  // pieces of the line that must all differ in attribute
};

// Each piece is located by its first occurrence in the line, so a piece must not also appear
// earlier in the line as part of other text, or the wrong bytes are checked.
const Sample kSamples[] = {
    { "html.sch", "<p class=\"x\">text &amp; <!-- note --></p>",
        { "<p", "class", "\"x\"", "text", "&amp;", "<!-- note -->" } },
    { "css.sch", "body { color: #fff; } /* note */", { "body", "{", "/* note */" } },
    { "scss.sch", ".btn { color: $c; @include x(2px); } // note", { ".btn", "color", "$c", "2px", "// note" } },
    { "less.sch", ".btn { color: @c; width: 2px; } // note", { ".btn", "color", "@c", "2px", "// note" } },
    { "js.sch", "var s = \"str\"; // note", { "var", "s", "\"str\"", "// note" } },
    { "php.sch", "<?php $x = 'str'; // note", { "$x", "'str'", "// note" } },
    { "json.sch", "{\"key\": 12, \"on\": true}", { "\"key\"", "12", "true", "{" } },
    { "python.sch", "def f(x): return 'str' + 1  # note", { "def", "f(", "'str'", "1", "# note" } },
    { "shell.sch", "if [ -n \"$x\" ]; then echo 'str' 2; fi # note", { "if", "echo", "'str'", "2", "# note" } },
    { "sql.sch", "SELECT name FROM t WHERE id = 'str' AND n > 2 -- note", { "SELECT", "name", "'str'", "2", "-- note" } },
    { "xml.sch", "<?xml version=\"1.0\"?><a href=\"x\">text<!-- note --></a>",
        { "<?xml", "<a", "href=", "\"x\"", "text", "<!-- note -->" } },
    { "yaml.sch", "key: 'str' # note", { "key", "'str'", "# note" } },
    { "typescript.sch", "let n: number = 0x1F; // note", { "let", "n", "0x1F", "// note" } },
    { "jsx.sch", "const e = <a href=\"x\">{y}</a>; // note", { "const", "<a", "href=", "\"x\"", "y", "// note" } },
    { "tsx.sch", "let el: string = <b id='x'/>; /* note */", { "let", "el:", "<b", "id=", "'x'", "/* note */" } },
    { "markdown.sch", "- item *note* `code` [link](url)", { "-", "item", "*note*", "`code`", "link", "url" } },
    { "vue.sch", "<p :title=\"n + 1\">{{ note }}</p>", { "<p", "title", "n", "1", "{{" } },
};

}  // namespace

TEST(DataSchemes, EverySchemeOfTheDataFolderLoadsAndHighlightsItsLanguage)
{
    // Names of the schemes sampled, so the directory scan at the end can fail for any .sch file
    // without an entry here.
    std::set<std::string> tested;
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.scheme);
        tested.insert(sample.scheme);
        // A fresh parser for each sample, so one scheme's font table and rules never carry into
        // the next.
        TSyntaxParser parser;
        parser.BeginUpdate();
        parser.SyntaxScheme().LoadFromFile(sourceDir() + "/data/" + sample.scheme);
        parser.Rebuild();
        parser.EndUpdate();
        // A default-constructed set of global options supplies the list of text styles to look
        // attribute names up in.
        const TGlobalOptions globalStyles;
        // Every attribute of the loaded scheme must name an existing global style; FindStyle gives
        // null for an unknown name.
        for (const TAttrItem& item : parser.SyntaxScheme().FontTable)
            EXPECT_NE(globalStyles.FindStyle(item.GlobalAttrID), nullptr)
                << "attribute " << item.FontID << " follows no global text style: \"" << item.GlobalAttrID << "\"";
        const std::string line = sample.line;
        const Parsed parsed = ParseLines(parser, { line });
        std::set<int> attrs;
        for (const char* piece : sample.distinct) {
            // ASSERT here ends the whole test, so a piece missing from its line also skips all
            // later samples and the folder scan.
            const size_t at = line.find(piece);
            ASSERT_NE(at, std::string::npos) << piece;
            // Only the attribute of the piece's first byte is taken; the rest of the piece is not
            // checked.
            attrs.insert(parsed.attrs[0][at]);
        }
        // The set keeps duplicates once, so its size falls short as soon as two pieces share an
        // attribute: for json.sch, "12" and "true" alike would leave 3 instead of 4.
        EXPECT_EQ(attrs.size(), sample.distinct.size()) << "pieces sharing an attribute";
    }
    // A scheme added to the data folder gets a sample here.
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/data")) {
        if (entry.path().extension() == ".sch") {
            // File names must match a sample's scheme string exactly; count gives 0 for an
            // unsampled file.
            EXPECT_TRUE(tested.count(entry.path().filename().string())) << entry.path();
        }
    }
}
