#pragma once
// Indent: a named formatter configuration applied to one text (through the scratch file
// Indent.html of the data folder) or to a list of files rewritten in place in one formatter run.
// Both write the configuration's text to <name>.txt in the configuration folder first.
#include "formatter/FormatterRun.h"

#include <optional>
#include <string>
#include <vector>

namespace lumatype {

struct IndentResult {
    std::string text;       // the reformatted text (the input itself when the formatter refused it)
    FormatterRunResult run;
};

// Single file. Empty text: nothing to do. The scratch file and the error file are removed
// whether the run succeeds or throws.
std::optional<IndentResult> IndentText(const std::string& text, const std::string& configurationName,
                                       const FormatterSetup& setup);

// Batch: every entry, trimmed and not empty, is rewritten in place (entries are not tested for
// existence). No entry: nothing to do. The error file stays with the formatter's messages.
std::optional<FormatterRunResult> IndentFiles(const std::vector<std::string>& files,
                                              const std::string& configurationName, const FormatterSetup& setup);

} // namespace lumatype
