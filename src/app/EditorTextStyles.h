#pragma once
// The editors' global options as values: the global font, the background, the named text
// styles that both editors' highlighters follow and the line numbers' colour. Read from and applied to the shared global
// options object, and kept between runs in the data folder's EditorOptions.ini.
#include "highlight/dcGlobalOptions.h"
#include "highlight/dcTheme.h"

#include <string>
#include <vector>

namespace lumatype::app {

struct EditorTextStyles {
    Font font;
    TColor backColor = clWindow;
    std::vector<TTextStyle> styles;
    TColor lineNumberColor = clGray;

    friend bool operator==(const EditorTextStyles&, const EditorTextStyles&);
};

// The values with a colour theme's colours (background, line numbers, styles); the font stays.
EditorTextStyles WithTheme(EditorTextStyles values, const TTheme& theme);

// The values the editor set starts with.
EditorTextStyles DefaultTextStyles();
// The values of the shared global options now.
EditorTextStyles CurrentTextStyles();
// Sets the shared global options; every highlighter that follows them refreshes, and with it
// both editors.
void ApplyTextStyles(const EditorTextStyles& values);

// The defaults with what the file holds laid over them (styles matched by name; a value that
// cannot be read keeps its default). A missing file gives the defaults.
EditorTextStyles LoadTextStyles(const std::string& iniPath);
// Throws lumatype::Error naming the file when it cannot be written.
void SaveTextStyles(const EditorTextStyles& values, const std::string& iniPath);

}  // namespace lumatype::app
