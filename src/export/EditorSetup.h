#pragma once
// The highlighter as the application sets up its editors' highlighters: the scheme file
// loaded, the default attribute "Tahoma" 8 pt in the window text colour, global text styles on.
#include "highlight/dcSyntaxParser.h"

#include <string>
#include <string_view>

namespace lumatype {

// Throws lumatype::Error when the scheme cannot be read.
void SetupSyntaxParser(TSyntaxParser& parser, const std::string& schemeFile);

// The data folder's scheme for a source file (highlight/SchemeChoice.h): by its extension in any
// letter case, then by the first bytes of the file when it can be read; html.sch otherwise, and
// also when the data folder lacks the chosen scheme.
std::string SchemeFileForSource(const std::string& path);

// The same for text that has no file (standard input, the clipboard): by its content alone.
std::string SchemeFileForText(std::string_view text);

}  // namespace lumatype
