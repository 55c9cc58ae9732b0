/*
 * Hands out object-table indexes for fonts, pens and brushes. obtain returns the index of an equal
 * live value; otherwise it takes the lowest free index and records the value there. A counter
 * stamps each use. At capacity, the least recently used entry that inUse rejects gets a
 * DELETEOBJECT record and is removed; if every entry is in use, the table grows past capacity.
 */
#include "platform/emf/EmfObjectTable.h"

#include "platform/emf/EmfRecordTypes.h"

#include <algorithm>

namespace lumatype::emf {

// Returns the lowest index that no live entry holds; with 1, 2 and 4 live it returns 3, so freed
// indexes are reused first.
std::uint32_t EmfObjectTable::freeIndex() const
{
    // Index 0 stands for the metafile itself; objects start at 1.
    for (std::uint32_t i = 1;; ++i) {
        bool taken = std::any_of(live_.begin(), live_.end(), [i](const Entry& e) { return e.index == i; });
        if (!taken)
            return i;
    }
}

EmfObjectTable::Slot EmfObjectTable::obtain(const Value& value, const std::function<bool(std::uint32_t)>& inUse)
{
    ++clock_;
    for (Entry& e : live_) {
        if (e.value == value) {
            e.lastUse = clock_;
            return { e.index, false };
        }
    }
    if (live_.size() >= capacity_) {
        auto victim = live_.end();
        for (auto it = live_.begin(); it != live_.end(); ++it)
            if (!inUse(it->index) && (victim == live_.end() || it->lastUse < victim->lastUse))
                victim = it;
        if (victim != live_.end()) {
            out_.record(EMR_DELETEOBJECT, { victim->index });
            live_.erase(victim);
        }
    }
    std::uint32_t index = freeIndex();
    live_.push_back({ index, value, clock_ });
    highest_ = std::max(highest_, index);
    return { index, true };
}

}  // namespace lumatype::emf
