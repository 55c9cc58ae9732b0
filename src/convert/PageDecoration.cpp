#include "convert/PageDecoration.h"

#include "platform/AppPaths.h"
#include "platform/AsciiCase.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <filesystem>

namespace lumatype {

// Missing keys give empty bands and no line numbers.
PageDecoration ReadPageDecoration(const IniFile& options)
{
    PageDecoration d;
    d.Header = options.ReadString(kPageDecorationSection, "Header", "");
    d.Footer = options.ReadString(kPageDecorationSection, "Footer", "");
    d.LineNumbers = options.ReadBool(kPageDecorationSection, "Line Numbers", false);
    return d;
}

void WritePageDecoration(IniFile& options, const PageDecoration& decoration)
{
    options.BeginUpdate();
    options.WriteString(kPageDecorationSection, "Header", decoration.Header);
    options.WriteString(kPageDecorationSection, "Footer", decoration.Footer);
    options.WriteBool(kPageDecorationSection, "Line Numbers", decoration.LineNumbers);
    options.EndUpdate();
}

PageDecoration OptionsPageDecoration() { return ReadPageDecoration(IniFile(DataFolder() + "Options.ini")); }

// '|' separates the parts and a backslash escapes '|' or '\'. After the second bar, further bars
// stay as text, so "L|C|R|X" gives "L", "C" and "R|X". A backslash before any other character is
// kept as it is.
std::array<std::string, 3> SplitBandTemplate(std::string_view text)
{
    std::array<std::string, 3> parts;
    size_t part = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '|' || text[i + 1] == '\\'))
            parts[part] += text[++i];
        else if (c == '|' && part < 2)
            ++part;
        else
            parts[part] += c;
    }
    return parts;
}

std::optional<std::string> SourceVariable(std::string_view name, const std::string& sourcePath)
{
    namespace fs = std::filesystem;
    if (SameAsciiNoCase(name, "FileName"))
        return sourcePath.empty() ? std::string() : fs::path(sourcePath).filename().string();
    if (SameAsciiNoCase(name, "FilePath")) {
        if (sourcePath.empty())
            return std::string();
        std::error_code ec;
        fs::path full = fs::absolute(sourcePath, ec);
        // If absolute() fails, the path is given back as it was, without normalising it.
        return (ec ? fs::path(sourcePath) : full.lexically_normal()).string();
    }
    return std::nullopt;
}

std::function<void(const std::u16string& name, std::u16string& value)> SourceVariables(std::string sourcePath)
{
    return [path = std::move(sourcePath)](const std::u16string& name, std::u16string& value) {
        // Names that are not known come back wrapped as <%name%>, so other variables in the
        // template are left untouched.
        if (auto known = SourceVariable(Utf16ToUtf8(name), path))
            value = Utf8ToUtf16(*known);
        else
            value = u"<%" + name + u"%>";
    };
}

BandBoxes PlaceBandBoxes(const Rect& textArea, int pageHeight, int lineHeight, int ppi)
{
    // A gap of about a millimetre on each side of the rule.
    const int gap = std::max(1, ppi / 24);
    lineHeight = std::max(1, lineHeight);
    BandBoxes b;
    // For example, with the text area top at 100, a gap of 4 and a line height of 16, the header
    // rule is at 96 and the header box runs from 76 to 92. Each value is clamped at 0.
    b.headerRuleY = std::max(0, textArea.top - gap);
    b.header = { textArea.left, std::max(0, b.headerRuleY - gap - lineHeight), textArea.right,
        std::max(0, b.headerRuleY - gap) };
    // The footer mirrors the header below the text area: a bottom of 900 gives a rule at 904 and a
    // box from 908 to 924. These are clamped to the page height.
    b.footerRuleY = std::min(pageHeight - 1, textArea.bottom + gap);
    b.footer = { textArea.left, std::min(pageHeight - 1, b.footerRuleY + gap), textArea.right,
        std::min(pageHeight, b.footerRuleY + gap + lineHeight) };
    return b;
}

}  // namespace lumatype
