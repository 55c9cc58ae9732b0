#pragma once
// A file written crash-safely: a stream onto a temporary file beside the target, renamed over
// the target by Commit(). A large document goes to disk as it is written instead of being
// held in memory, and a failure or crash never leaves a half-written target behind.
#include <fstream>
#include <string>

namespace lumatype {

class AtomicFile {
public:
    // Creates the temporary file (and missing folders); throws lumatype::Error naming the
    // target when it cannot be created.
    explicit AtomicFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::ostream& Stream() { return stream_; }
    // Flushes the file to disk and renames it over the target, which keeps its permissions;
    // throws lumatype::Error on failure (the target is then left as it was).
    void Commit();

private:
    std::string target_;
    std::string temp_;
    std::ofstream stream_;
    bool committed_ = false;
};

} // namespace lumatype
