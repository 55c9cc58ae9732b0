// The scheme file a source file is highlighted with, by its extension.
#include "export/EditorSetup.h"
#include "platform/AppPaths.h"

#include <gtest/gtest.h>

using namespace lumatype;

TEST(SchemeFileForSource, ChosenByTheExtensionInAnyCase)
{
    SetDataFolder("/srv/lumatype/data");
    struct Row {
        const char* source;
        const char* scheme;
    } rows[] = {
        { "/web/site.css", "css.sch" },
        { "/web/SITE.CSS", "css.sch" },
        { "/web/app.js", "js.sch" },
        { "/web/App.Js", "js.sch" },
        { "/web/index.php", "php.sch" },
        { "/web/index.php5", "php.sch" },
        { "/web/index.PHTML", "html.sch" },
        { "/web/index.html", "html.sch" },
        { "/web/index.htm", "html.sch" },
        { "/web/README", "html.sch" },
        { "/web/css", "html.sch" },
        { "/web/a.css.bak", "html.sch" },
        { "/web.js/page.asp", "html.sch" },
        { "", "html.sch" },
        { "relative/x.jsx", "html.sch" },
    };
    for (const auto& r : rows)
        EXPECT_EQ(SchemeFileForSource(r.source), std::string("/srv/lumatype/data/") + r.scheme) << r.source;
    SetDataFolder("");
}
