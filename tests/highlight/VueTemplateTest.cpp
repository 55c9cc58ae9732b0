// The template of a Vue component: which piece of a tag vue.sch reads as what. A directive's
// value is JavaScript whichever form names it (`:x`, `v-bind:x`, `v-on:x.mod`), its `=` belongs
// to the tag as an attribute's does, and a namespaced attribute (`xlink:href`) stays an attribute
// with a string value.
#include "HtmlPages.h"

#include <gtest/gtest.h>
#include <map>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct Piece {
    const char* line;
    const char* piece;     // the first occurrence in the line
    const char* expected;  // global text style of each of its bytes
};

const Piece kPieces[] = {
    { "<a :href=\"url\">", "url", "Script Whitespace" },
    { "<a :href=\"url\">", "=", "Html tags" },
    { "<a :href=\"url\">", "\"", "String" },
    { "<a v-bind:href=\"url + 1\">", "v-bind:href", "Html params" },
    { "<a v-bind:href=\"url + 1\">", "url", "Script Whitespace" },
    { "<a v-bind:href=\"url + 1\">", "1", "Script Number" },
    { "<a v-on:click.stop=\"go('x')\">", "=", "Html tags" },
    { "<a v-on:click.stop=\"go('x')\">", "'x'", "Script String" },
    { "<a @click.prevent class=\"c\">", "class", "Html params" },
    { "<a @click.prevent class=\"c\">", "\"c\"", "String" },
    { "<use xlink:href=\"#icon\" xmlns=\"http://x\"/>", "xlink:href", "Html params" },
    { "<use xlink:href=\"#icon\" xmlns=\"http://x\"/>", "\"#icon\"", "String" },
    { "<use xlink:href=\"#icon\" xmlns=\"http://x\"/>", "\"http://x\"", "String" },
    { "<p :title='a || \"b\"' id=\"i\">", "'a || \"b\"'", "String" },
    { "<p :title='a || \"b\"' id=\"i\">", "\"i\"", "String" },
    { "<p :title=\"a || 'b'\" id=\"i\">", "\"i\"", "String" },
    { "<p>{{ n + 1 }}</p>", "1", "Script Number" },
};

}  // namespace

TEST(VueTemplate, DirectivesHoldJavaScriptAndAttributesStayMarkup)
{
    TSyntaxParser parser;
    loadDataScheme(parser, "vue.sch");
    std::map<int, std::string> styles;
    for (const TAttrItem& item : parser.SyntaxScheme().FontTable)
        styles[item.FontID] = item.GlobalAttrID;
    for (const Piece& p : kPieces) {
        const std::string line = std::string("<template>\n") + p.line + "\n</template>\n";
        const std::vector<int> attrs = PageAttributes(parser, line);
        const size_t at = line.find(p.piece, line.find('\n'));
        ASSERT_NE(at, std::string::npos) << p.piece;
        for (size_t k = at; k < at + std::string(p.piece).size(); ++k)
            EXPECT_EQ(styles[attrs[k]], p.expected) << p.line << ": '" << p.piece << "' at " << k - at;
    }
}
