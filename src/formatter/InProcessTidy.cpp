#include "formatter/InProcessTidy.h"

#include "formatter/FormatterFiles.h"
#include "formatter/ScratchFile.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>
#include <unistd.h>

namespace lumatype {
namespace {

struct DocDeleter {
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};
using DocPtr = std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocDeleter>;

struct Buffer {
    TidyBuffer buffer {};
    Buffer() { tidyBufInit(&buffer); }
    ~Buffer() { tidyBufFree(&buffer); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    std::string text() const
    {
        return buffer.bp ? std::string(reinterpret_cast<const char*>(buffer.bp), buffer.size) : std::string();
    }
};

// One page: its exit code; its messages appended to `messages`. The library reads the page
// and writes the result itself, as the program does (no copies of a page of tens of MB); the
// result goes to a file beside the page that then replaces it.
int tidyPage(const std::string& configFile, const std::string& page, std::string& messages)
{
    DocPtr doc(tidyCreate());
    Buffer errors;
    tidySetErrorBuffer(doc.get(), &errors.buffer);
    // The program reads the configuration first, then applies "-i" (indent: auto); "-m" only
    // says the result goes back into the file.
    if (tidyLoadConfig(doc.get(), configFile.c_str()) < 0)
        throw Error("The formatter configuration " + configFile + " cannot be read");
    tidyOptParseValue(doc.get(), "indent", "auto");

    if (::access(page.c_str(), R_OK) != 0)
        throw Error("Cannot read file " + page);
    int status = tidyParseFile(doc.get(), page.c_str());
    if (status >= 0)
        status = tidyCleanAndRepair(doc.get());
    if (status >= 0)
        status = tidyRunDiagnostics(doc.get());
    const bool hasErrors = tidyErrorCount(doc.get()) > 0;
    if (status >= 0 && (!hasErrors || tidyOptGetBool(doc.get(), TidyForceOutput))) {
        ScratchFile result(CreateTempFileBeside(page));
        if (tidySaveFile(doc.get(), result.path().c_str()) < 0)
            throw Error("Cannot write file " + page);
        std::error_code ec;
        std::filesystem::rename(result.path(), page, ec);
        if (ec)
            throw Error("Cannot write file " + page + ": " + ec.message());
    }
    messages += errors.text();
    if (status < 0 || hasErrors)
        return 2;
    return tidyWarningCount(doc.get()) > 0 ? 1 : 0;
}

}  // namespace

bool IsSystemTidy(const std::string& dataFolder)
{
    std::error_code ec, ec2;
    const auto link = std::filesystem::canonical(FormatterProgram(dataFolder), ec);
    const auto system = std::filesystem::canonical(LUMATYPE_SYSTEM_TIDY, ec2);
    return !ec && !ec2 && link == system;
}

FormatterRunResult TidyPagesInProcess(const std::string& configFile, const std::vector<std::string>& pages)
{
    FormatterRunResult result;
    result.exitCode = 0;
    for (const auto& page : pages)
        result.exitCode = std::max(result.exitCode, tidyPage(configFile, page, result.messages));
    return result;
}

}  // namespace lumatype
