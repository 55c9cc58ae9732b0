// lumatype-cli indent: rewrites source files in place with a formatter configuration, in one
// formatter run over all of them (the batch Indent of the Multiple Files tab).
#include "cli/CliArgs.h"
#include "formatter/FormatterFiles.h"
#include "formatter/IndentRun.h"
#include "platform/AppPaths.h"

#include <filesystem>
#include <iostream>

namespace lumatype::cli {

int RunIndent(CliArgs& args)
{
    std::string name = args.option("--config").value_or(GetDefaultConfigName());
    auto sources = args.positionals(1, SIZE_MAX, "source files");
    if (!IsConfigurationName(name))
        throw UsageError("configuration names are file names in " + ConfigFolder(DataFolder()) + ": " + name);
    int status = 0;
    std::vector<std::string> files;
    for (const auto& source : sources) {
        std::error_code ec;
        // The formatter passes over a missing file without a word; say it here.
        if (std::filesystem::is_regular_file(source, ec)) {
            files.push_back(source);
        } else {
            std::cerr << "lumatype-cli: " << source << ": no such file\n";
            status = 1;
        }
    }
    FormatterSetup setup = FormatterSetup::Default();
    auto result = IndentFiles(files, name, setup);
    for (const auto& skipped : result.skipped) {
        std::cerr << "lumatype-cli: " << skipped << ": not text (NUL bytes); left as it is\n";
        status = 1;
    }
    const auto& run = result.run;
    if (run && run->exitCode >= 2) {
        // The formatter leaves a file it cannot read as HTML untouched; its reasons stay in the error file.
        std::cerr << "lumatype-cli: the formatter reported errors; files it could not read were left as they were "
                     "(messages kept in "
                  << FormatterErrorFile(setup.dataFolder) << "):\n"
                  << run->messages;
        status = 1;
    }
    return status;
}

}  // namespace lumatype::cli
