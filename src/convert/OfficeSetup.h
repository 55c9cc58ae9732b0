#pragma once
// What a word-processor document (.docx, .odt) takes from the settings: the page setup's paper,
// orientation and margins, the header and footer of the page decoration with the page number
// and count left to the word processor as fields, its line numbering, and the title and author
// of the document information the PDF setup keeps.
#include "convert/PageDecoration.h"
#include "convert/PageSetup.h"
#include "engine/gtDocTypes.h"
#include "export/dcOfficeExporter.h"

#include <string>

namespace lumatype {

// A header or footer template as parts of text and fields: every variable but the page number
// and count expanded now (the source's name and path from `sourcePath`, the title and author
// from `info`).
TDCBandParts OfficeBandParts(const std::string& bandTemplate, const std::string& sourcePath, const TgtDocInfo& info);

TDCOfficeSetup MakeOfficeSetup(
    const PageSetup& page, const PageDecoration& decoration, const std::string& sourcePath, const TgtDocInfo& info);

}  // namespace lumatype
