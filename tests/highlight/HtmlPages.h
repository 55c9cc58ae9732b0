#pragma once
// data/html.sch on whole pages: its attribute numbers, the categories they fall in (text, tag,
// attribute name and value, comment, entity, doctype, embedded code), and a page parsed line by
// line into one attribute per byte.
#include "SchemeBuilders.h"
#include "support/TestPaths.h"

#include <string>
#include <vector>

namespace lumatype::test {

// Attribute numbers of data/html.sch.
enum HtmlAttr {
    Text = 1,
    Comment = 2,
    Tag = 3,
    Param = 4,
    Value = 5,
    Entity = 6,
    Doctype = 7,
    ScriptText = 8,
    ScriptSymbol = 9,
    ScriptComment = 10,
    ScriptString = 11,
    ScriptNumber = 13,
    ScriptKeyword = 14,
    PhpVariable = 15,
    CssSelector = 16
};

// A scheme of the source tree's data/ (html.sch, json.sch, ...), ready to parse.
inline void loadDataScheme(TSyntaxParser& parser, const std::string& file)
{
    parser.BeginUpdate();
    parser.SyntaxScheme().LoadFromFile(sourceDir() + "/data/" + file);
    parser.SetUseGlobalOptions(true);
    parser.Rebuild();
    parser.EndUpdate();
}

inline void loadHtmlScheme(TSyntaxParser& parser) { loadDataScheme(parser, "html.sch"); }

// The lines of a text as the editor holds them: split at "\n", a "\r" before it dropped.
inline std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

inline std::vector<std::string> fileLines(const std::string& path) { return textLines(readFile(path)); }

// The category letter of an attribute number: p text, c comment, t tag, n attribute name,
// v attribute value, e entity, d doctype and other declarations, x embedded code (script,
// style, PHP, ASP); '?' for a number the scheme does not use.
inline char HtmlCategory(int attr)
{
    switch (attr) {
    case Text:
        return 'p';
    case Comment:
        return 'c';
    case Tag:
        return 't';
    case Param:
        return 'n';
    case Value:
        return 'v';
    case Entity:
        return 'e';
    case Doctype:
        return 'd';
    case ScriptText:
    case ScriptSymbol:
    case ScriptComment:
    case ScriptString:
    case ScriptNumber:
    case ScriptKeyword:
    case PhpVariable:
    case CssSelector:
        return 'x';
    default:
        return '?';
    }
}

// One attribute per byte of `text`, the page parsed from state 0; line ends get 0.
inline std::vector<int> PageAttributes(TSyntaxParser& parser, const std::string& text)
{
    std::vector<std::string> lines;
    std::vector<size_t> starts;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t len = end - start;
        if (len > 0 && text[end - 1] == '\r')
            --len;
        lines.push_back(text.substr(start, len));
        starts.push_back(start);
        start = end + 1;
    }
    const Parsed parsed = ParseLines(parser, lines);
    std::vector<int> out(text.size(), 0);  // "\r" and "\n" get 0
    for (size_t i = 0; i < lines.size(); ++i)
        std::copy(parsed.attrs[i].begin(), parsed.attrs[i].end(), out.begin() + long(starts[i]));
    return out;
}

}  // namespace lumatype::test
