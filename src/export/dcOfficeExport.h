#pragma once
// The editor's highlighted text written as a word-processor document (.docx or .odt), to a
// temporary file renamed over the target.
#include "export/dcMemo.h"
#include "export/dcOfficeExporter.h"

#include <string>

namespace lumatype {

enum class TDCOfficeFormat { Docx, Odt };

// Writes `fileName`; gives the number of control characters left out (XML cannot hold them).
// Throws lumatype::Error when the file cannot be written.
long long ExportOfficeDocument(
    TDCMemo& memo, const std::string& fileName, TDCOfficeFormat format, const TDCOfficeSetup& setup);

}  // namespace lumatype
