#pragma once
// The text items of recorded pages come and go by the hundred a page: each cost three
// allocations (the item, its line's list, its advances) and their frees. A pool keeps the items
// of pages that are done, with the room their lists had, and hands them out again as new ones;
// the pool lives as long as any item it handed out.
#include "engine/gtItems.h"

#include <memory>
#include <mutex>
#include <vector>

namespace lumatype {

class TgtTextItemPool : public std::enable_shared_from_this<TgtTextItemPool> {
public:
    static std::shared_ptr<TgtTextItemPool> Make();

    // A text item equal to a new one but for the room of its Lines and CharAdvances; it comes
    // back to the pool when its last owner lets go (from any thread).
    std::shared_ptr<TgtTextItem> Take();

    // The most items kept: what a few pages hold, so a document of long lines keeps a few MB.
    static constexpr std::size_t kMostKept = 2048;
    std::size_t Kept();

private:
    TgtTextItemPool() = default;
    void giveBack(TgtTextItem* item);

    std::mutex mutex_;
    std::vector<std::unique_ptr<TgtTextItem>> kept_;
};

}  // namespace lumatype
