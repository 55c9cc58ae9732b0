#pragma once
// The compound document (structured storage) a BIFF5 workbook lives in, written by our own code:
// the "Book" stream, the two property-set streams, the sector allocation table and its index,
// and one directory sector.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace lumatype {

// Where everything goes, in 512-byte sectors.
struct TgtCompoundLayout {
    std::uint32_t BookSize = 0;      // the "Book" stream's size: the workbook padded to whole sectors
    std::uint32_t DataSectors = 0;   // the three streams
    std::uint32_t IndexSectors = 0;  // FAT-index sectors beyond the header's 109 entries
    std::uint32_t FatSectors = 0;
    std::uint32_t DirectorySector = 0;  // the last sector of the file
};

TgtCompoundLayout CompoundLayout(std::uint64_t workbookSize);

// Writes the compound document holding the workbook; `codePage` goes into the property sets.
// Throws std::length_error for a workbook past what the format's 32-bit sizes hold.
void WriteCompoundDocument(std::string_view workbook, int codePage, const std::function<void(std::string_view)>& write);
// The same for a workbook given in consecutive parts (the globals, then each sheet).
void WriteCompoundDocument(
    const std::vector<std::string_view>& workbook, int codePage, const std::function<void(std::string_view)>& write);

}  // namespace lumatype
