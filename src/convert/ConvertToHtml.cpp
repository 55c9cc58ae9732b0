#include "convert/ConvertToHtml.h"

#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "formatter/ConvertRun.h"
#include "formatter/FormatterFiles.h"
#include "formatter/ScratchFile.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ScratchFolder.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lumatype {
namespace {

// The formatter leaves a page it found errors in as it was; say so rather than pass it on as tidied.
void requireTidied(const std::optional<FormatterRunResult>& run, const FormatterSetup& setup, const std::string& page)
{
    if (run && run->exitCode >= 2)
        throw Error("The formatter " + FormatterProgram(setup.dataFolder) + " found errors in " + page
            + " and left it untidied:\n" + run->messages);
}

}  // namespace

std::string FirstErrorLines(const std::string& messages, int count)
{
    std::string out;
    size_t pos = 0;
    while (pos < messages.size() && count > 0) {
        size_t end = messages.find('\n', pos);
        if (end == std::string::npos)
            end = messages.size();
        std::string line = messages.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("Error:") != std::string::npos) {
            out += (out.empty() ? "" : "\n") + line;
            --count;
        }
        pos = end + 1;
    }
    return out;
}

std::optional<std::string> ConvertMemoToHtml(TDCMemo& memo, const FormatterSetup& setup, std::string* errors)
{
    if (memo.Text().empty())
        return std::nullopt;
    // The page is written and tidied in this run's own folder, removed with it: the output editor
    // shows the result and nothing reads the page afterwards, so nothing of it stays in the data
    // folder, and runs side by side cannot take each other's page.
    ScratchFolder run(setup.dataFolder, RunFolderPrefix);
    // The page earlier versions left in the data folder after every run.
    std::error_code ignored;
    std::filesystem::remove(ConvertedPageFile(setup.dataFolder), ignored);
    const std::string page = run.file("tdy.html");
    TDCExportOptions options;
    options.LineNumbers = OptionsPageDecoration().LineNumbers;
    ExportHTML(memo, page, options);
    const auto tidied = TidyConvertedPages({ page }, setup, true);
    // Errors in the page: the formatter still wrote its result, which is shown with the errors.
    if (errors && tidied && tidied->exitCode >= 2)
        *errors = FirstErrorLines(tidied->messages);
    else
        requireTidied(tidied, setup, memo.FileName.empty() ? "the converted page" : memo.FileName);
    auto text = ReadFileBytes(page);
    if (!text)
        throw Error("Cannot read file " + page);
    return text;
}

HtmlPageConverter::HtmlPageConverter(const std::string& schemeFile, FormatterSetup setup)
    : exporter_(schemeFile)
    , setup_(std::move(setup))
{
}

bool HtmlPageConverter::Convert(const std::string& source, const std::string& target)
{
    // The page is written and tidied under a scratch name and takes the target's name only when
    // it is done: a failed run leaves no half-tidied target, and a formatter past the limit can
    // be stopped because only the scratch file is in its hands.
    ScratchFile page(CreateTempFileBeside(target));
    if (!exporter_.Export(source, page.path(), TextExportFormat::Html))
        return false;
    requireTidied(TidyConvertedPages({ page.path() }, setup_, true), setup_, target);
    ::chmod(page.path().c_str(), static_cast<mode_t>(NewFileMode(target)));  // not the scratch file's 0600
    std::error_code ec;
    std::filesystem::rename(page.path(), target, ec);
    if (ec)
        throw Error("Cannot write file " + target + ": " + ec.message());
    return true;
}

}  // namespace lumatype
