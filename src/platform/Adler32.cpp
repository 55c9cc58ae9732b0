#include "platform/Adler32.h"

#include <zlib.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumatype {
namespace {

constexpr std::uint32_t kBase = 65521;
// Bytes between reductions, a multiple of the step: the sums below stay within their types.
constexpr std::size_t kBlock = 5536;

#if defined(__x86_64__)

std::uint32_t horizontalSum(__m128i v)
{
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
}

// Over a block of whole steps of sixteen bytes: s1 gains the bytes' sum; s2 gains s1 once per
// byte before it, which for step c of k is sixteen times the sums of the steps before it, plus
// each byte weighted by its distance from the step's end.
__attribute__((target("ssse3"))) void addSteps(std::uint32_t& s1, std::uint32_t& s2, const unsigned char* p,
    std::size_t steps)
{
    const __m128i weights = _mm_setr_epi8(16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero, before = zero, weighted = zero;
    for (std::size_t c = 0; c < steps; ++c, p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        before = _mm_add_epi32(before, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_maddubs_epi16(bytes, weights), ones));
    }
    const std::uint64_t n = steps * 16;
    const std::uint64_t s2Wide = s2 + n * s1 + 16 * std::uint64_t(horizontalSum(before)) + horizontalSum(weighted);
    s1 = static_cast<std::uint32_t>((s1 + std::uint64_t(horizontalSum(sums))) % kBase);
    s2 = static_cast<std::uint32_t>(s2Wide % kBase);
}

bool haveSsse3()
{
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

#endif

}  // namespace

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size)
{
#if defined(__x86_64__)
    if (haveSsse3()) {
        std::uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
        while (size >= 16) {
            const std::size_t take = size < kBlock ? size & ~std::size_t(15) : kBlock;
            addSteps(s1, s2, data, take / 16);
            data += take;
            size -= take;
        }
        for (; size > 0; --size) {
            s1 += *data++;
            s2 += s1;
        }
        return ((s2 % kBase) << 16) | (s1 % kBase);
    }
#endif
    return static_cast<std::uint32_t>(adler32_z(adler, data, size));
}

}  // namespace lumatype
