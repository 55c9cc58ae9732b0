#pragma once
// Names of conversion targets written beside their sources.
#include <string>

namespace lumatype {

// The source's folder + its file name with the first occurrence of the source's extension
// (compared without regard to case) replaced by `extension` (with its dot). A source without
// an extension gets `extension` appended. "c:/w/page.PHP" + ".pdf" gives "c:/w/page.pdf".
std::string BatchTargetName(const std::string& source, const std::string& extension);

// `target`, with `extension` appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& target, const std::string& extension);

}  // namespace lumatype
