#pragma once
// One run of the external formatter: program, "-config" file, "-f" error file, then "-im" and a
// file for each file to rewrite in place, started as an argument vector (no shell, no quoting).
// The run ends when the formatter has ended and its error file exists, within a limit: when the
// formatter cannot be started, does not finish, or never writes its error file, the run throws
// lumatype::Error naming the formatter.
#include "formatter/CaptureDOS.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace lumatype {

// What every run needs: the data folder and the window's hooks.
struct FormatterSetup {
    std::string dataFolder;  // with a trailing '/'
    // processMessages: called on every pass and while waiting; progress: batch runs only.
    RunCallbacks callbacks;
    RunLimits limits;
    // The wait for the error file may last the formatter's own run time plus this margin.
    std::chrono::milliseconds errorFileMargin { 3000 };

    // The program's data folder (DataFolder()) with the default limits.
    static FormatterSetup Default();
};

struct FormatterRunResult {
    int exitCode = -1;     // 0 clean, 1 warnings, 2 errors (the formatter then leaves files as they were)
    std::string messages;  // the error file's content
};

enum class ErrorFileUse {
    WaitAndDelete,  // single-file runs and the batch conversion: the error file ends the run
    Keep,           // batch Indent: the messages stay in the data folder's err.txt for the user
};

// The run limits hold for inputs up to this size; a larger input gets proportionally more passes.
inline constexpr std::uintmax_t kLimitInputBytes = 200 * 1024;
RunLimits LimitsForInput(const RunLimits& limits, std::uintmax_t inputBytes);

// The argument vector of a run; every path made absolute so that no file name reads as an option.
CommandLine FormatterCommand(const std::string& dataFolder, const std::string& configFile, const std::string& errorFile,
    const std::vector<std::string>& files);

// Runs the formatter over `files`, its messages going to the run's own error file in `runFolder`
// (a ScratchFolder of this run alone: no other run can end this one's wait or read its
// messages). `scratchOnly` says every file is the program's own scratch file: a formatter still
// running at the limit is then stopped; over the user's files it is left to finish, so no file
// is cut off half-written. `withProgress` steps the progress callback. With ErrorFileUse::Keep
// the messages are also left in the data folder's err.txt, replaced atomically.
FormatterRunResult RunFormatter(const FormatterSetup& setup, const std::string& runFolder,
    const std::string& configFile, const std::vector<std::string>& files, ErrorFileUse errorFile, bool scratchOnly,
    bool withProgress);

}  // namespace lumatype
