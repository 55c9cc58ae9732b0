#pragma once
// The formatter's configuration text made from a configuration file: an empty first line, then
// "option:value" for every option section whose "Value" is not empty, in file order, each line
// ended by CR LF. No option with a value gives an empty text.
#include <string>

namespace lumatype {

class IniFile;

std::string FormatterConfigurationText(const IniFile& configuration);

// Writes the text of configuration `name` (<name>.ini, missing = empty) to <name>.txt in the
// configuration folder, replacing it, and returns that path. Throws lumatype::Error for a
// refused name or a file that cannot be written.
std::string WriteFormatterConfiguration(const std::string& dataFolder, const std::string& name);

// The same text written to `runFile` for one run, which alone reads it; <name>.txt in the
// configuration folder is still left for the user, replaced atomically and never read back.
// Returns `runFile`.
std::string WriteRunConfiguration(const std::string& dataFolder, const std::string& name, const std::string& runFile);

}  // namespace lumatype
