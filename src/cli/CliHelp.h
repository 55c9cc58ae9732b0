#pragma once
// The help of lumatype-cli: what --help prints and what its manual page says.
#include "help/HelpPage.h"

namespace lumatype::cli {

help::HelpPage CliHelp();

}  // namespace lumatype::cli
