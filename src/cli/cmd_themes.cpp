// lumatype-cli themes: the colour themes of the data folder, which convert --theme takes.
#include "cli/CliArgs.h"
#include "highlight/dcTheme.h"
#include "platform/AppPaths.h"

#include <iostream>

namespace lumatype::cli {

int RunThemes(CliArgs& args)
{
    args.positionals(0, 0, "arguments");
    for (const TTheme& theme : ListThemes(DataFolder()))
        std::cout << theme.Name << "\n";
    return 0;
}

}  // namespace lumatype::cli
