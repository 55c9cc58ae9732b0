// The stream checksum taken sixteen bytes a step gives zlib's own, at every length around the
// step and the block between reductions, for the bytes that make its sums largest, and when
// carried on from one piece to the next.
#include "platform/Adler32.h"

#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

using namespace lumatype;

namespace {

std::uint32_t zlibs(std::uint32_t adler, const std::string& s)
{
    return static_cast<std::uint32_t>(adler32_z(adler, reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

std::uint32_t ours(std::uint32_t adler, const std::string& s)
{
    return Adler32(adler, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

}  // namespace

TEST(Adler32, IsZlibsChecksumAtEveryLength)
{
    std::string noise;
    for (unsigned x = 7; noise.size() < 3 * 5536 + 40;)
        noise += static_cast<char>((x = x * 1103515245 + 12345) >> 23);
    const std::string full(noise.size(), '\xFF');
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 40; ++n)
        lengths.push_back(n);
    for (size_t block : { 5536u, 2 * 5536u, 3 * 5536u })
        for (size_t n = block - 17; n <= block + 17; ++n)
            lengths.push_back(n);
    const std::string* const sets[] = { &noise, &full };
    for (const std::string* bytes : sets) {
        for (size_t n : lengths) {
            const std::string piece = bytes->substr(0, n);
            EXPECT_EQ(ours(1, piece), zlibs(1, piece)) << n;
            // Carried on from where an earlier piece left it.
            const std::uint32_t start = zlibs(1, bytes->substr(n / 3, 1000));
            EXPECT_EQ(ours(start, piece), zlibs(start, piece)) << n;
        }
    }
}
