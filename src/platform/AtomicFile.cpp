#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace lumatype {
namespace {

[[noreturn]] void fail(const std::string& path, int err)
{
    throw Error("Cannot write file " + path + ": " + std::strerror(err));
}

}  // namespace

unsigned NewFileMode(const std::string& target)
{
    struct stat st { };
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

AtomicFile::AtomicFile(const std::string& target)
    : target_(target)
{
    namespace fs = std::filesystem;
    fs::path path(target);
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            fail(target, ec.value());
    }
    temp_ = target + ".tmp-XXXXXX";
    int fd = mkstemp(temp_.data());
    if (fd < 0)
        fail(target, errno);
    ::fchmod(fd, static_cast<mode_t>(NewFileMode(target)));
    ::close(fd);
    stream_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        ::unlink(temp_.c_str());
        fail(target, errno ? errno : EIO);
    }
}

AtomicFile::~AtomicFile()
{
    if (!committed_) {
        stream_.close();
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::Commit()
{
    stream_.flush();
    bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail())
        fail(target_, errno ? errno : EIO);
    int fd = ::open(temp_.c_str(), O_RDONLY);
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        fail(target_, err);
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        fail(target_, errno);
    committed_ = true;
}

}  // namespace lumatype
