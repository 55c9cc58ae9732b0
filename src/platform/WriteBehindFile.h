#pragma once
// The stream buffer of a file being written to be kept: what it holds goes to the file in
// pieces, and every few megabytes the kernel is asked to start writing them to disk at once
// (sync_file_range), so the flush to disk that makes the file safe waits for the last few
// megabytes only instead of the whole file. The descriptor stays the owner's.
#include <cstddef>
#include <memory>
#include <streambuf>
#include <sys/types.h>

namespace lumatype {

class WriteBehindFileBuf : public std::streambuf {
public:
    explicit WriteBehindFileBuf(int fd);
    WriteBehindFileBuf(const WriteBehindFileBuf&) = delete;
    WriteBehindFileBuf& operator=(const WriteBehindFileBuf&) = delete;

    // The errno of the first write that failed; 0 while every write succeeded.
    int Error() const { return error_; }

    // How far apart the requests to write to disk are.
    static constexpr off_t kWriteBehindBytes = off_t(4) << 20;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool drain();
    bool writeAll(const char* data, std::size_t size);
    void writeBehind();

    int fd_;
    std::unique_ptr<char[]> buffer_;  // not zero-filled: every byte is written before it is read
    off_t written_ = 0;  // bytes handed to the file so far
    off_t started_ = 0;  // of those, the ones the kernel was asked to write to disk
    int error_ = 0;
};

}  // namespace lumatype
