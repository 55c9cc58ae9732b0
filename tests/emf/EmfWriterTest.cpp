// The record writer: fields little-endian in place, records padded and sized, and a buffer
// that starts afresh once its bytes are taken, however large it had grown.
#include "platform/emf/EmfWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lumatype::emf {
namespace {

std::uint32_t u32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(EmfWriter, FieldsAreLittleEndianAndRecordsPaddedAndSized)
{
    EmfWriter w;
    w.begin(0x54);
    w.u8(0xAB);
    w.u16(0x1234);
    w.i32(-2);
    w.rect({ 1, -1, 0x01020304, 7 });
    w.i32s(std::vector<std::int32_t> { 5, -6 });
    w.wide(u"Aé\u03a9");
    w.end();
    const std::vector<std::uint8_t> expected = {
        0x54, 0, 0, 0, 48, 0, 0, 0,                                  // type, size
        0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,                    // u8, u16, i32
        1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 7, 0, 0, 0,  // rect
        5, 0, 0, 0, 0xFA, 0xFF, 0xFF, 0xFF,                          // i32s
        'A', 0, 0xE9, 0, 0xA9, 0x03,                                 // wide
        0, 0, 0,                                                     // padding to 4
    };
    EXPECT_EQ(std::vector<std::uint8_t>(w.data().begin(), w.data().end()), expected);
    EXPECT_EQ(w.recordCount(), 1u);
    EXPECT_EQ(w.take(), expected);
}

TEST(EmfWriter, TakingTheBytesStartsAnEmptyBuffer)
{
    EmfWriter w;
    w.reserve(64);
    EXPECT_EQ(w.data().size(), 0u);  // room reserved is not written
    // A record larger than the pieces the buffer grows by, its values all ones.
    w.begin(1);
    for (int i = 0; i < 20000; ++i)
        w.u32(0xFFFFFFFFu);
    w.end();
    const std::vector<std::uint8_t> first = w.take();
    ASSERT_EQ(first.size(), 8 + 4 * 20000u);
    EXPECT_EQ(u32At(first, 4), first.size());
    EXPECT_EQ(u32At(first, first.size() - 4), 0xFFFFFFFFu);

    // The next record starts at offset 0, and what it leaves to zeros reads as zeros.
    w.begin(2);
    w.u8(9);
    w.zeros(6);
    w.end();
    const std::vector<std::uint8_t> second = w.take();
    EXPECT_EQ(second, (std::vector<std::uint8_t> { 2, 0, 0, 0, 16, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(w.take(), std::vector<std::uint8_t>());
}

}  // namespace
}  // namespace lumatype::emf
