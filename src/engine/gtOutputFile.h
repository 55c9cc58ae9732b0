#pragma once
// A file a writer produces. Bytes go to a temporary file beside the target, which replaces
// the target only when the file is closed, so a failure never leaves a half-written file or
// destroys the previous one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lumatype {

class AtomicFile;
class CommitQueue;

class TgtOutputFile {
public:
    // Creates the temporary file (and missing folders); throws lumatype::Error when it cannot be created.
    explicit TgtOutputFile(std::string fileName);
    // Discards the temporary file when the file was not closed.
    ~TgtOutputFile();
    TgtOutputFile(const TgtOutputFile&) = delete;
    TgtOutputFile& operator=(const TgtOutputFile&) = delete;

    const std::string& FileName() const { return fileName_; }
    void Write(std::string_view bytes);
    // Bytes written so far (the position for offsets such as a PDF cross-reference table).
    std::uint64_t Position() const { return position_; }
    // Flushes and puts the file in place; throws lumatype::Error on failure. Closing twice does nothing.
    void Close();
    // Flushes the file (throwing lumatype::Error on failure) and hands it to `queue`, which puts
    // it in place and tells its own callers whether that worked.
    void CloseBehind(CommitQueue& queue);
    bool IsOpen() const { return file_ != nullptr; }
    // Drops what was written, leaving the target as it was.
    void Discard();

private:
    std::string fileName_;
    std::unique_ptr<AtomicFile> file_;
    std::uint64_t position_ = 0;
};

}  // namespace lumatype
