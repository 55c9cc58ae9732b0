#pragma once
// The formatter's part of Convert To HTML: pages the HTML writer wrote are tidied in place with
// the fixed configuration tdy_config.txt of the data folder (a complete UTF-8 page, no line
// wrapping, no formatter's mark).
#include "formatter/FormatterRun.h"

#include <optional>
#include <string>
#include <vector>

namespace lumatype {

// One formatter run over every page that exists (pages that do not are left out; none: nothing
// is run). `scratchPages` says the pages are the program's own scratch files (a run folder's page), so a
// formatter past the limit may be stopped. The error file is awaited and deleted.
std::optional<FormatterRunResult> TidyConvertedPages(
    const std::vector<std::string>& pages, const FormatterSetup& setup, bool scratchPages);

}  // namespace lumatype
