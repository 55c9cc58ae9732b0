/*
 * Push closes each file on the queue and records the name of the first file whose close or commit
 * fails; TakeFailure hands that name out once, under the mutex.
 */
#include "engine/gtFileCommitter.h"

#include "engine/gtOutputFile.h"

#include <exception>
#include <utility>

namespace lumatype {

void TgtFileCommitter::Push(TgtOutputFile& file)
{
    try {
        // A close that throws is reported at once, and no report is queued for that file.
        file.CloseBehind(queue_);
    } catch (const std::exception&) {
        failed(file.FileName());
        return;
    }
    queue_.After([this, name = file.FileName()](std::vector<std::string> errors) {
        if (!errors.empty())
            failed(name);
    });
}

void TgtFileCommitter::failed(const std::string& name)
{
    const std::lock_guard lock(mutex_);
    // Later failures are dropped until the held name is taken.
    if (!failure_)
        failure_ = name;
}

std::optional<std::string> TgtFileCommitter::TakeFailure()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

}  // namespace lumatype
