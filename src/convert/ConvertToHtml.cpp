#include "convert/ConvertToHtml.h"

#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "formatter/ConvertRun.h"
#include "formatter/FormatterFiles.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

namespace lumatype {
namespace {

// The formatter leaves a page it found errors in as it was; say so rather than pass it on as tidied.
void requireTidied(const std::optional<FormatterRunResult>& run, const FormatterSetup& setup, const std::string& page)
{
    if (run && run->exitCode >= 2)
        throw Error("The formatter " + FormatterProgram(setup.dataFolder) + " found errors in " + page
                    + " and left it untidied:\n" + run->messages);
}

} // namespace

std::optional<std::string> ConvertMemoToHtml(TDCMemo& memo, const FormatterSetup& setup)
{
    if (memo.Text().empty())
        return std::nullopt;
    const std::string page = ConvertedPageFile(setup.dataFolder);
    ExportHTML(memo, page);
    requireTidied(TidyConvertedPages({page}, setup, true), setup, page);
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
    if (!exporter_.Export(source, target, TextExportFormat::Html))
        return false;
    requireTidied(TidyConvertedPages({target}, setup_, false), setup_, target);
    return true;
}

} // namespace lumatype
