#pragma once
// A file written crash-safely: a stream onto a temporary file beside the target, renamed over
// the target by Commit(). A large document goes to disk as it is written instead of being
// held in memory (the kernel is asked to write it out every few megabytes, so Commit's flush
// to disk waits for the end only), and a failure or crash never leaves a half-written target.
#include "platform/WriteBehindFile.h"

#include <ostream>
#include <span>
#include <string>

namespace lumatype {

// The permissions a file written in place of `target` gets: those of the file it replaces, or
// for a new file 0666 less the umask, as a plain create would give.
unsigned NewFileMode(const std::string& target);

// Creates an empty file beside `target` named <target>.tmp-<pid>-XXXXXX (missing folders made
// first) and gives its name. Temporary files in the target's folder that a writer which is no
// longer running left (a process killed before it could rename or remove its file) are removed
// the first time a process writes there, so a killed conversion leaves nothing behind once the
// next one has run. Throws lumatype::Error naming the target when the file cannot be created.
std::string CreateTempFileBeside(const std::string& target);

// A temporary file created beside its target and still open.
struct OpenTemp {
    std::string name;
    int fd = -1;
};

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

    // Commit in three steps, for a caller that makes many files safe on disk at once (see
    // CommitQueue). Seal writes out what the stream holds and asks the kernel to start writing
    // the file to disk; SyncSealed waits until the sealed files are safe on disk, with one sync
    // per file system when there are several; Place renames a synced file over its target.
    // Seal and Place throw lumatype::Error naming the target on failure; a file the sync failed
    // for fails at its Place.
    void Seal();
    static void SyncSealed(std::span<AtomicFile* const> files);
    void Place();
    const std::string& Target() const { return target_; }

private:
    AtomicFile(const std::string& target, OpenTemp temp);
    void closeFile();
    void syncAlone();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    WriteBehindFileBuf buffer_;
    std::ostream stream_;
    bool committed_ = false;
    int syncError_ = 0;  // the errno of a failed sync, for Place to report
};

}  // namespace lumatype
