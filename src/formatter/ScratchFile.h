#pragma once
// A scratch file that is removed however the run that uses it ends.
#include <filesystem>
#include <string>

namespace lumatype {

class ScratchFile {
public:
    explicit ScratchFile(std::string path)
        : path_(std::move(path))
    {
    }
    ~ScratchFile()
    {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace lumatype
