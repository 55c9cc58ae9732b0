#pragma once
// Colour themes: a named look for every scheme at once. A theme gives the background, the colour
// of line numbers and the colours and font styles of the global text styles that every scheme's
// attributes follow; the writers receive it through those attributes like any other colours.
// Themes are files of the data folder's themes/ folder ("<name>.theme"), kept like
// EditorOptions.ini: [Theme] Name, [Background] Color, [Line Numbers] Color and "Style <name>"
// sections over the default styles. A theme with no colours of its own is the default look.
#include "highlight/dcGlobalOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

struct TTheme {
    std::string Name;
    TColor BackColor = clWindow;
    TColor LineNumberColor = clGray;
    std::vector<TTextStyle> Styles;  // the default table with the theme's values over it
};

// The default look: the global options' own defaults, named "Scheme colours".
TTheme DefaultTheme();
// Throws lumatype::Error when the file cannot be read.
TTheme LoadTheme(const std::string& path);
void SaveTheme(const TTheme& theme, const std::string& path);

// The themes in `dataFolder`/themes/, sorted by name (the default look first).
std::vector<TTheme> ListThemes(const std::string& dataFolder);
// The theme of that name (without regard to case, a file's name without ".theme" too); none when
// there is no such theme. Only files listed in the folder are read: a name cannot reach outside it.
std::optional<TTheme> FindTheme(const std::string& dataFolder, std::string_view name);

// Sets the options' background, line-number colour and styles (the font stays) and tells every
// listener.
void ApplyTheme(const TTheme& theme, TGlobalOptions& options);

// The contrast ratio of two colours (1 to 21), as accessibility guidelines measure it.
double ContrastRatio(TColor a, TColor b);

}  // namespace lumatype
