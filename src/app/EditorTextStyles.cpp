#include "app/EditorTextStyles.h"

#include "highlight/dcTextStyleIni.h"
#include "platform/IniFile.h"

namespace lumatype::app {
namespace {

const char* kFontSection = "Font";

EditorTextStyles valuesOf(const TGlobalOptions& o)
{
    return EditorTextStyles { o.Font, o.BackColor, o.TextStyles, o.LineNumberColor };
}

}  // namespace

bool operator==(const EditorTextStyles& a, const EditorTextStyles& b)
{
    if (!(a.font == b.font) || a.backColor != b.backColor || a.lineNumberColor != b.lineNumberColor
        || a.styles.size() != b.styles.size())
        return false;
    for (size_t i = 0; i < a.styles.size(); ++i) {
        const TTextStyle &x = a.styles[i], &y = b.styles[i];
        if (x.Name != y.Name || x.FontColor != y.FontColor || x.FontStyle != y.FontStyle
            || x.UseMemoColor != y.UseMemoColor || x.Color != y.Color)
            return false;
    }
    return true;
}

EditorTextStyles WithTheme(EditorTextStyles values, const TTheme& theme)
{
    values.backColor = theme.BackColor;
    values.lineNumberColor = theme.LineNumberColor;
    values.styles = theme.Styles;
    return values;
}

EditorTextStyles DefaultTextStyles() { return valuesOf(TGlobalOptions()); }

EditorTextStyles CurrentTextStyles() { return valuesOf(GlobalOptions()); }

void ApplyTextStyles(const EditorTextStyles& values)
{
    TGlobalOptions& o = GlobalOptions();
    o.Font = values.font;
    o.BackColor = values.backColor;
    o.TextStyles = values.styles;
    o.LineNumberColor = values.lineNumberColor;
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
    v.font.color = ReadColor(ini, kFontSection, "Color", v.font.color);
    ReadColours(ini, v.backColor, v.lineNumberColor, v.styles);
    return v;
}

void SaveTextStyles(const EditorTextStyles& values, const std::string& iniPath)
{
    IniFile ini(iniPath);
    ini.BeginUpdate();
    ini.WriteString(kFontSection, "Name", values.font.name);
    ini.WriteInteger(kFontSection, "Size", values.font.size());
    ini.WriteString(kFontSection, "Color", ColorText(values.font.color));
    WriteColours(ini, values.backColor, values.lineNumberColor, values.styles);
    ini.EndUpdate();
}

}  // namespace lumatype::app
