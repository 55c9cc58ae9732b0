#pragma once
// Colours and fonts as display attributes use them (platform Color and Font), font style sets,
// and the names scheme files use for them ("clWindow", "fsBold", "DEFAULT_CHARSET").
#include "platform/Color.h"
#include "platform/Font.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumatype {

using TColor = Color;

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // a set of TFontStyle bits

TFontStyles GetFontStyles(const Font& font);
void SetFontStyles(Font& font, TFontStyles styles);

// Names of scheme files, compared without regard to letter case.
std::optional<TColor> IdentToColor(std::string_view name);
std::optional<std::string> ColorToIdent(TColor color);
std::optional<TFontStyle> IdentToFontStyle(std::string_view name);
const char* FontStyleIdent(TFontStyle style);
std::optional<uint8_t> IdentToCharset(std::string_view name);
std::optional<std::string> CharsetToIdent(uint8_t charset);

// A font with the given name, size in points (at the screen resolution) and colour.
Font MakeFont(const std::string& name, int points, TColor color);

}  // namespace lumatype
