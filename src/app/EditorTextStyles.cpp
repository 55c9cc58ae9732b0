#include "app/EditorTextStyles.h"

#include "platform/IniFile.h"

#include <cstdio>
#include <cstdlib>

namespace lumatype::app {
namespace {

const char* kFontSection = "Font";
const char* kBackSection = "Background";

std::string styleSection(const std::string& name) { return "Style " + name; }

// Colours are written as "$" and eight hex digits ($00BBGGRR, or $FF0000nn for a system colour).
std::string colorText(TColor c)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(c));
    return text;
}

TColor readColor(const IniFile& ini, const std::string& section, const std::string& key, TColor def)
{
    std::string text = ini.ReadString(section, key, "");
    if (text.size() < 2 || text[0] != '$' || text.size() > 9)
        return def;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    return end && *end == '\0' ? static_cast<TColor>(value) : def;
}

EditorTextStyles valuesOf(const TGlobalOptions& o) { return EditorTextStyles { o.Font, o.BackColor, o.TextStyles }; }

}  // namespace

bool operator==(const EditorTextStyles& a, const EditorTextStyles& b)
{
    if (!(a.font == b.font) || a.backColor != b.backColor || a.styles.size() != b.styles.size())
        return false;
    for (size_t i = 0; i < a.styles.size(); ++i) {
        const TTextStyle &x = a.styles[i], &y = b.styles[i];
        if (x.Name != y.Name || x.FontColor != y.FontColor || x.FontStyle != y.FontStyle
            || x.UseMemoColor != y.UseMemoColor || x.Color != y.Color)
            return false;
    }
    return true;
}

EditorTextStyles DefaultTextStyles() { return valuesOf(TGlobalOptions()); }

EditorTextStyles CurrentTextStyles() { return valuesOf(GlobalOptions()); }

void ApplyTextStyles(const EditorTextStyles& values)
{
    TGlobalOptions& o = GlobalOptions();
    o.Font = values.font;
    o.BackColor = values.backColor;
    o.TextStyles = values.styles;
    o.Changed();
}

EditorTextStyles LoadTextStyles(const std::string& iniPath)
{
    EditorTextStyles v = DefaultTextStyles();
    IniFile ini(iniPath);
    std::string name = ini.ReadString(kFontSection, "Name", "");
    if (!name.empty())
        v.font.name = name;
    int size = ini.ReadInteger(kFontSection, "Size", 0);
    if (size > 0 && size <= 400)
        v.font.setSize(size);
    v.font.color = readColor(ini, kFontSection, "Color", v.font.color);
    v.backColor = readColor(ini, kBackSection, "Color", v.backColor);
    for (TTextStyle& s : v.styles) {
        const std::string section = styleSection(s.Name);
        if (!ini.SectionExists(section))
            continue;
        s.FontColor = readColor(ini, section, "Font Color", s.FontColor);
        TFontStyles style = 0;
        const std::pair<const char*, TFontStyle> bits[] = { { "Bold", fsBold }, { "Italic", fsItalic },
            { "Underline", fsUnderline }, { "StrikeOut", fsStrikeOut } };
        for (const auto& [key, bit] : bits)
            if (ini.ReadBool(section, key, (s.FontStyle & bit) != 0))
                style |= bit;
        s.FontStyle = style;
        s.UseMemoColor = ini.ReadBool(section, "Use Memo Color", s.UseMemoColor);
        s.Color = readColor(ini, section, "Color", s.Color);
    }
    return v;
}

void SaveTextStyles(const EditorTextStyles& values, const std::string& iniPath)
{
    IniFile ini(iniPath);
    ini.BeginUpdate();
    ini.WriteString(kFontSection, "Name", values.font.name);
    ini.WriteInteger(kFontSection, "Size", values.font.size());
    ini.WriteString(kFontSection, "Color", colorText(values.font.color));
    ini.WriteString(kBackSection, "Color", colorText(values.backColor));
    for (const TTextStyle& s : values.styles) {
        const std::string section = styleSection(s.Name);
        ini.WriteString(section, "Font Color", colorText(s.FontColor));
        ini.WriteBool(section, "Bold", (s.FontStyle & fsBold) != 0);
        ini.WriteBool(section, "Italic", (s.FontStyle & fsItalic) != 0);
        ini.WriteBool(section, "Underline", (s.FontStyle & fsUnderline) != 0);
        ini.WriteBool(section, "StrikeOut", (s.FontStyle & fsStrikeOut) != 0);
        ini.WriteBool(section, "Use Memo Color", s.UseMemoColor);
        ini.WriteString(section, "Color", colorText(s.Color));
    }
    ini.EndUpdate();
}

}  // namespace lumatype::app
