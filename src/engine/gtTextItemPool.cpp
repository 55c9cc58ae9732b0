#include "engine/gtTextItemPool.h"

#include <utility>

namespace lumatype {
namespace {

// Makes `item` a new item again, keeping the room of its two lists.
void resetKeepingRoom(TgtTextItem& item)
{
    std::vector<std::u16string> lines = std::move(item.Lines);
    std::vector<double> advances = std::move(item.CharAdvances);
    item = TgtTextItem();
    lines.clear();
    advances.clear();
    item.Lines = std::move(lines);
    item.CharAdvances = std::move(advances);
}

}  // namespace

std::shared_ptr<TgtTextItemPool> TgtTextItemPool::Make()
{
    return std::shared_ptr<TgtTextItemPool>(new TgtTextItemPool());
}

std::shared_ptr<TgtTextItem> TgtTextItemPool::Take()
{
    std::unique_ptr<TgtTextItem> item;
    {
        const std::lock_guard lock(mutex_);
        if (!kept_.empty()) {
            item = std::move(kept_.back());
            kept_.pop_back();
        }
    }
    if (!item)
        item = std::make_unique<TgtTextItem>();
    return std::shared_ptr<TgtTextItem>(
        item.release(), [pool = shared_from_this()](TgtTextItem* given) { pool->giveBack(given); });
}

void TgtTextItemPool::giveBack(TgtTextItem* item)
{
    std::unique_ptr<TgtTextItem> owned(item);
    resetKeepingRoom(*owned);
    const std::lock_guard lock(mutex_);
    if (kept_.size() < kMostKept)
        kept_.push_back(std::move(owned));
}

std::size_t TgtTextItemPool::Kept()
{
    const std::lock_guard lock(mutex_);
    return kept_.size();
}

}  // namespace lumatype
