// Parser of the bitmap transfer records (BITBLT ... STRETCHDIBITS, ALPHABLEND, TRANSPARENTBLT).
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

using namespace detail;

namespace {

// The byte size of each type's fixed part. 0 marks the types parseBitmap rejects.
std::size_t fixedSizeOf(std::uint32_t type)
{
    switch (type) {
    case EMR_BITBLT:
        return 100;
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        return 108;
    case EMR_MASKBLT:
        return 128;
    case EMR_PLGBLT:
        return 140;
    case EMR_SETDIBITSTODEVICE:
        return 76;
    case EMR_STRETCHDIBITS:
        return 80;
    default:
        return 0;
    }
}

// The part BITBLT, STRETCHBLT, MASKBLT, ALPHABLEND and TRANSPARENTBLT have in common.
void readBltCommon(const ByteView& v, EmrBitmap& b)
{
    // Offsets count from the start of the record, past the 8-byte type and size and the 16-byte
    // bounds.
    b.xDest = v.i32(24);
    b.yDest = v.i32(28);
    b.cxDest = v.i32(32);
    b.cyDest = v.i32(36);
    b.rop = v.u32(40);
    b.xSrc = v.i32(44);
    b.ySrc = v.i32(48);
    b.xformSrc = xformAt(v, 52);
    b.bkColorSrc = v.u32(76);
    b.usage = v.u32(80);
    // These layouts have no source extent, so it equals the destination's. The STRETCHBLT-like
    // types overwrite it below.
    b.cxSrc = b.cxDest;
    b.cySrc = b.cyDest;
}

}  // namespace

Parsed<EmrBitmap> parseBitmap(const EmfRecord& r)
{
    using P = Parsed<EmrBitmap>;
    std::size_t fixed = fixedSizeOf(r.type);
    if (fixed == 0)
        return P::failure("not a record of this kind");
    // The fixed part is checked before anything is read, so every offset below lies inside the
    // record.
    if (auto why = checkFixed(r, { r.type }, fixed); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrBitmap b;
    b.type = r.type;
    b.bounds = rectAt(v, 8);
    // 84 follows the usage field at 80, and PLGBLT and the DIB records move it.
    std::size_t bmi = 84;    // where offBmiSrc, cbBmiSrc, offBitsSrc, cbBitsSrc start
    // 0 means the record has no mask.
    std::size_t maskAt = 0;  // where xMask, yMask, usage and the mask's offsets start
    std::uint32_t scanRows = 0;
    switch (r.type) {
    case EMR_BITBLT:
        readBltCommon(v, b);
        break;
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        readBltCommon(v, b);
        b.cxSrc = v.i32(100);
        b.cySrc = v.i32(104);
        break;
    case EMR_MASKBLT:
        readBltCommon(v, b);
        maskAt = 100;
        break;
    case EMR_PLGBLT:
        // Three destination points at 24, 32 and 40.
        for (int i = 0; i < 3; ++i)
            b.plgPoints[i] = pointAt(v, 24 + 8 * i);
        b.xSrc = v.i32(48);
        b.ySrc = v.i32(52);
        b.cxSrc = v.i32(56);
        b.cySrc = v.i32(60);
        b.xformSrc = xformAt(v, 64);
        b.bkColorSrc = v.u32(88);
        b.usage = v.u32(92);
        bmi = 96;
        maskAt = 112;
        break;
    // Only SETDIBITSTODEVICE and STRETCHDIBITS reach here, since fixedSizeOf rejected every other
    // type.
    default:  // SETDIBITSTODEVICE and STRETCHDIBITS
        b.xDest = v.i32(24);
        b.yDest = v.i32(28);
        b.xSrc = v.i32(32);
        b.ySrc = v.i32(36);
        b.cxSrc = v.i32(40);
        b.cySrc = v.i32(44);
        bmi = 48;
        b.usage = v.u32(64);
        if (r.type == EMR_STRETCHDIBITS) {
            b.rop = v.u32(68);
            b.cxDest = v.i32(72);
            b.cyDest = v.i32(76);
        } else {
            // SETDIBITSTODEVICE has no destination extent, so it copies the source's. Its scan
            // count limits the rows parseDib requires the bits to cover.
            b.startScan = v.u32(68);
            b.scanCount = v.u32(72);
            b.cxDest = b.cxSrc;
            b.cyDest = b.cySrc;
            scanRows = b.scanCount;
        }
        break;
    }
    // parseDib checks that the header and the bits lie after the fixed part and are consistent. No
    // header and no bits gives an empty source.
    auto source = parseDib(v, v.u32(bmi), v.u32(bmi + 4), v.u32(bmi + 8), v.u32(bmi + 12), fixed, scanRows);
    if (!source)
        return P::failure(source.error());
    b.source = *source;
    // Only MASKBLT and PLGBLT set maskAt. Mask failures carry a "mask: " prefix to tell them from
    // source failures.
    if (maskAt) {
        b.xMask = v.i32(maskAt);
        b.yMask = v.i32(maskAt + 4);
        b.maskUsage = v.u32(maskAt + 8);
        auto mask = parseDib(v, v.u32(maskAt + 12), v.u32(maskAt + 16), v.u32(maskAt + 20), v.u32(maskAt + 24), fixed);
        if (!mask)
            return P::failure("mask: " + mask.error());
        b.mask = *mask;
    }
    return b;
}

}  // namespace lumatype::emf
