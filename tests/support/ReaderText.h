#pragma once
// The text independent readers give back from our documents, in UTF-8, for tests that check
// text in any script survives a conversion.
#include "support/TestPaths.h"

#include <string>
#include <vector>

namespace lumatype::test {

// unrtf's plain text of an RTF file. Its own text output is 8-bit, so it runs with that output
// extended to write every "\uN" as "&#N;" and "&" as "&amp;", which are decoded here (a
// surrogate pair into its one character).
std::string unrtfText(const std::string& rtfPath);

// LibreOffice Writer's text of each file, saved as UTF-8 text, in one start of the program (it
// is slow to start) with a profile of its own in `scratch`, so tests side by side do not meet.
// The files' names must differ in more than their extensions.
std::vector<std::string> writerText(const std::vector<std::string>& files, const TempDir& scratch);

}  // namespace lumatype::test
