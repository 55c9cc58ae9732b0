/*
 * Reads and writes colours and named text styles in an IniFile. ColorText and ReadColor convert a
 * colour to and from its "$"-hex text, and ReadTextStyle and WriteTextStyle handle one style's
 * section. ReadColours and WriteColours add the background and line-number sections around the
 * whole style list. Reading lays the file's values over the ones passed in, so whatever the file
 * lacks keeps its current value.
 */
#include "highlight/dcTextStyleIni.h"

#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace lumatype {
namespace {

constexpr const char* kBackSection = "Background";
constexpr const char* kNumbersSection = "Line Numbers";

constexpr std::pair<const char*, TFontStyle> kStyleBits[]
    = { { "Bold", fsBold }, { "Italic", fsItalic }, { "Underline", fsUnderline }, { "StrikeOut", fsStrikeOut } };

}  // namespace

std::string TextStyleSection(const std::string& name) { return "Style " + name; }

std::string ColorText(TColor c)
{
    char text[16];
    // Always eight upper-case digits, e.g. 0x00FF0000 gives "$00FF0000".
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(c));
    return text;
}

TColor ReadColor(const IniFile& ini, const std::string& section, const std::string& key, TColor def)
{
    std::string text = ini.ReadString(section, key, "");
    // Accepts "$" followed by one to eight more characters; "$" alone or a longer text gives
    // `def`.
    if (text.size() < 2 || text[0] != '$' || text.size() > 9)
        return def;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    // Trailing text that is not hex leaves `end` short of the string's end, so "$12G4" gives
    // `def`, while "$FF" gives 255.
    return end && *end == '\0' ? static_cast<TColor>(value) : def;
}

void ReadTextStyle(const IniFile& ini, TTextStyle& s)
{
    const std::string section = TextStyleSection(s.Name);
    // A style without a section keeps every value.
    if (!ini.SectionExists(section))
        return;
    s.FontColor = ReadColor(ini, section, "Font Color", s.FontColor);
    // Built from zero, so only the four listed bits survive; each key's default is the style's
    // current bit.
    TFontStyles style = 0;
    for (const auto& [key, bit] : kStyleBits)
        if (ini.ReadBool(section, key, (s.FontStyle & bit) != 0))
            style |= bit;
    s.FontStyle = style;
    s.UseMemoColor = ini.ReadBool(section, "Use Memo Color", s.UseMemoColor);
    s.Color = ReadColor(ini, section, "Color", s.Color);
}

void WriteTextStyle(IniFile& ini, const TTextStyle& s)
{
    const std::string section = TextStyleSection(s.Name);
    ini.WriteString(section, "Font Color", ColorText(s.FontColor));
    for (const auto& [key, bit] : kStyleBits)
        ini.WriteBool(section, key, (s.FontStyle & bit) != 0);
    ini.WriteBool(section, "Use Memo Color", s.UseMemoColor);
    ini.WriteString(section, "Color", ColorText(s.Color));
}

void ReadColours(const IniFile& ini, TColor& background, TColor& lineNumbers, std::vector<TTextStyle>& styles)
{
    background = ReadColor(ini, kBackSection, "Color", background);
    lineNumbers = ReadColor(ini, kNumbersSection, "Color", lineNumbers);
    for (TTextStyle& style : styles)
        ReadTextStyle(ini, style);
}

void WriteColours(IniFile& ini, TColor background, TColor lineNumbers, const std::vector<TTextStyle>& styles)
{
    ini.WriteString(kBackSection, "Color", ColorText(background));
    ini.WriteString(kNumbersSection, "Color", ColorText(lineNumbers));
    for (const TTextStyle& style : styles)
        WriteTextStyle(ini, style);
}

}  // namespace lumatype
