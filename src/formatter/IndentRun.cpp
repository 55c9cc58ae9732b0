#include "formatter/IndentRun.h"

#include "formatter/ConfigurationText.h"
#include "formatter/FormatterFiles.h"
#include "formatter/TextRules.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/ScratchFolder.h"
#include "platform/TextFile.h"

namespace lumatype {
namespace {

bool isUtf8Text(const std::string& bytes) { return bytes.find('\0') == std::string::npos && IsValidUtf8(bytes); }

}  // namespace

std::optional<IndentResult> IndentText(
    const std::string& text, const std::string& configurationName, const FormatterSetup& setup)
{
    if (text.empty())
        return std::nullopt;
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    std::string config = WriteRunConfiguration(setup.dataFolder, configurationName, run.file("config.txt"));
    const std::string scratch = run.file("Indent.html");
    WriteFileAtomically(scratch, text);

    IndentResult result;
    result.run = RunFormatter(setup, run.path(), config, { scratch }, ErrorFileUse::WaitAndDelete, true, false);
    auto bytes = ReadFileBytes(scratch);
    if (!bytes)
        throw Error("The formatter " + FormatterProgram(setup.dataFolder) + " left no file " + scratch);
    result.text = std::move(*bytes);
    return result;
}

IndentFilesResult IndentFiles(
    const std::vector<std::string>& files, const std::string& configurationName, const FormatterSetup& setup)
{
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    std::string config = WriteRunConfiguration(setup.dataFolder, configurationName, run.file("config.txt"));
    IndentFilesResult result;
    std::vector<std::string> entries;
    for (const auto& f : files) {
        std::string entry = Trim(f);
        if (entry.empty())
            continue;
        if (auto bytes = ReadFileBytes(entry); bytes && !isUtf8Text(*bytes))
            result.skipped.push_back(entry);
        else
            entries.push_back(entry);
    }
    if (!entries.empty())
        result.run = RunFormatter(setup, run.path(), config, entries, ErrorFileUse::Keep, false, true);
    return result;
}

}  // namespace lumatype
