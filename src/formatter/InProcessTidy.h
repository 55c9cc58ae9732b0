#pragma once
// The formatter run inside this process: when the data folder's "tidy" is the tidy program
// installed with the system, the pages are tidied by the library that program is built on,
// with the same configuration file and command-line options, so no process is started and the
// page is read and written once. Any other formatter in the data folder is run as a program.
#include "formatter/FormatterRun.h"

#include <string>
#include <vector>

namespace lumatype {

// True when <data>tidy is (a link to) the system tidy program this build knows.
bool IsSystemTidy(const std::string& dataFolder);

// Tidies each page in place as "tidy -config CONFIG -im PAGE..." would: indentation "auto",
// the result written back unless the page has errors (and the configuration does not force
// output). The messages of every page are joined; the exit code is the program's: 2 when a
// page had errors, 1 when one had warnings, else 0. Throws lumatype::Error when the
// configuration cannot be read or a page cannot be read or written.
FormatterRunResult TidyPagesInProcess(const std::string& configFile, const std::vector<std::string>& pages);

}  // namespace lumatype
