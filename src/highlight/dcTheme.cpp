/*
 * Loads, saves, lists and finds colour themes kept as ini files, and measures colour contrast.
 * Every loaded theme starts from DefaultTheme and gets the file's name and colours laid over it
 * through ReadColours, so a file may give only some values. ListThemes and FindTheme both walk the
 * themes folder and load each matching file with LoadTheme. ApplyTheme copies a theme's colours
 * into the global options and notifies them.
 */
#include "highlight/dcTheme.h"

#include "highlight/dcCharSet.h"
#include "highlight/dcTextStyleIni.h"
#include "platform/Error.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace lumatype {
namespace {

namespace fs = std::filesystem;

constexpr const char* kThemeSection = "Theme";
constexpr const char* kExtension = ".theme";

double channel(unsigned value)
{
    const double c = value / 255.0;
    // Linearises one sRGB channel as relative luminance defines it: 0 gives 0 and 255 gives 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(TColor color)
{
    const unsigned rgb = static_cast<unsigned>(ResolveColor(color));  // $00BBGGRR
    return 0.2126 * channel(rgb & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel((rgb >> 16) & 0xFF);
}

}  // namespace

TTheme DefaultTheme()
{
    const TGlobalOptions defaults;
    return TTheme { "Scheme colours", defaults.BackColor, defaults.LineNumberColor, defaults.TextStyles };
}

TTheme LoadTheme(const std::string& path)
{
    std::error_code ec;
    // A missing path or a folder throws Error here; the error code keeps the check itself from
    // throwing.
    if (!fs::is_regular_file(path, ec))
        throw Error("Cannot open theme \"" + path + "\".");
    IniFile ini(path);
    TTheme theme = DefaultTheme();
    // Without a Name key the theme takes the file's name, e.g. "dark" for dark.theme.
    theme.Name = ini.ReadString(kThemeSection, "Name", fs::path(path).stem().string());
    ReadColours(ini, theme.BackColor, theme.LineNumberColor, theme.Styles);
    return theme;
}

void SaveTheme(const TTheme& theme, const std::string& path)
{
    IniFile ini(path);
    ini.BeginUpdate();
    ini.WriteString(kThemeSection, "Name", theme.Name);
    WriteColours(ini, theme.BackColor, theme.LineNumberColor, theme.Styles);
    ini.EndUpdate();
}

std::vector<TTheme> ListThemes(const std::string& dataFolder)
{
    std::vector<TTheme> themes;
    std::error_code ec;
    // A missing themes folder sets `ec` and yields an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(fs::path(dataFolder) / "themes", ec)) {
        if (entry.path().extension() != kExtension || !entry.is_regular_file(ec))
            continue;
        try {
            themes.push_back(LoadTheme(entry.path().string()));
        } catch (const Error&) {
            // A theme that cannot be read is not offered.
        }
    }
    const std::string defaultName = DefaultTheme().Name;
    // The default name sorts before all others; the rest compare lower-cased, so "beta" follows
    // "Alpha".
    std::sort(themes.begin(), themes.end(), [&](const TTheme& a, const TTheme& b) {
        if ((a.Name == defaultName) != (b.Name == defaultName))
            return a.Name == defaultName;
        return LowerAscii(a.Name) < LowerAscii(b.Name);
    });
    return themes;
}

std::optional<TTheme> FindTheme(const std::string& dataFolder, std::string_view name)
{
    const std::string wanted = LowerAscii(name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(dataFolder) / "themes", ec)) {
        if (entry.path().extension() != kExtension)
            continue;
        const std::string stem = LowerAscii(entry.path().stem().string());
        // Unlike in ListThemes, an Error from LoadTheme leaves this function.
        TTheme theme = LoadTheme(entry.path().string());
        if (stem == wanted || LowerAscii(theme.Name) == wanted)
            return theme;
    }
    // Checked after the files, so a file whose stem or Name matches the default name wins.
    if (wanted == LowerAscii(DefaultTheme().Name))
        return DefaultTheme();
    return std::nullopt;
}

void ApplyTheme(const TTheme& theme, TGlobalOptions& options)
{
    options.BackColor = theme.BackColor;
    options.LineNumberColor = theme.LineNumberColor;
    options.TextStyles = theme.Styles;
    options.Changed();
}

double ContrastRatio(TColor a, TColor b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    // The 0.05 offsets bound the result: white on black gives 1.05 / 0.05 = 21, and equal colours
    // give 1.
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace lumatype
