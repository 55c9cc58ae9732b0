/*
 * Picks the highlighting scheme file for a source from its name and its opening bytes.
 * ChooseSchemeFile looks the lower-cased file name up in the LanguageSchemes table, by whole name
 * or by last extension, and checks the content first for ".ts". Failing that, SchemeFileForContent
 * tries a "#!" line, then Emacs and Vim modelines in the first five lines, then the opening text
 * for PHP, XML, HTML, YAML and JSON. Interpreter and modeline names map to files through the one
 * table in schemeForName, and "html.sch" is the fallback when nothing matches.
 */
#include "highlight/SchemeChoice.h"

#include <algorithm>
#include <cctype>

namespace lumatype {

namespace {

// Bytes go through unsigned char so non-ASCII bytes never reach std::tolower as negative values.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Unlike Trim, this set also counts form feed and vertical tab as blank.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The scheme of a language or interpreter name as modelines and "#!" lines write it.
std::string schemeForName(std::string name)
{
    // Lower-casing first lets "Python3" match "python". A name made only of digits and dots is
    // stripped to empty and matches nothing.
    name = lower(name);
    // "python3.11" is Python, "bash5" shell: the name without its version.
    while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) || name.back() == '.'))
        name.pop_back();
    // Emacs modes ("shell-script", "nxml") and interpreter names share this table. A name that is
    // not listed gives "", so the caller moves on to its next test.
    static const std::pair<const char*, const char*> kNames[] = {
        { "sh", "shell.sch" }, { "bash", "shell.sch" }, { "dash", "shell.sch" }, { "ksh", "shell.sch" },
        { "zsh", "shell.sch" }, { "ash", "shell.sch" }, { "shell-script", "shell.sch" }, { "python", "python.sch" },
        { "pypy", "python.sch" }, { "node", "js.sch" }, { "nodejs", "js.sch" }, { "javascript", "js.sch" },
        { "js", "js.sch" }, { "php", "php.sch" }, { "json", "json.sch" }, { "yaml", "yaml.sch" },
        { "sql", "sql.sch" }, { "xml", "xml.sch" }, { "nxml", "xml.sch" }, { "html", "html.sch" },
        { "css", "css.sch" }, { "scss", "scss.sch" }, { "less", "less.sch" },
        { "typescript", "typescript.sch" }, { "ts", "typescript.sch" },
        { "ts-node", "typescript.sch" }, { "deno", "typescript.sch" }, { "tsx", "tsx.sch" }, { "jsx", "jsx.sch" },
        { "markdown", "markdown.sch" }, { "md", "markdown.sch" }, { "vue", "vue.sch" },
    };
    for (const auto& [n, file] : kNames)
        if (name == n)
            return file;
    return {};
}

// "#!/bin/bash -e", "#!/usr/bin/env python3", "#!/usr/bin/env -S node --flag".
std::string schemeForShebang(std::string_view line)
{
    std::vector<std::string> words;
    // Starts after "#!", which the caller has already checked.
    size_t i = 2;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            words.emplace_back(line.substr(start, i - start));
    }
    for (size_t w = 0; w < words.size(); ++w) {
        // For a bare name find_last_of gives npos, and npos + 1 wraps to 0, so the whole word is
        // kept; "/usr/bin/python3" gives "python3".
        std::string program = words[w].substr(words[w].find_last_of('/') + 1);
        if (w == 0 && program == "env")
            continue;
        // After env, words starting with "-" (such as "-S") or holding "=" (such as "LANG=C") are
        // skipped, so "#!/usr/bin/env -S node --flag" reaches "node" and gives js.sch.
        if (w > 0 && (program.empty() || program[0] == '-' || program.find('=') != std::string::npos))
            continue;  // env's options and settings
        // The first word that names a program decides, even when it maps to nothing: "#!/bin/bash
        // -e" stops at "bash".
        return schemeForName(program);
    }
    return {};
}

// The language an Emacs ("-*- mode: python -*-", "-*- sh -*-") or Vim ("vim: set ft=yaml:")
// modeline names on this line, or "".
std::string modelineLanguage(std::string_view line)
{
    const std::string l = lower(line);
    if (size_t open = l.find("-*-"); open != std::string::npos) {
        const size_t close = l.find("-*-", open + 3);
        // Without a closing "-*-", the rest of the line is taken.
        std::string inside = l.substr(open + 3, close == std::string::npos ? std::string::npos : close - open - 3);
        // "-*- mode: python; coding: utf-8 -*-" narrows to "python". Without "mode:", the whole
        // inside is the mode, as in "-*- sh -*-".
        if (size_t mode = inside.find("mode:"); mode != std::string::npos)
            inside = inside.substr(mode + 5);
        inside = inside.substr(0, inside.find(';'));
        const size_t first = inside.find_first_not_of(" \t");
        const size_t last = inside.find_last_not_of(" \t");
        // An inside that holds only blanks falls through to the Vim markers.
        if (first != std::string::npos)
            return inside.substr(first, last - first + 1);
    }
    for (const char* marker : { "vim:", "vi:", "ex:" }) {
        const size_t at = l.find(marker);
        // A marker must start the line or follow a blank, so "evim:" does not count as "vim:".
        if (at == std::string::npos || (at > 0 && !isBlank(l[at - 1])))
            continue;
        for (const char* key : { "filetype=", "ft=", "syntax=", "syn=" }) {
            // Keys are searched from the marker on, in the listed order, so "filetype=" wins over
            // "ft=" on the same line.
            const size_t k = l.find(key, at);
            if (k == std::string::npos)
                continue;
            const size_t start = k + std::string_view(key).size();
            size_t end = start;
            // The name ends at the first character other than a letter, digit, "-" or "_", so
            // "ft=yaml:" yields "yaml".
            while (end < l.size() && (std::isalnum(static_cast<unsigned char>(l[end])) || l[end] == '-' || l[end] == '_'))
                ++end;
            return l.substr(start, end - start);
        }
    }
    return {};
}

}  // namespace

const std::vector<LanguageScheme>& LanguageSchemes()
{
    // Each extension is compared with the name's last dot-part or with the whole name. That is why
    // "composer.lock" and "pkgbuild" match only as whole names, while ".bashrc" matches either
    // way. The first entry that matches wins.
    static const std::vector<LanguageScheme> kSchemes = {
        { "HTML", "html.sch", { ".html", ".htm", ".shtml", ".hta" } },
        { "CSS", "css.sch", { ".css" } },
        { "SCSS", "scss.sch", { ".scss" } },
        { "Less", "less.sch", { ".less" } },
        { "JavaScript", "js.sch", { ".js", ".mjs", ".cjs" } },
        { "TypeScript", "typescript.sch", { ".ts", ".mts", ".cts" } },  // ".d.ts" ends in ".ts"
        { "JSX", "jsx.sch", { ".jsx" } },
        { "TSX", "tsx.sch", { ".tsx" } },
        { "PHP", "php.sch", { ".php", ".phtml" } },
        { "JSON", "json.sch", { ".json", ".jsonc", ".json5", ".jsonld", ".webmanifest", ".har", ".babelrc", ".eslintrc", "composer.lock" } },
        { "Python", "python.sch", { ".py", ".pyw", ".pyi", "sconstruct", "sconscript" } },
        { "Shell", "shell.sch", { ".sh", ".bash", ".ksh", ".zsh", ".bashrc", ".bash_profile", ".bash_logout", ".profile", ".zshrc", "pkgbuild" } },
        { "SQL", "sql.sch", { ".sql" } },
        { "XML", "xml.sch", { ".xml", ".svg", ".xhtml", ".xsl", ".xslt", ".xsd", ".rss", ".atom", ".plist", ".wsdl", ".xaml", ".kml", ".gpx", ".xul", ".rdf", ".ui", ".csproj", ".vcxproj", ".nuspec" } },
        { "YAML", "yaml.sch", { ".yaml", ".yml", ".clang-format", ".clang-tidy" } },
        { "Markdown", "markdown.sch", { ".md", ".markdown" } },
        { "Vue", "vue.sch", { ".vue" } },
    };
    return kSchemes;
}

std::string SchemeFileForContent(std::string_view head)
{
    // A byte-order mark says nothing of the language.
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        head.remove_prefix(3);
    // When there is no newline, find gives npos and the whole head becomes the first line.
    const std::string_view firstLine = head.substr(0, head.find('\n'));
    if (firstLine.substr(0, 2) == "#!") {
        // A "#!" line naming an unknown program falls through to the modeline and content tests.
        if (std::string file = schemeForShebang(firstLine); !file.empty())
            return file;
    }
    // A modeline in the first lines.
    size_t start = 0;
    // At most five lines are scanned, the "#!" line among them, and short content stops earlier.
    for (int line = 0; line < 5 && start < head.size(); ++line) {
        const size_t end = std::min(head.find('\n', start), head.size());
        // A modeline naming a language without a scheme does not stop the search of later lines.
        if (std::string file = schemeForName(modelineLanguage(head.substr(start, end - start))); !file.empty())
            return file;
        start = end + 1;
    }
    const size_t first = head.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = head.substr(first);
    // Only the first 16 bytes are lower-cased, which is enough for "<!doctype html".
    const std::string opening = lower(rest.substr(0, 16));
    if (opening.rfind("<?php", 0) == 0)
        return "php.sch";
    if (opening.rfind("<?xml", 0) == 0)
        return "xml.sch";
    if (opening.rfind("<!doctype html", 0) == 0 || opening.rfind("<html", 0) == 0)
        return "html.sch";
    // "---" must stand alone on its line, so "----" is not YAML; "%YAML" is matched
    // case-sensitively.
    if (rest.substr(0, 4) == "---\n" || rest.substr(0, 5) == "---\r\n" || rest.substr(0, 5) == "%YAML")
        return "yaml.sch";
    // JSON: an object or array whose next token is one JSON can hold there.
    if (rest[0] == '{' || rest[0] == '[') {
        const size_t next = rest.find_first_not_of(" \t\r\n", 1);
        // A lone "{" or "[" with nothing after it in head counts as JSON.
        if (next == std::string_view::npos)
            return "json.sch";
        const char c = rest[next];
        // After "{" only a key string or "}" fits; after "[" any value may start, including the t,
        // f and n of true, false and null. So an ini file's "[section]" is not JSON, while "[1,
        // 2]" is.
        if (rest[0] == '{' ? (c == '"' || c == '}') : (c == '"' || c == '{' || c == '[' || c == ']' || c == '-'
                                                            || std::isdigit(static_cast<unsigned char>(c))
                                                            || c == 't' || c == 'f' || c == 'n'))
            return "json.sch";
    }
    return {};
}

std::string ChooseSchemeFile(std::string_view path, std::string_view head)
{
    // Both separators are accepted, so Windows-style paths work too.
    const size_t slash = path.find_last_of("/\\");
    const std::string name = lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Only the last dot counts: "a.d.ts" gives ".ts", and ".bashrc" gives the whole name.
    const size_t dot = name.find_last_of('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    // Qt Linguist's translation files share ".ts" with TypeScript; their XML declaration tells them apart.
    if (ext == ".ts" && SchemeFileForContent(head) == "xml.sch")
        return "xml.sch";
    for (const LanguageScheme& scheme : LanguageSchemes()) {
        for (const std::string& e : scheme.extensions) {
            if (e == name || (!ext.empty() && e == ext))
                return scheme.file;
        }
    }
    // ".php3", ".php5": every extension that begins so.
    if (ext.rfind(".php", 0) == 0)
        return "php.sch";
    // Content decides only after the table and the .php prefixes, so a ".json" file that opens
    // with "#!" stays JSON.
    if (std::string file = SchemeFileForContent(head); !file.empty())
        return file;
    return "html.sch";
}

}  // namespace lumatype
