#pragma once
// The named text styles as settings files keep them (EditorOptions.ini and the colour themes):
// a section "Style <name>" with "Font Color", "Bold", "Italic", "Underline", "StrikeOut", "Use
// Memo Color" and "Color"; colours as "$" and eight hex digits ($00BBGGRR, or $FF0000nn for a
// system colour).
#include "highlight/dcGlobalOptions.h"

#include <string>
#include <vector>

namespace lumatype {

class IniFile;

std::string TextStyleSection(const std::string& name);
std::string ColorText(TColor color);
// `def` when the key is missing or its value is not a colour.
TColor ReadColor(const IniFile& ini, const std::string& section, const std::string& key, TColor def);

// Lays what the file holds for the style over its values (a value that cannot be read stays).
void ReadTextStyle(const IniFile& ini, TTextStyle& style);
void WriteTextStyle(IniFile& ini, const TTextStyle& style);

// The colours a settings file or a theme keeps: [Background] Color, [Line Numbers] Color and every
// style's section, laid over (read) or taken from (written) the values.
void ReadColours(const IniFile& ini, TColor& background, TColor& lineNumbers, std::vector<TTextStyle>& styles);
void WriteColours(IniFile& ini, TColor background, TColor lineNumbers, const std::vector<TTextStyle>& styles);

}  // namespace lumatype
