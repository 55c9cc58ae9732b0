#include "platform/AtomicFile.h"

#include "platform/Error.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

namespace {

// True when `name` is <target>.tmp-<pid>-XXXXXX of a process that no longer runs.
bool isOrphanedTemp(const std::string& name)
{
    const size_t at = name.rfind(".tmp-");
    if (at == 0 || at == std::string::npos)
        return false;
    const std::string rest = name.substr(at + 5);
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != 6)
        return false;
    long pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || pid > 100000000)
            return false;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files writers that no longer run left in the target's folder. A folder
// is swept once per process: writing a thousand page files must not read the folder a thousand
// times, and a writer that dies later leaves files for the next process to sweep.
void removeOrphanedTemps(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    const std::string key = fs::weakly_canonical(folder, ec).string();
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard lock(mutex);
        if (!swept.insert(ec ? folder.string() : key).second)
            return;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code removeError;
        if (isOrphanedTemp(it->path().filename().string()))
            fs::remove(it->path(), removeError);
    }
}

}  // namespace

namespace {

// The temporary file beside `target`, created, and open for writing.
OpenTemp openTempBeside(const std::string& target)
{
    namespace fs = std::filesystem;
    fs::path path(target);
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec)
            fail(target, ec.value());
    }
    removeOrphanedTemps(path);
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        fail(target, errno);
    ::fchmod(fd, static_cast<mode_t>(NewFileMode(target)));
    return { std::move(temp), fd };
}

}  // namespace

std::string CreateTempFileBeside(const std::string& target)
{
    OpenTemp temp = openTempBeside(target);
    ::close(temp.fd);
    return std::move(temp.name);
}

AtomicFile::AtomicFile(const std::string& target)
    : AtomicFile(target, openTempBeside(target))
{
}

AtomicFile::AtomicFile(const std::string& target, OpenTemp temp)
    : target_(target)
    , temp_(std::move(temp.name))
    , fd_(temp.fd)
    , buffer_(fd_)
    , stream_(&buffer_)
{
}

AtomicFile::~AtomicFile()
{
    if (!committed_) {
        closeFile();
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::closeFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void AtomicFile::Commit()
{
    Seal();
    AtomicFile* self = this;
    SyncSealed(std::span(&self, 1));
    Place();
}

void AtomicFile::Seal()
{
    stream_.flush();
    if (!stream_ || buffer_.Error() != 0)
        fail(target_, buffer_.Error() ? buffer_.Error() : EIO);
    // Only a request to start: the sync waits for it, and reports what fails.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void AtomicFile::syncAlone()
{
    if (::fsync(fd_) != 0)
        syncError_ = errno;
}

void AtomicFile::SyncSealed(std::span<AtomicFile* const> files)
{
    if (files.size() == 1) {
        files[0]->syncAlone();
        return;
    }
    // One sync of each file system the files are on; the files of one that cannot be synced
    // whole are synced one by one, so a failure is told of the file it hit.
    std::vector<std::pair<dev_t, AtomicFile*>> byDevice;
    for (AtomicFile* file : files) {
        struct stat st { };
        if (::fstat(file->fd_, &st) != 0)
            file->syncAlone();
        else
            byDevice.emplace_back(st.st_dev, file);
    }
    std::stable_sort(byDevice.begin(), byDevice.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t first = 0, last; first < byDevice.size(); first = last) {
        last = first + 1;
        while (last < byDevice.size() && byDevice[last].first == byDevice[first].first)
            ++last;
        if (last - first > 1 && ::syncfs(byDevice[first].second->fd_) == 0)
            continue;
        for (size_t i = first; i < last; ++i)
            byDevice[i].second->syncAlone();
    }
}

void AtomicFile::Place()
{
    if (syncError_ != 0)
        fail(target_, syncError_);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        fail(target_, errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        fail(target_, errno);
    committed_ = true;
}

}  // namespace lumatype
