/*
 * Streams a writer's bytes into an AtomicFile and hands that file over once. Write appends and
 * counts the position, and the file then ends in one of three ways: Close commits it in place,
 * CloseBehind seals it and queues it, or Discard drops it. Each ending clears file_, after which
 * Write throws and every ending call does nothing.
 */
#include "engine/gtOutputFile.h"

#include "platform/AtomicFile.h"
#include "platform/CommitQueue.h"
#include "platform/Error.h"

namespace lumatype {

TgtOutputFile::TgtOutputFile(std::string fileName)
    : fileName_(std::move(fileName))
    , file_(std::make_unique<AtomicFile>(fileName_))
{
}

TgtOutputFile::~TgtOutputFile() = default;

void TgtOutputFile::Write(std::string_view bytes)
{
    if (!file_)
        throw Error("File " + fileName_ + " is already closed");
    std::ostream& out = file_->Stream();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Write throws before the count below, so on a failed write Position stays at the last
    // successful total.
    if (!out)
        throw Error("Cannot write " + fileName_);
    position_ += bytes.size();
}

void TgtOutputFile::Close()
{
    if (!file_)
        return;
    // Moving the file out before Commit marks this object closed even when Commit throws, so a
    // second Close returns at once rather than committing again.
    std::unique_ptr<AtomicFile> f = std::move(file_);
    f->Commit();
}

void TgtOutputFile::CloseBehind(CommitQueue& queue)
{
    if (!file_)
        return;
    // As in Close, file_ is emptied before Seal, so a throwing Seal also leaves the object closed.
    std::unique_ptr<AtomicFile> f = std::move(file_);
    f->Seal();
    queue.Push(std::move(f));
}

void TgtOutputFile::Discard() { file_.reset(); }

}  // namespace lumatype
