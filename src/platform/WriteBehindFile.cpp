#include "platform/WriteBehindFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lumatype {

namespace {
constexpr std::size_t kBufferBytes = 256 * 1024;
}

WriteBehindFileBuf::WriteBehindFileBuf(int fd)
    : fd_(fd)
    , buffer_(std::make_unique_for_overwrite<char[]>(kBufferBytes))
{
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
}

bool WriteBehindFileBuf::writeAll(const char* data, std::size_t size)
{
    while (size > 0 && error_ == 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        if (n == 0) {
            error_ = EIO;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        written_ += n;
    }
    writeBehind();
    return error_ == 0;
}

void WriteBehindFileBuf::writeBehind()
{
    if (written_ - started_ < kWriteBehindBytes)
        return;
    // Only a request to start: a failure here shows up at the flush to disk, which waits for it.
    ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
    started_ = written_;
}

bool WriteBehindFileBuf::drain()
{
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.get(), buffer_.get() + kBufferBytes);
    return held == 0 || writeAll(buffer_.get(), held);
}

WriteBehindFileBuf::int_type WriteBehindFileBuf::overflow(int_type c)
{
    if (!drain())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize WriteBehindFileBuf::xsputn(const char* s, std::streamsize n)
{
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t room = static_cast<std::size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    // A piece larger than the room: what is held goes first, then the piece, directly when it
    // would fill the buffer anyway.
    if (!drain())
        return 0;
    if (size >= kBufferBytes)
        return writeAll(s, size) ? n : 0;
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
}

int WriteBehindFileBuf::sync() { return drain() ? 0 : -1; }

}  // namespace lumatype
