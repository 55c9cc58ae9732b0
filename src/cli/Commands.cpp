#include "cli/Commands.h"

namespace lumatype::cli {

int RunSettings(CliArgs& args);
int RunConvert(CliArgs& args);
int RunFormats(CliArgs& args);

std::span<const Command> commands()
{
    static const Command table[] = {
        {"convert", "--to FORMAT [--out FILE] [--scheme FILE] SOURCE...", "convert highlighted sources into documents; a single source with --out writes that file, otherwise each target goes beside its source", RunConvert},
        {"formats", "", "list the formats convert can write", RunFormats},
        {"settings", "get|set INI SECTION KEY [VALUE]", "read or write a key of a settings file of the data folder", RunSettings},
    };
    return table;
}

} // namespace lumatype::cli
