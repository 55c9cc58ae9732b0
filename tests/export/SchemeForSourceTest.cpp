// The scheme file a source is highlighted with: by its extension or name, then by its first
// bytes, else HTML; and HTML too when the data folder lacks the chosen scheme.
#include "export/EditorSetup.h"
#include "highlight/SchemeChoice.h"
#include "highlight/dcCharSet.h"
#include "platform/AppPaths.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

using namespace lumatype;
using namespace lumatype::test;

TEST(SchemeChoice, ChosenByTheExtensionInAnyCaseThenByTheContent)
{
    struct Row {
        const char* source;
        const char* head;
        const char* scheme;
    } rows[] = {
        { "/web/site.css", "", "css.sch" },
        { "/web/SITE.CSS", "", "css.sch" },
        { "/web/_buttons.scss", "", "scss.sch" },
        { "/web/Theme.LESS", "", "less.sch" },
        { "/web/app.js", "", "js.sch" },
        { "/web/App.Mjs", "", "js.sch" },
        { "/web/app.ts", "", "typescript.sch" },
        { "/usr/share/nodejs/typescript/lib/lib.dom.d.ts", "", "typescript.sch" },
        { "/web/vite.config.MTS", "", "typescript.sch" },
        { "/app/i18n/app_de.ts", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>", "xml.sch" },
        { "/web/app.ts", "#!/usr/bin/env python3\n", "typescript.sch" },
        { "/web/App.jsx", "", "jsx.sch" },
        { "/web/App.tsx", "", "tsx.sch" },
        { "/web/index.php", "", "php.sch" },
        { "/web/index.php5", "", "php.sch" },
        { "/web/index.PHTML", "", "php.sch" },
        { "/web/index.html", "", "html.sch" },
        { "/web/index.htm", "", "html.sch" },
        { "/web/package.json", "", "json.sch" },
        { "/py/setup.PY", "", "python.sch" },
        { "/bin/build.sh", "", "shell.sch" },
        { "/home/u/.bashrc", "", "shell.sch" },
        { "/db/schema.sql", "", "sql.sch" },
        { "/img/logo.svg", "", "xml.sch" },
        { "/web/page.xhtml", "", "xml.sch" },
        { "/ci/build.yml", "", "yaml.sch" },
        { "/doc/README.md", "", "markdown.sch" },
        { "/doc/notes.Markdown", "", "markdown.sch" },
        { "/web/src/App.vue", "", "vue.sch" },
        // The extension wins over the content.
        { "/web/page.html", "<?xml version=\"1.0\"?>", "html.sch" },
        { "/web/a.css.bak", "", "html.sch" },
        { "/web.js/page.asp", "", "html.sch" },
        { "/web/css", "", "html.sch" },
        // Content where the extension says nothing.
        { "/usr/bin/tool", "#!/bin/bash\necho hi\n", "shell.sch" },
        { "/usr/bin/tool", "#!/bin/sh -e\n", "shell.sch" },
        { "/usr/bin/tool", "#! /usr/bin/env python3\n", "python.sch" },
        { "/usr/bin/tool", "#!/usr/bin/python3.11 -I\n", "python.sch" },
        { "/usr/bin/tool", "#!/usr/bin/env -S node --no-warnings\n", "js.sch" },
        { "/usr/bin/tool", "#!/usr/bin/env ts-node\n", "typescript.sch" },
        { "/usr/bin/tool", "#!/usr/bin/env -S deno run --allow-read\n", "typescript.sch" },
        { "/usr/bin/tool", "#!/usr/bin/perl\n", "html.sch" },
        { "/etc/thing.conf", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a/>", "xml.sch" },
        { "/etc/thing", "<?php echo 1;", "php.sch" },
        { "/srv/data", "  {\n  \"name\": 1 }", "json.sch" },
        { "/srv/data", "[1, 2]", "json.sch" },
        { "/srv/data", "[section]\nkey=1\n", "html.sch" },
        { "/srv/data", "---\nkey: value\n", "yaml.sch" },
        { "/srv/notes", "# -*- mode: python; coding: utf-8 -*-\n", "python.sch" },
        { "/srv/notes", "# -*- sh -*-\n", "shell.sch" },
        { "/srv/notes", "-- text\n-- vim: set ft=sql:\n", "sql.sch" },
        { "/srv/notes", "// -*- mode: typescript -*-\n", "typescript.sch" },
        { "/srv/notes", "// vim: set ft=tsx:\n", "tsx.sch" },
        { "/srv/notes", "// vim: set ft=jsx:\n", "jsx.sch" },
        { "/srv/notes", "Notes\n<!-- vim: set ft=markdown: -->\n", "markdown.sch" },
        { "/srv/notes", "hello vim: there\n", "html.sch" },
        { "/srv/theme", "// vim: set ft=scss:\n", "scss.sch" },
        { "/srv/theme", "// -*- mode: less -*-\n", "less.sch" },
        { "README", "Plain words.\n", "html.sch" },
        { "", "", "html.sch" },
    };
    for (const auto& r : rows)
        EXPECT_EQ(ChooseSchemeFile(r.source, r.head), r.scheme) << r.source << " | " << r.head;
}

// Every listed scheme ships, the README's list of languages names it, and no extension is
// claimed twice.
TEST(SchemeChoice, EveryListedSchemeShipsAndNoExtensionChoosesTwoSchemes)
{
    std::ifstream readmeFile(sourceDir() + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
    const size_t languages = readme.find("## Languages");
    ASSERT_NE(languages, std::string::npos);
    const std::string list = readme.substr(languages, readme.find("\n## ", languages + 1) - languages);
    std::set<std::string> seen;
    for (const LanguageScheme& scheme : LanguageSchemes()) {
        EXPECT_TRUE(std::filesystem::exists(sourceDir() + "/data/" + scheme.file)) << scheme.file;
        EXPECT_NE(LowerAscii(list).find(LowerAscii(scheme.language)), std::string::npos) << scheme.language << " not in the README";
        for (const std::string& e : scheme.extensions) {
            EXPECT_TRUE(seen.insert(e).second) << e << " listed twice";
            EXPECT_EQ(ChooseSchemeFile("/x/name" + (e[0] == '.' ? e : "/" + e), ""), scheme.file) << e;
        }
    }
}

TEST(SchemeFileForSource, ReadsTheFileHeadAndFallsBackToHtmlWhenTheSchemeIsMissing)
{
    TempDir dir;
    const std::string script = dir.file("tool");
    writeFile(script, "#!/usr/bin/env python3\nprint(1)\n");
    SetDataFolder(dataDir());
    EXPECT_EQ(SchemeFileForSource(script), dataDir() + "python.sch");
    EXPECT_EQ(SchemeFileForSource(dir.file("absent.yaml")), dataDir() + "yaml.sch");
    EXPECT_EQ(SchemeFileForText("{\"a\": 1}"), dataDir() + "json.sch");
    // A named pipe is not opened (that would wait for a writer): its name alone decides.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    EXPECT_EQ(SchemeFileForSource(dir.file("pipe")), dataDir() + "html.sch");
    // A data folder without python.sch highlights the script as HTML.
    SetDataFolder(dir.path().string() + "/");
    writeFile(dir.file("html.sch"), "");
    EXPECT_EQ(SchemeFileForSource(script), dir.path().string() + "/html.sch");
    SetDataFolder("");
}
