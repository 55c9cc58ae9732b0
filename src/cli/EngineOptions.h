#pragma once
// The options of lumatype-cli convert that set what a format's setup dialog would, per format.
#include "cli/CliArgs.h"
#include "convert/ExportFormats.h"
#include "convert/PageDecoration.h"

#include <functional>
#include <optional>
#include <vector>

namespace lumatype {
class TgtCustomDocumentEngine;
}

namespace lumatype::cli {

// Takes the options of `format` from `args` and gives what applies them to its engine (nothing
// to do for a format without options). An option of another format is left in `args`, where it
// is reported as unknown.
std::function<void(TgtCustomDocumentEngine&)> TakeEngineOptions(CliArgs& args, const ExportFormat& format);

// --title, --author, --subject and --keywords: the document information, taken when a format that
// carries it (PDF, Word, OpenDocument text, Excel workbook) is asked for; what applies them to an
// engine (the Word and OpenDocument writers take the PDF engine's). Nothing to do when none is given.
std::function<void(TgtCustomDocumentEngine&)> TakeDocInfoOptions(
    CliArgs& args, const std::vector<const ExportFormat*>& formats);

// --header TEXT, --footer TEXT and --line-numbers, for every format. When any is given they are
// the whole decoration (what is not given is off); none given: Options.ini's applies.
std::optional<PageDecoration> TakeDecorationOptions(CliArgs& args);

}  // namespace lumatype::cli
