#pragma once
// A batch's outcome in words for its user: how many files were converted, skipped (and why),
// failed or left by Stop, where the targets went, and each file that was not converted.
#include "convert/BatchExport.h"

#include <string>

namespace lumatype {

// First line "11 converted, 1 skipped (missing), 0 failed — in FOLDER" (FOLDER: the output
// folder, else the sources' folder, else "beside their sources"), then a line for every file
// not converted naming it and why, then why the pages are untidied, when they are.
std::string BatchSummary(const BatchReport& report, const std::string& outputFolder);

}  // namespace lumatype
