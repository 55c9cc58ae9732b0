// The one escaping helper of the office packages: markup escaped, the text's own characters in
// every script kept, and what XML 1.0 cannot hold left out and counted.
#include "office/XmlText.h"

#include <gtest/gtest.h>

using namespace lumatype;

TEST(XmlText, EscapesKeepsAndDropsAsXmlRequires)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
        long long dropped;
    } cases[] = {
        { "markup", "a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;", 0 },
        { "every script", "Привет עברית العربية 日本語 한국어 😀", "Привет עברית العربية 日本語 한국어 😀", 0 },
        { "tab, line feed, carriage return stay", "a\tb\nc\rd", "a\tb\nc\rd", 0 },
        { "C0 controls go",
            std::string("a\x01"
                        "b\x0B"
                        "c\x0C"
                        "d\x1F",
                8)
                + std::string(1, '\0') + "e",
            "abcde", 5 },
        { "U+FFFE and U+FFFF go",
            "a\xEF\xBF\xBE"
            "b\xEF\xBF\xBF"
            "c",
            "abc", 2 },
        // One per ill-formed piece: a stray byte, a lone lead, a surrogate's three, an overlong's two.
        { "bytes that are no UTF-8 go",
            "a\x80"
            "b\xC3"
            "c\xED\xA0\x80"
            "d\xC0\xAF"
            "e",
            "abcde", 7 },
        { "a truncated sequence at the end goes", "ab\xE6\x97", "ab", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "<";
        long long dropped = 0;
        AppendXmlText(out, c.in, dropped);
        EXPECT_EQ(out, "<" + c.out);
        EXPECT_EQ(dropped, c.dropped);
    }
}
