#pragma once
// The object table of a metafile being recorded: the fonts, pens and brushes alive in it,
// each under an index. A value that is already alive is reused; when the table is full the
// least recently used object that is neither selected nor held by a saved state is deleted.
#include "platform/DrawingTools.h"
#include "platform/Font.h"
#include "platform/emf/EmfWriter.h"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace lumatype::emf {

class EmfObjectTable {
public:
    using Value = std::variant<Font, Pen, Brush>;

    explicit EmfObjectTable(EmfWriter& out, std::size_t capacity = 24)
        : out_(out)
        , capacity_(capacity)
    {
    }

    struct Slot {
        std::uint32_t index = 0;
        bool created = false;  // the caller writes the record that creates the object
    };
    // The index of a live object equal to `value`, or a fresh index for it. To make room, an
    // object for which `inUse(index)` is false may be deleted (its record written here).
    Slot obtain(const Value& value, const std::function<bool(std::uint32_t)>& inUse);

    // One more than the highest index used so far (the header's handle count).
    std::uint32_t handleCount() const { return highest_ + 1; }

private:
    struct Entry {
        std::uint32_t index;
        Value value;
        std::uint64_t lastUse;
    };
    std::uint32_t freeIndex() const;

    EmfWriter& out_;
    std::size_t capacity_;
    std::vector<Entry> live_;
    std::uint64_t clock_ = 0;
    std::uint32_t highest_ = 0;
};

}  // namespace lumatype::emf
