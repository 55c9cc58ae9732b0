// lumatype-cli convert / formats: the conversions of highlighted source into documents, through
// the one table of formats the window uses too.
#include "cli/CliArgs.h"
#include "cli/EngineOptions.h"
#include "convert/ExportFormats.h"
#include "convert/SourceConverter.h"
#include "convert/TargetName.h"
#include "platform/Error.h"

#include <filesystem>
#include <iostream>

namespace lumatype::cli {

int RunFormats(CliArgs& args)
{
    args.positionals(0, 0, "");
    for (const auto& f : ExportFormats())
        std::cout << f.name << " " << f.extension << "\n";
    return 0;
}

int RunConvert(CliArgs& args)
{
    auto to = args.option("--to");
    if (!to)
        throw UsageError("convert needs --to FORMAT (see lumatype-cli formats)");
    const ExportFormat* format = FindExportFormat(*to);
    if (!format)
        throw UsageError("unknown format " + *to + " (see lumatype-cli formats)");
    std::string out = args.option("--out").value_or("");
    // Each source is highlighted with the scheme of its extension unless --scheme names one.
    SourceConverter converter(args.option("--scheme").value_or(""), FormatterSetup::Default());
    if (auto configure = TakeEngineOptions(args, *format))
        converter.Documents().Configure
            = [configure](const ExportFormat&, TgtCustomDocumentEngine& e) { configure(e); };
    auto sources = args.positionals(1, SIZE_MAX, "source files");
    if (!out.empty() && sources.size() > 1)
        throw UsageError("--out takes a single source; several are written beside their sources");

    const std::string extension(format->extension);
    int status = 0;
    for (const auto& source : sources) {
        std::string target = out.empty() ? BatchTargetName(source, extension) : WithDefaultExtension(out, extension);
        std::error_code ec;
        // A target that is its own source would overwrite the user's text before it is read.
        if (std::filesystem::equivalent(source, target, ec)) {
            std::cerr << "lumatype-cli: " << source << ": the target would overwrite the source; give --out\n";
            status = 1;
            continue;
        }
        try {
            for (const auto& written : converter.Convert(source, *format, target))
                std::cout << written << "\n";
        } catch (const Error& e) {
            std::cerr << "lumatype-cli: " << source << ": " << e.what() << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace lumatype::cli
