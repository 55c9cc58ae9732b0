#include "formatter/ConvertRun.h"

#include "formatter/FormatterFiles.h"
#include "platform/ScratchFolder.h"

#include <filesystem>

namespace lumatype {

std::optional<FormatterRunResult> TidyConvertedPages(
    const std::vector<std::string>& pages, const FormatterSetup& setup, bool scratchPages)
{
    std::vector<std::string> existing;
    for (const auto& page : pages) {
        std::error_code ec;
        if (std::filesystem::exists(page, ec))
            existing.push_back(page);
    }
    if (existing.empty())
        return std::nullopt;
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    return RunFormatter(setup, run.path(), ConvertConfigFile(setup.dataFolder), existing, ErrorFileUse::WaitAndDelete,
        scratchPages, false);
}

}  // namespace lumatype
