#pragma once
// The record form shared by the spreadsheet formats: a 16-bit type and a 16-bit length, both
// little-endian, then the data; and the little-endian pieces records are made of.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumatype::sheets {

inline void PutU8(std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); }
inline void PutU16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void PutU32(std::string& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
void PutDouble(std::string& out, double v);

// Appends one record. The data must fit a 16-bit length.
void WriteRecord(std::string& out, unsigned type, std::string_view data);

// Reads a record header at `at`; false when fewer than 4 bytes or the data are left.
bool ReadRecordHeader(std::string_view bytes, std::size_t at, unsigned& type, unsigned& length);

}  // namespace lumatype::sheets
