#include "convert/PageDecoration.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace lumatype {

namespace {

bool sameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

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
    if (sameNoCase(name, "FileName"))
        return sourcePath.empty() ? std::string() : fs::path(sourcePath).filename().string();
    if (sameNoCase(name, "FilePath")) {
        if (sourcePath.empty())
            return std::string();
        std::error_code ec;
        fs::path full = fs::absolute(sourcePath, ec);
        return (ec ? fs::path(sourcePath) : full.lexically_normal()).string();
    }
    return std::nullopt;
}

}  // namespace lumatype
