#pragma once
// The help of the window program, lumatype: what `lumatype --help` prints and what its manual page
// says. Free of Qt, so that the help is printed without a display.
#include "help/HelpPage.h"

namespace lumatype::app {

help::HelpPage WindowHelp();

}  // namespace lumatype::app
