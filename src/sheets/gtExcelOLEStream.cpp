#include "sheets/gtExcelOLEStream.h"

#include "sheets/gtSheetRecords.h"

#include <stdexcept>
#include <string>

namespace lumatype {

using namespace sheets;

namespace {

constexpr std::uint32_t kSector = 512;
constexpr std::uint32_t kPerSector = kSector / 4;  // 32-bit entries in a sector
constexpr std::uint32_t kHeaderIndexEntries = 109;
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD, kIndexSect = 0xFFFFFFFC;
constexpr std::uint32_t kPropertySectors = 8;  // each property-set stream: 4096 bytes

std::uint32_t ceilDiv(std::uint64_t a, std::uint64_t b) { return static_cast<std::uint32_t>((a + b - 1) / b); }

// A property set with one section holding the code page (the stream is padded to 4096 bytes).
std::string propertySet(const std::uint8_t (&formatId)[16], int codePage)
{
    std::string s;
    PutU16(s, 0xFFFE);      // byte order
    PutU16(s, 0);           // version
    PutU32(s, 0x00020005);  // system: Windows, version 5
    s.append(16, '\0');     // class id
    PutU32(s, 1);           // one section
    s.append(reinterpret_cast<const char*>(formatId), 16);
    PutU32(s, 48);  // section offset
    // Section: size, property count, (id, offset) pairs, then the properties.
    PutU32(s, 24);
    PutU32(s, 1);
    PutU32(s, 1);   // PID_CODEPAGE
    PutU32(s, 16);  // its offset within the section
    PutU32(s, 2);   // VT_I2
    PutU16(s, static_cast<unsigned>(codePage));
    PutU16(s, 0);
    s.resize(kPropertySectors * kSector, '\0');
    return s;
}

const std::uint8_t kSummaryInformation[16]
    = { 0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10, 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9 };
const std::uint8_t kDocumentSummaryInformation[16]
    = { 0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10, 0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE };

struct DirEntry {
    std::u16string name;
    std::uint8_t type = 0;
    std::uint32_t left = kFree, right = kFree, child = kFree;
    bool excelClass = false;
    std::uint32_t start = kEndOfChain, size = 0;
};

void putDirEntry(std::string& out, const DirEntry& e)
{
    const size_t begin = out.size();
    for (char16_t c : e.name)
        PutU16(out, c);
    out.resize(begin + 64, '\0');
    PutU16(out, static_cast<unsigned>((e.name.size() + 1) * 2));
    PutU8(out, e.type);
    PutU8(out, 1);  // black
    PutU32(out, e.left);
    PutU32(out, e.right);
    PutU32(out, e.child);
    static const std::uint8_t excel[16]
        = { 0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 };
    if (e.excelClass)
        out.append(reinterpret_cast<const char*>(excel), 16);
    else
        out.append(16, '\0');
    PutU32(out, 0);        // state bits
    out.append(16, '\0');  // creation and modification times
    PutU32(out, e.start);
    PutU32(out, e.size);
    PutU32(out, 0);
}

}  // namespace

TgtCompoundLayout CompoundLayout(std::uint64_t workbookSize)
{
    std::uint64_t padded = (workbookSize / kSector) * kSector;
    // Streams under 4096 bytes would belong in the mini stream: the book is never that small.
    padded = padded < 3584 ? 4096 : padded + kSector;
    if (padded > 0xFFFFFFFFull - kSector * 64)
        throw std::length_error("The workbook is too large for an Excel file");
    TgtCompoundLayout l;
    l.BookSize = static_cast<std::uint32_t>(padded);
    l.DataSectors = l.BookSize / kSector + 2 * kPropertySectors;
    // The table must cover every sector: data, index, the table itself and the directory.
    std::uint32_t fat = 1, index = 0;
    for (;;) {
        const std::uint32_t needFat = ceilDiv(std::uint64_t(l.DataSectors) + index + fat + 1, kPerSector);
        const std::uint32_t needIndex
            = needFat > kHeaderIndexEntries ? ceilDiv(needFat - kHeaderIndexEntries, kPerSector - 1) : 0;
        if (needFat == fat && needIndex == index)
            break;
        fat = std::max(fat, needFat);
        index = std::max(index, needIndex);
    }
    l.FatSectors = fat;
    l.IndexSectors = index;
    l.DirectorySector = l.DataSectors + index + fat;
    return l;
}

void WriteCompoundDocument(std::string_view workbook, int codePage, const std::function<void(std::string_view)>& write)
{
    WriteCompoundDocument(std::vector<std::string_view> { workbook }, codePage, write);
}

void WriteCompoundDocument(
    const std::vector<std::string_view>& workbook, int codePage, const std::function<void(std::string_view)>& write)
{
    std::uint64_t size = 0;
    for (auto part : workbook)
        size += part.size();
    const TgtCompoundLayout l = CompoundLayout(size);
    const std::uint32_t bookSectors = l.BookSize / kSector;
    const std::uint32_t firstIndex = l.DataSectors, firstFat = l.DataSectors + l.IndexSectors;

    std::string header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    PutU16(header, 0x003B);
    PutU16(header, 0x0003);
    PutU16(header, 0xFFFE);
    PutU16(header, 9);
    PutU16(header, 6);
    header.append(6, '\0');
    PutU32(header, 0);  // directory sectors (always 0 for 512-byte sectors)
    PutU32(header, l.FatSectors);
    PutU32(header, l.DirectorySector);
    PutU32(header, 0);            // transaction number
    PutU32(header, 4096);         // mini-stream cutoff
    PutU32(header, kEndOfChain);  // no mini FAT
    PutU32(header, 0);
    PutU32(header, l.IndexSectors ? firstIndex : kEndOfChain);
    PutU32(header, l.IndexSectors);
    for (std::uint32_t i = 0; i < kHeaderIndexEntries; ++i)
        PutU32(header, i < l.FatSectors ? firstFat + i : kFree);
    write(header);

    for (auto part : workbook)
        write(part);
    write(std::string(l.BookSize - size, '\0'));
    write(propertySet(kSummaryInformation, codePage));
    write(propertySet(kDocumentSummaryInformation, codePage));

    // The index sectors: 127 FAT sector numbers each, then the next index sector (end of chain last).
    std::uint32_t fatNumber = kHeaderIndexEntries;
    for (std::uint32_t s = 0; s < l.IndexSectors; ++s) {
        std::string sector;
        for (std::uint32_t i = 0; i + 1 < kPerSector; ++i)
            PutU32(sector, fatNumber < l.FatSectors ? firstFat + fatNumber++ : kFree);
        PutU32(sector, s + 1 < l.IndexSectors ? firstIndex + s + 1 : kEndOfChain);
        write(sector);
    }

    std::string fat;
    fat.reserve(std::size_t(l.FatSectors) * kSector);
    const std::uint32_t streamEnds[]
        = { bookSectors - 1, bookSectors + kPropertySectors - 1, bookSectors + 2 * kPropertySectors - 1 };
    for (std::uint32_t j = 0; j < l.DataSectors; ++j) {
        const bool end = j == streamEnds[0] || j == streamEnds[1] || j == streamEnds[2];
        PutU32(fat, end ? kEndOfChain : j + 1);
    }
    for (std::uint32_t i = 0; i < l.IndexSectors; ++i)
        PutU32(fat, kIndexSect);
    for (std::uint32_t i = 0; i < l.FatSectors; ++i)
        PutU32(fat, kFatSect);
    PutU32(fat, kEndOfChain);  // the directory
    while (fat.size() < std::size_t(l.FatSectors) * kSector)
        PutU32(fat, kFree);
    write(fat);

    std::string dir;
    putDirEntry(dir, { u"Root Entry", 5, kFree, kFree, 2, true, kEndOfChain, 0 });
    putDirEntry(dir, { u"Book", 2, kFree, kFree, kFree, false, 0, l.BookSize });
    putDirEntry(dir, { u"\x05SummaryInformation", 2, 1, 3, kFree, false, bookSectors, kPropertySectors * kSector });
    putDirEntry(dir,
        { u"\x05"
          u"DocumentSummaryInformation",
            2, kFree, kFree, kFree, false, bookSectors + kPropertySectors, kPropertySectors * kSector });
    write(dir);
}

}  // namespace lumatype
