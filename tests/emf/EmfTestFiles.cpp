/*
 * Builds whole metafiles for tests. makeEmf writes a header record, lets the test's callback
 * append its records and can add an end record. It then patches the header's size and count fields
 * with poke.
 */
#include "emf/EmfTestFiles.h"

#include "platform/emf/EmfRecords.h"

namespace lumatype::emf::test {

std::vector<std::uint8_t> makeEmf(const std::function<void(EmfWriter&)>& body, bool withEof)
{
    EmfWriter w;
    w.begin(EMR_HEADER);
    w.rect({ 0, 0, 99, 99 });
    w.rect({ 0, 0, 2646, 2646 });
    w.u32(kEmfSignature);
    w.u32(0x10000);
    w.u32(0);
    w.u32(0);
    w.u16(1);
    w.u16(0);
    w.zeros(12);
    w.size({ 960, 960 });
    w.size({ 254, 254 });
    w.zeros(12);
    w.size({ 254000, 254000 });
    w.end();
    body(w);
    if (withEof)
        w.record(EMR_EOF, { 0, 16, 20 });
    // The count is read before take() hands the bytes over.
    std::uint32_t records = w.recordCount();
    auto bytes = w.take();
    // Patched last, because the total byte size and the record count are known only once the body
    // and the end record are written.
    poke(bytes, 48, static_cast<std::uint32_t>(bytes.size()));
    poke(bytes, 52, records);
    return bytes;
}

void poke(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    // Little-endian, lowest byte first, so 0x01020304 becomes 04 03 02 01; at() throws if the four
    // bytes run past the end.
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace lumatype::emf::test
