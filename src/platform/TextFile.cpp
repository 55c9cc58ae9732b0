#include "platform/TextFile.h"

#include "platform/AtomicFile.h"

#include <fstream>
#include <sstream>

namespace lumatype {

std::optional<std::string> ReadFileBytes(const std::string& path)
{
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
