#pragma once
// The value of one formatter option as the configuration dialog edits it: a check box, a whole
// number, or free text, chosen by the option's "Editor Type".
#include <string>
#include <vector>

namespace lumatype {

enum class OptionEditor { Boolean, Numeric, Text };

// "boolean" and "numeric" (any case, blanks trimmed) name their editors; any other text is Text.
OptionEditor EditorFromType(const std::string& editorType);

// The value as the editor holds it and as it is written back: booleans "1"/"0", numbers in
// decimal, text trimmed; an empty value stays empty (not set). Throws lumatype::Error naming
// `option` when the text cannot be converted.
std::string ConvertOptionValue(OptionEditor editor, const std::string& text, const std::string& option);

// The choices the formatter lists for an option ("Allowed Values=no, yes, auto"), each as the value
// to write (the text before a " (" note). None where the list is open-ended ("0, 1, 2, ...",
// "tagX, tagY, ...") or empty.
std::vector<std::string> ChoicesFromAllowedValues(const std::string& allowedValues);

}  // namespace lumatype
