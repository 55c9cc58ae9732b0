#include "convert/BatchExportSummary.h"

#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace lumatype {
namespace {

// The reasons a file is skipped, in the order the summary gives them.
const std::vector<std::pair<BatchFileStatus, const char*>>& skipReasons()
{
    static const std::vector<std::pair<BatchFileStatus, const char*>> reasons {
        { BatchFileStatus::Missing, "missing" },
        { BatchFileStatus::Empty, "empty" },
        { BatchFileStatus::SelfTarget, "target is a file of the list" },
        { BatchFileStatus::SameTarget, "target written by another file" },
    };
    return reasons;
}

std::string skippedPart(const BatchReport& report)
{
    std::vector<std::pair<size_t, const char*>> kinds;
    for (const auto& [status, reason] : skipReasons())
        if (size_t n = report.Count(status))
            kinds.emplace_back(n, reason);
    std::string part = std::to_string(report.Skipped()) + " skipped";
    if (kinds.size() == 1)
        return part + " (" + kinds[0].second + ")";
    for (size_t i = 0; i < kinds.size(); ++i)
        part += (i == 0 ? " (" : ", ") + std::to_string(kinds[i].first) + " " + kinds[i].second;
    return kinds.empty() ? part : part + ")";
}

std::string whereTheTargetsGo(const BatchReport& report, const std::string& outputFolder)
{
    if (!outputFolder.empty())
        return "in " + outputFolder;
    std::set<std::string> folders;
    for (const auto& file : report.files)
        if (!file.source.empty())
            folders.insert(std::filesystem::path(file.source).parent_path().string());
    return folders.size() == 1 ? "in " + *folders.begin() : "beside their sources";
}

// Why a file was not converted; empty for a converted one.
std::string outcomeOf(const BatchFileResult& file)
{
    for (const auto& [status, reason] : skipReasons())
        if (file.status == status)
            return std::string("Skipped (") + reason + ")";
    if (file.status == BatchFileStatus::Failed)
        return "Failed";
    if (file.status == BatchFileStatus::NotReached)
        return "Not converted (stopped)";
    return {};
}

}  // namespace

std::string BatchSummary(const BatchReport& report, const std::string& outputFolder)
{
    std::string text = std::to_string(report.Count(BatchFileStatus::Converted)) + " converted, "
        + skippedPart(report) + ", " + std::to_string(report.Count(BatchFileStatus::Failed)) + " failed";
    if (size_t notReached = report.Count(BatchFileStatus::NotReached))
        text += ", " + std::to_string(notReached) + " not converted (stopped)";
    text += " \u2014 " + whereTheTargetsGo(report, outputFolder);
    for (const auto& file : report.files) {
        const std::string outcome = outcomeOf(file);
        if (outcome.empty())
            continue;
        text += "\n" + outcome + ": " + (file.source.empty() ? "(empty entry)" : file.source);
        if (file.status == BatchFileStatus::SelfTarget || file.status == BatchFileStatus::SameTarget)
            text += "  \u2192  " + file.target;
        if (!file.error.empty())
            text += ": " + file.error;
    }
    if (!report.tidyError.empty())
        text += "\n\nThe pages are not tidied: " + report.tidyError;
    return text;
}

}  // namespace lumatype
