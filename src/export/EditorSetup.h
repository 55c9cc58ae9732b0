#pragma once
// The highlighter as the application sets up its editors' highlighters: the scheme file
// loaded, the default attribute "Tahoma" 8 pt in the window text colour, global text styles on.
#include "highlight/dcSyntaxParser.h"

#include <string>

namespace lumatype {

// Throws lumatype::Error when the scheme cannot be read.
void SetupSyntaxParser(TSyntaxParser& parser, const std::string& schemeFile);

// The data folder's scheme for a source file, chosen by its extension in any letter case:
// ".css" css.sch, ".js" js.sch, ".php" and every extension that begins so (".php3", ".php5")
// php.sch, anything else html.sch.
std::string SchemeFileForSource(const std::string& path);

}  // namespace lumatype
