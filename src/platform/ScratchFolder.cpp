#include "platform/ScratchFolder.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lumatype {

ScratchFolder::ScratchFolder(const std::string& parent, const std::string& prefix)
{
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string name = parent + prefix + "XXXXXX";
    if (!::mkdtemp(name.data()))
        throw Error("Cannot create a scratch folder in " + parent + ": " + std::strerror(errno));
    path_ = name + "/";
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace lumatype
