#pragma once
// The Adler-32 checksum that ends every zlib stream, sixteen bytes a step where the processor
// can. The compressor's own is one byte a step: on the pages of a PDF it cost a fifteenth of
// the compression.
#include <cstddef>
#include <cstdint>

namespace lumatype {

// `adler` carried on over `size` bytes at `data`; start with 1 for a new stream.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size);

}  // namespace lumatype
