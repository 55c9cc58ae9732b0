// lumatype-cli draw-demo: writes the demonstration document of the direct drawing operations
// in one of the engine formats.
#include "cli/CliArgs.h"
#include "convert/DrawDemo.h"
#include "convert/ExportFormats.h"
#include "convert/TargetName.h"
#include "platform/Error.h"

#include <iostream>

namespace lumatype::cli {

int RunDrawDemo(CliArgs& args)
{
    const auto to = args.option("--to");
    if (!to)
        throw UsageError("draw-demo needs --to FORMAT (pdf, png, svg, bmp, jpg, ...)");
    const ExportFormat* format = FindExportFormat(*to);
    // Only ExportRoad::Engine formats are accepted, so a format that exists but is written by
    // another road is rejected with the same message as an unknown name.
    if (!format || format->road != ExportRoad::Engine)
        throw UsageError("draw-demo cannot write " + *to + " (it needs a document engine format)");
    // Exactly one positional argument is allowed, the output path.
    const auto files = args.positionals(1, 1, "arguments: --to FORMAT OUT");
    try {
        for (const auto& written :
            WriteDrawDemo(*format, WithDefaultExtension(files[0], std::string(format->extension))))
            std::cout << written << "\n";
    } catch (const Error& e) {
        // The error is reported against the output path given, and the exit status is 1.
        std::cerr << "lumatype-cli: " << files[0] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace lumatype::cli
