#pragma once
// Metafiles built by hand for tests: a sound header, the records a test writes, the
// end-of-file record, with the header's counts filled in.
#include "platform/emf/EmfWriter.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lumatype::emf::test {

std::vector<std::uint8_t> makeEmf(const std::function<void(EmfWriter&)>& body, bool withEof = true);

// Overwrites the 32-bit value at a byte offset.
void poke(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

// Offset of the first record after the 108-byte header written by makeEmf.
constexpr std::size_t kFirstRecord = 108;

}  // namespace lumatype::emf::test
