#include "formatter/FormatterRun.h"

#include "formatter/FormatterFiles.h"
#include "platform/AppPaths.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace lumatype {
namespace {

namespace fs = std::filesystem;

std::string absolutePath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    return ec ? path : p.string();
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

void removeFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

// Waits until the error file exists, at most `limit`, pumping the window's messages.
bool waitForFile(const std::string& path, std::chrono::milliseconds limit, const RunCallbacks& callbacks)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (fileExists(path))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (callbacks.processMessages)
            callbacks.processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

long secondsOf(std::chrono::milliseconds ms) { return static_cast<long>((ms.count() + 999) / 1000); }

}  // namespace

FormatterSetup FormatterSetup::Default()
{
    FormatterSetup setup;
    setup.dataFolder = DataFolder();
    return setup;
}

CommandLine FormatterCommand(const std::string& dataFolder, const std::string& configFile, const std::string& errorFile,
    const std::vector<std::string>& files)
{
    CommandLine command { absolutePath(FormatterProgram(dataFolder)),
        { "-config", absolutePath(configFile), "-f", absolutePath(errorFile) } };
    for (const auto& file : files) {
        command.arguments.push_back("-im");
        command.arguments.push_back(absolutePath(file));
    }
    return command;
}

RunLimits LimitsForInput(const RunLimits& limits, std::uintmax_t inputBytes)
{
    RunLimits scaled = limits;
    if (inputBytes > kLimitInputBytes) {
        const std::uintmax_t passes = std::uintmax_t(std::max(1, limits.maxPasses));
        scaled.maxPasses = int(std::min<std::uintmax_t>(
            (passes * inputBytes + kLimitInputBytes - 1) / kLimitInputBytes, std::uintmax_t(INT32_MAX)));
    }
    return scaled;
}

FormatterRunResult RunFormatter(const FormatterSetup& setup, const std::string& runFolder,
    const std::string& configFile, const std::vector<std::string>& files, ErrorFileUse errorFile, bool scratchOnly,
    bool withProgress)
{
    const std::string errorPath = runFolder + "err.txt";
    CommandLine command = FormatterCommand(setup.dataFolder, configFile, errorPath, files);
    const std::string& program = command.program;
    // The run's folder is new, but a caller may reuse it for a second run.
    removeFile(errorPath);

    // A large input is given proportionally more time.
    std::uintmax_t inputBytes = 0;
    for (const auto& f : files) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(f, ec);
        inputBytes += ec ? 0 : size;
    }
    RunLimits limits = LimitsForInput(setup.limits, inputBytes);
    limits.stopAtLimit = scratchOnly;
    RunResult run = withProgress ? RunHiddenCommandWithProgress(command, setup.callbacks, limits)
                                 : RunHiddenCommand(command, setup.callbacks, limits);
    if (!run.started)
        throw Error("The formatter " + program + " could not be started: " + run.error);
    if (!run.finished)
        throw Error("The formatter " + program + " did not finish within " + std::to_string(secondsOf(run.elapsed))
            + " seconds" + (scratchOnly ? " and was stopped" : "; it may still be rewriting the files"));

    FormatterRunResult result;
    result.exitCode = run.exitCode;
    if (errorFile == ErrorFileUse::WaitAndDelete
        && !waitForFile(errorPath, run.elapsed + setup.errorFileMargin, setup.callbacks))
        throw Error("The formatter " + program + " ended (exit status " + std::to_string(run.exitCode)
            + ") without writing its error file " + errorPath);
    result.messages = ReadFileBytes(errorPath).value_or("");
    removeFile(errorPath);
    if (errorFile == ErrorFileUse::Keep)
        WriteFileAtomically(FormatterErrorFile(setup.dataFolder), result.messages);
    return result;
}

}  // namespace lumatype
