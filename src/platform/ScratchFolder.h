#pragma once
// A folder that belongs to one run alone: made with a fresh unique name, removed with all it
// holds however the run ends. Runs in one process or in several never share a scratch file.
#include <string>

namespace lumatype {

class ScratchFolder {
public:
    // Makes <parent><prefix>XXXXXX (and missing parents). Throws lumatype::Error when it cannot.
    ScratchFolder(const std::string& parent, const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, with a trailing '/'.
    const std::string& path() const { return path_; }
    // A file of the folder.
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

}  // namespace lumatype
