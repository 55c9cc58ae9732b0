#include "convert/TargetName.h"

#include <gtest/gtest.h>

using namespace lumatype;

TEST(TargetName, BatchRule)
{
    struct Row {
        const char* source;
        const char* ext;
        const char* target;
    } rows[] = {
        { "/w/page.php", ".pdf", "/w/page.pdf" },
        { "/w/page.PHP", ".pdf", "/w/page.pdf" },
        { "/w/a.htm.htm", ".rtf", "/w/a.rtf.htm" },  // the first occurrence of the extension
        { "/w/x.html", ".html", "/w/x.html" },       // maps onto itself
        { "/w/readme", ".pdf", "/w/readme.pdf" },
        { "/w.d/readme", ".pdf", "/w.d/readme.pdf" },
        { "/w/.hidden", ".pdf", "/w/.hidden.pdf" },
        { "page.asp", ".xls", "page.xls" },
    };
    for (const auto& r : rows)
        EXPECT_EQ(BatchTargetName(r.source, r.ext), r.target) << r.source;
}

TEST(TargetName, DefaultExtension)
{
    EXPECT_EQ(WithDefaultExtension("/o/out", ".rtf"), "/o/out.rtf");
    EXPECT_EQ(WithDefaultExtension("/o/out.doc", ".rtf"), "/o/out.doc");
    EXPECT_EQ(WithDefaultExtension("/o.x/out", ".rtf"), "/o.x/out.rtf");
}
