#pragma once
// The value of one formatter option as the configuration dialog edits it: a check box, a whole
// number, or free text, chosen by the option's "Editor Type".
#include <string>

namespace lumatype {

enum class OptionEditor { Boolean, Numeric, Text };

// "boolean" and "numeric" (any case, blanks trimmed) name their editors; any other text is Text.
OptionEditor EditorFromType(const std::string& editorType);

// The value as the editor holds it and as it is written back: booleans "1"/"0", numbers in
// decimal, text trimmed; an empty value stays empty (not set). Throws lumatype::Error naming
// `option` when the text cannot be converted.
std::string ConvertOptionValue(OptionEditor editor, const std::string& text, const std::string& option);

}  // namespace lumatype
