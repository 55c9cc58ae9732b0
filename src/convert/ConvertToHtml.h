#pragma once
// Convert To HTML, shared by the window and lumatype-cli: the highlighted text written as an
// HTML page by the editor's HTML writer, then tidied in place by the formatter (ConvertRun.h).
#include "convert/ExportText.h"
#include "formatter/FormatterRun.h"

#include <optional>
#include <string>

namespace lumatype {

class TDCMemo;

// The window's single-file road: the input editor's text as a page, tidied, in a scratch folder
// of this run alone, removed when the run ends; gives the page's text. An empty editor: nothing.
// Throws lumatype::Error when the page cannot be written or the formatter fails. With `errors`, a
// page the formatter found errors in (exit status 2) is still given, as the formatter wrote it,
// and its first error lines are put there; without it, that throws too.
std::optional<std::string> ConvertMemoToHtml(TDCMemo& memo, const FormatterSetup& setup, std::string* errors = nullptr);

// The first `count` lines of the formatter's messages that report errors, joined by "\n".
std::string FirstErrorLines(const std::string& messages, int count = 3);

// One source file to one page (the command line): highlighted with the scheme, written and
// tidied under a scratch name beside `target`, then renamed to `target`. False for an empty
// source, which writes nothing. Throws lumatype::Error when the formatter fails or reports
// errors in the page; `target` is then left as it was.
class HtmlPageConverter {
public:
    HtmlPageConverter(const std::string& schemeFile, FormatterSetup setup);
    bool Convert(const std::string& source, const std::string& target);
    // The writer of the pages (its Decoration numbers their lines).
    TextExporter& Exporter() { return exporter_; }

private:
    TextExporter exporter_;
    FormatterSetup setup_;
};

}  // namespace lumatype
