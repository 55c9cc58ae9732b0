#pragma once
// Project files of the batch list: a small ini file whose [Files] section holds one path per key
// (File1, File2, ...), relative to the project file where the file sits below its folder, and
// the recent-projects list (at most 16 entries, newest first) kept between runs.
#include <string>
#include <vector>

namespace lumatype {

// Writes the project atomically; throws lumatype::Error when it cannot be written.
void SaveProjectFile(const std::string& project, const std::vector<std::string>& files);
// The project's paths, made absolute again; throws lumatype::Error when it cannot be read.
std::vector<std::string> LoadProjectFile(const std::string& project);

class RecentProjects {
public:
    static constexpr size_t kMaxEntries = 16;

    // The list kept in `settingsFile` (read now; every change is written back at once).
    explicit RecentProjects(std::string settingsFile);

    const std::vector<std::string>& Entries() const { return entries_; }
    // Puts the project first (once, whatever its case), dropping the oldest past the limit.
    void Add(const std::string& project);
    void Remove(const std::string& project);
    void Clear();

private:
    void save() const;

    std::string settingsFile_;
    std::vector<std::string> entries_;
};

}  // namespace lumatype
