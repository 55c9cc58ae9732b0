#pragma once
// What a conversion adds around the highlighted text: a header and a footer line on every page
// of the paged formats and of print, and the source's line numbers. Kept in Options.ini's
// [Page Decoration] section; all off by default, and then every output is as without it.
//
// A header or footer is a template of up to three parts, left|centre|right, split at "|"
// ("\|" is a "|" of the text, "\\" a backslash). The parts may hold the engine's variables
// (<%Pg#%>, <%PgCnt%>, <%ShortDate%>, <%Title%> ...) and <%FileName%> and <%FilePath%>, the
// source file's name and full path.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lumatype {

class IniFile;

struct PageDecoration {
    std::string Header;
    std::string Footer;
    bool LineNumbers = false;

    bool HasBands() const { return !Header.empty() || !Footer.empty(); }
    friend bool operator==(const PageDecoration&, const PageDecoration&) = default;
};

inline constexpr const char* kPageDecorationSection = "Page Decoration";

PageDecoration ReadPageDecoration(const IniFile& options);
// Throws lumatype::Error naming the file when it cannot be written.
void WritePageDecoration(IniFile& options, const PageDecoration& decoration);
// The data folder's Options.ini, read now.
PageDecoration OptionsPageDecoration();

// The left, centre and right parts of a header or footer template.
std::array<std::string, 3> SplitBandTemplate(std::string_view text);

// The value of a variable the source file gives ("FileName", "FilePath", in any letter case);
// none for any other name. `sourcePath` empty (an unsaved editor): both are empty.
std::optional<std::string> SourceVariable(std::string_view name, const std::string& sourcePath);
// The same as the engine's OnCalcVariables asks for it: any other name is given back bracketed,
// so text that only looks like a variable stays as the user typed it.
std::function<void(const std::u16string& name, std::u16string& value)> SourceVariables(std::string sourcePath);

// The look of header and footer lines, the same on every page of every format and in print.
inline constexpr const char* kBandFontName = "Arial";
inline constexpr int kBandFontSize = 8;  // points
inline constexpr Color kBandRuleColor = clGray;

// Where the header and footer go: in the margins just outside the text area, each a text box
// of one line and a rule between it and the text. Device pixels; `ppi` the device's resolution,
// `lineHeight` the height of a line of the band font.
struct BandBoxes {
    Rect header;
    int headerRuleY = 0;
    Rect footer;
    int footerRuleY = 0;
};
BandBoxes PlaceBandBoxes(const Rect& textArea, int pageHeight, int lineHeight, int ppi);

}  // namespace lumatype
