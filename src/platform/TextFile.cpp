#include "platform/TextFile.h"

#include "platform/AtomicFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumatype {

std::optional<std::string> ReadFileBytes(const std::string& path)
{
    // A folder opens as a stream that reads as empty: it is no file to read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(buf).str();
}

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    AtomicFile file(path);
    file.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.Commit();
}

}  // namespace lumatype
