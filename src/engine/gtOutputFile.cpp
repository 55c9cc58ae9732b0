#include "engine/gtOutputFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace lumatype {

TgtOutputFile::TgtOutputFile(std::string fileName) : fileName_(std::move(fileName))
{
    tempName_ = fileName_ + ".tmp-XXXXXX";
    int fd = ::mkstemp(tempName_.data());
    if (fd < 0)
        throw Error("Cannot create " + fileName_ + ": " + std::strerror(errno));
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(tempName_.c_str());
        throw Error("Cannot create " + fileName_);
    }
}

TgtOutputFile::~TgtOutputFile() { Discard(); }

void TgtOutputFile::Write(std::string_view bytes)
{
    if (!file_)
        throw Error("File " + fileName_ + " is already closed");
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        throw Error("Cannot write " + fileName_ + ": " + std::strerror(errno));
    position_ += bytes.size();
}

void TgtOutputFile::Close()
{
    if (!file_)
        return;
    std::FILE* f = file_;
    file_ = nullptr;
    // New files get the usual permissions (0666 less the umask), as a plain create would.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(::fileno(f), 0666 & ~mask);
    bool ok = std::fflush(f) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || ::rename(tempName_.c_str(), fileName_.c_str()) != 0) {
        int err = errno;
        ::unlink(tempName_.c_str());
        throw Error("Cannot write " + fileName_ + ": " + std::strerror(err));
    }
}

void TgtOutputFile::Discard()
{
    if (!file_)
        return;
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(tempName_.c_str());
}

} // namespace lumatype
