#pragma once
// Indent: a named formatter configuration applied to one text (through a scratch Indent.html in
// a folder of the data folder that is the run's alone) or to a list of files rewritten in place
// in one formatter run. Both leave the configuration's text in <name>.txt of the configuration
// folder; the run reads its own copy.
#include "formatter/FormatterRun.h"

#include <optional>
#include <string>
#include <vector>

namespace lumatype {

struct IndentResult {
    std::string text;  // the reformatted text (the input itself when the formatter refused it)
    FormatterRunResult run;
};

// Single file: `text` is UTF-8 (the editor's text, whatever its file's encoding). Empty text:
// nothing to do. The scratch file and the error file are removed
// whether the run succeeds or throws.
std::optional<IndentResult> IndentText(
    const std::string& text, const std::string& configurationName, const FormatterSetup& setup);

struct IndentFilesResult {
    std::optional<FormatterRunResult> run;  // nothing when no file was left to pass
    std::vector<std::string> skipped;       // files left out because they are not text (NUL bytes)
};

// Batch: every entry, trimmed and not empty, is rewritten in place in one run (a missing file is
// the formatter's to report). A file in another encoding is read in it (see DecodeText), given
// to the formatter as UTF-8 and written back in its own encoding, "&#N;" standing for what that
// cannot hold. A file holding NUL bytes is left out and listed: it is not text. The error file
// stays with the formatter's messages.
IndentFilesResult IndentFiles(
    const std::vector<std::string>& files, const std::string& configurationName, const FormatterSetup& setup);

}  // namespace lumatype
