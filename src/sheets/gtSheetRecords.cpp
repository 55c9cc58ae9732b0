#include "sheets/gtSheetRecords.h"

#include <bit>
#include <stdexcept>

namespace lumatype::sheets {

void PutDouble(std::string& out, double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    PutU32(out, static_cast<std::uint32_t>(bits));
    PutU32(out, static_cast<std::uint32_t>(bits >> 32));
}

void WriteRecord(std::string& out, unsigned type, std::string_view data)
{
    if (data.size() > 0xFFFF)
        throw std::length_error("spreadsheet record longer than 65535 bytes");
    PutU16(out, type);
    PutU16(out, static_cast<unsigned>(data.size()));
    out.append(data);
}

bool ReadRecordHeader(std::string_view bytes, std::size_t at, unsigned& type, unsigned& length)
{
    if (at + 4 > bytes.size())
        return false;
    auto u16
        = [&](std::size_t i) { return unsigned(std::uint8_t(bytes[i])) | (unsigned(std::uint8_t(bytes[i + 1])) << 8); };
    type = u16(at);
    length = u16(at + 2);
    return at + 4 + length <= bytes.size();
}

}  // namespace lumatype::sheets
