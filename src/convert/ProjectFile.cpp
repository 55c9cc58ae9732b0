#include "convert/ProjectFile.h"

#include "formatter/TextRules.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <filesystem>

namespace lumatype {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFilesSection = "Files";
constexpr const char* kRecentSection = "Recent Projects";

// `file` relative to `folder` when it lies below it; otherwise as it is.
std::string relativeBelow(const std::string& file, const fs::path& folder)
{
    fs::path relative = fs::path(file).lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return file;
    return relative.string();
}

void writeIni(const std::string& path, const char* section, const std::vector<std::string>& values)
{
    AtomicFile out(path);
    out.Stream() << "[" << section << "]\r\n";
    for (size_t i = 0; i < values.size(); ++i)
        out.Stream() << "File" << i + 1 << "=" << values[i] << "\r\n";
    out.Commit();
}

std::vector<std::string> readIni(const IniFile& ini, const char* section)
{
    std::vector<std::string> values;
    for (const auto& key : ini.ReadSection(section))
        if (std::string value = Trim(ini.ReadString(section, key, "")); !value.empty())
            values.push_back(value);
    return values;
}

}  // namespace

void SaveProjectFile(const std::string& project, const std::vector<std::string>& files)
{
    const fs::path folder = fs::absolute(project).parent_path();
    std::vector<std::string> stored;
    for (const auto& file : files)
        stored.push_back(relativeBelow(fs::absolute(file).lexically_normal().string(), folder));
    writeIni(project, kFilesSection, stored);
}

std::vector<std::string> LoadProjectFile(const std::string& project)
{
    std::error_code ec;
    if (!fs::is_regular_file(project, ec))
        throw Error("The project " + project + " cannot be read");
    const fs::path folder = fs::absolute(project).parent_path();
    std::vector<std::string> files;
    for (const auto& value : readIni(IniFile(project), kFilesSection)) {
        fs::path path(value);
        files.push_back(path.is_absolute() ? value : (folder / path).lexically_normal().string());
    }
    return files;
}

RecentProjects::RecentProjects(std::string settingsFile)
    : settingsFile_(std::move(settingsFile))
    , entries_(readIni(IniFile(settingsFile_), kRecentSection))
{
    if (entries_.size() > kMaxEntries)
        entries_.resize(kMaxEntries);
}

void RecentProjects::Add(const std::string& project)
{
    std::erase_if(entries_, [&](const std::string& e) { return SameText(e, project); });
    entries_.insert(entries_.begin(), project);
    if (entries_.size() > kMaxEntries)
        entries_.resize(kMaxEntries);
    save();
}

void RecentProjects::Remove(const std::string& project)
{
    std::erase_if(entries_, [&](const std::string& e) { return SameText(e, project); });
    save();
}

void RecentProjects::Clear()
{
    entries_.clear();
    save();
}

void RecentProjects::save() const { writeIni(settingsFile_, kRecentSection, entries_); }

}  // namespace lumatype
