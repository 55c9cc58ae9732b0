// lumatype-cli schemes: lists the language schemes, one a line: the language, the scheme file of
// the data folder, and the extensions and file names that choose it.
#include "cli/CliArgs.h"
#include "highlight/SchemeChoice.h"

#include <iostream>

namespace lumatype::cli {

int RunSchemes(CliArgs& args)
{
    args.positionals(0, 0, "");
    for (const LanguageScheme& scheme : LanguageSchemes()) {
        std::cout << scheme.language << "\t" << scheme.file << "\t";
        for (size_t i = 0; i < scheme.extensions.size(); ++i)
            std::cout << (i ? " " : "") << scheme.extensions[i];
        std::cout << "\n";
    }
    return 0;
}

}  // namespace lumatype::cli
