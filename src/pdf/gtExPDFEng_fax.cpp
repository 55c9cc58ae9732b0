#include "pdf/gtExPDFEng_fax.h"

#include "platform/Error.h"

#include <cstdlib>

namespace lumatype::pdf {
namespace {

struct Code {
    uint16_t bits;
    uint8_t length;
};

// Terminating codes (run lengths 0..63), white then black.
const Code kWhiteTerm[64] = {
    { 0x35, 8 },
    { 0x07, 6 },
    { 0x07, 4 },
    { 0x08, 4 },
    { 0x0B, 4 },
    { 0x0C, 4 },
    { 0x0E, 4 },
    { 0x0F, 4 },
    { 0x13, 5 },
    { 0x14, 5 },
    { 0x07, 5 },
    { 0x08, 5 },
    { 0x08, 6 },
    { 0x03, 6 },
    { 0x34, 6 },
    { 0x35, 6 },
    { 0x2A, 6 },
    { 0x2B, 6 },
    { 0x27, 7 },
    { 0x0C, 7 },
    { 0x08, 7 },
    { 0x17, 7 },
    { 0x03, 7 },
    { 0x04, 7 },
    { 0x28, 7 },
    { 0x2B, 7 },
    { 0x13, 7 },
    { 0x24, 7 },
    { 0x18, 7 },
    { 0x02, 8 },
    { 0x03, 8 },
    { 0x1A, 8 },
    { 0x1B, 8 },
    { 0x12, 8 },
    { 0x13, 8 },
    { 0x14, 8 },
    { 0x15, 8 },
    { 0x16, 8 },
    { 0x17, 8 },
    { 0x28, 8 },
    { 0x29, 8 },
    { 0x2A, 8 },
    { 0x2B, 8 },
    { 0x2C, 8 },
    { 0x2D, 8 },
    { 0x04, 8 },
    { 0x05, 8 },
    { 0x0A, 8 },
    { 0x0B, 8 },
    { 0x52, 8 },
    { 0x53, 8 },
    { 0x54, 8 },
    { 0x55, 8 },
    { 0x24, 8 },
    { 0x25, 8 },
    { 0x58, 8 },
    { 0x59, 8 },
    { 0x5A, 8 },
    { 0x5B, 8 },
    { 0x4A, 8 },
    { 0x4B, 8 },
    { 0x32, 8 },
    { 0x33, 8 },
    { 0x34, 8 },
};
const Code kBlackTerm[64] = {
    { 0x37, 10 },
    { 0x02, 3 },
    { 0x03, 2 },
    { 0x02, 2 },
    { 0x03, 3 },
    { 0x03, 4 },
    { 0x02, 4 },
    { 0x03, 5 },
    { 0x05, 6 },
    { 0x04, 6 },
    { 0x04, 7 },
    { 0x05, 7 },
    { 0x07, 7 },
    { 0x04, 8 },
    { 0x07, 8 },
    { 0x18, 9 },
    { 0x17, 10 },
    { 0x18, 10 },
    { 0x08, 10 },
    { 0x67, 11 },
    { 0x68, 11 },
    { 0x6C, 11 },
    { 0x37, 11 },
    { 0x28, 11 },
    { 0x17, 11 },
    { 0x18, 11 },
    { 0xCA, 12 },
    { 0xCB, 12 },
    { 0xCC, 12 },
    { 0xCD, 12 },
    { 0x68, 12 },
    { 0x69, 12 },
    { 0x6A, 12 },
    { 0x6B, 12 },
    { 0xD2, 12 },
    { 0xD3, 12 },
    { 0xD4, 12 },
    { 0xD5, 12 },
    { 0xD6, 12 },
    { 0xD7, 12 },
    { 0x6C, 12 },
    { 0x6D, 12 },
    { 0xDA, 12 },
    { 0xDB, 12 },
    { 0x54, 12 },
    { 0x55, 12 },
    { 0x56, 12 },
    { 0x57, 12 },
    { 0x64, 12 },
    { 0x65, 12 },
    { 0x52, 12 },
    { 0x53, 12 },
    { 0x24, 12 },
    { 0x37, 12 },
    { 0x38, 12 },
    { 0x27, 12 },
    { 0x28, 12 },
    { 0x58, 12 },
    { 0x59, 12 },
    { 0x2B, 12 },
    { 0x2C, 12 },
    { 0x5A, 12 },
    { 0x66, 12 },
    { 0x67, 12 },
};
// Make-up codes for 64, 128 … 1728, white then black.
const Code kWhiteMakeUp[27] = {
    { 0x1B, 5 },
    { 0x12, 5 },
    { 0x17, 6 },
    { 0x37, 7 },
    { 0x36, 8 },
    { 0x37, 8 },
    { 0x64, 8 },
    { 0x65, 8 },
    { 0x68, 8 },
    { 0x67, 8 },
    { 0xCC, 9 },
    { 0xCD, 9 },
    { 0xD2, 9 },
    { 0xD3, 9 },
    { 0xD4, 9 },
    { 0xD5, 9 },
    { 0xD6, 9 },
    { 0xD7, 9 },
    { 0xD8, 9 },
    { 0xD9, 9 },
    { 0xDA, 9 },
    { 0xDB, 9 },
    { 0x98, 9 },
    { 0x99, 9 },
    { 0x9A, 9 },
    { 0x18, 6 },
    { 0x9B, 9 },
};
const Code kBlackMakeUp[27] = {
    { 0x0F, 10 },
    { 0xC8, 12 },
    { 0xC9, 12 },
    { 0x5B, 12 },
    { 0x33, 12 },
    { 0x34, 12 },
    { 0x35, 12 },
    { 0x6C, 13 },
    { 0x6D, 13 },
    { 0x4A, 13 },
    { 0x4B, 13 },
    { 0x4C, 13 },
    { 0x4D, 13 },
    { 0x72, 13 },
    { 0x73, 13 },
    { 0x74, 13 },
    { 0x75, 13 },
    { 0x76, 13 },
    { 0x77, 13 },
    { 0x52, 13 },
    { 0x53, 13 },
    { 0x54, 13 },
    { 0x55, 13 },
    { 0x5A, 13 },
    { 0x5B, 13 },
    { 0x64, 13 },
    { 0x65, 13 },
};
// Make-up codes shared by both colours for 1792, 1856 … 2560.
const Code kExtendedMakeUp[13] = {
    { 0x08, 11 },
    { 0x0C, 11 },
    { 0x0D, 11 },
    { 0x12, 12 },
    { 0x13, 12 },
    { 0x14, 12 },
    { 0x15, 12 },
    { 0x16, 12 },
    { 0x17, 12 },
    { 0x1C, 12 },
    { 0x1D, 12 },
    { 0x1E, 12 },
    { 0x1F, 12 },
};
const Code kEol = { 0x001, 12 };
const Code kPass = { 0x1, 4 }, kHorizontal = { 0x1, 3 };
// Vertical modes for a1 − b1 = −3 … 3.
const Code kVertical[7] = { { 0x02, 7 }, { 0x02, 6 }, { 0x02, 3 }, { 0x1, 1 }, { 0x03, 3 }, { 0x03, 6 }, { 0x03, 7 } };

class BitWriter {
public:
    void put(Code c)
    {
        for (int i = c.length - 1; i >= 0; --i) {
            acc_ = static_cast<uint8_t>(acc_ << 1 | ((c.bits >> i) & 1));
            if (++count_ == 8) {
                out_ += static_cast<char>(acc_);
                acc_ = 0;
                count_ = 0;
            }
        }
    }
    std::string finish()
    {
        if (count_)
            out_ += static_cast<char>(acc_ << (8 - count_));
        count_ = 0;
        acc_ = 0;
        return std::move(out_);
    }

private:
    std::string out_;
    uint8_t acc_ = 0;
    int count_ = 0;
};

void PutRun(BitWriter& w, int run, bool black)
{
    while (run >= 2560) {
        w.put(kExtendedMakeUp[12]);
        run -= 2560;
    }
    if (run >= 64) {
        const int makeUp = run / 64;  // 1 … 39
        if (makeUp <= 27)
            w.put(black ? kBlackMakeUp[makeUp - 1] : kWhiteMakeUp[makeUp - 1]);
        else
            w.put(kExtendedMakeUp[makeUp - 28]);
        run %= 64;
    }
    w.put(black ? kBlackTerm[run] : kWhiteTerm[run]);
}

// The first changing element at or after `from`: a pixel whose colour differs from the one
// before it (an imaginary white pixel precedes the line); `width` when there is none.
int NextChange(const uint8_t* line, int from, int width)
{
    for (int i = from < 0 ? 0 : from; i < width; ++i)
        if (line[i] != (i == 0 ? 0 : line[i - 1]))
            return i;
    return width;
}

void EncodeLineT4(BitWriter& w, const uint8_t* line, int width)
{
    int pos = 0;
    bool black = false;
    while (pos < width) {
        int next = NextChange(line, pos + 1, width);
        if (pos == 0 && !black && line[0])
            next = 0;  // a line that starts black starts with an empty white run
        PutRun(w, next - pos, black);
        pos = next;
        black = !black;
    }
    if (width == 0)
        PutRun(w, 0, false);
}

void EncodeLineT6(BitWriter& w, const uint8_t* line, const uint8_t* ref, int width)
{
    int a0 = -1;
    uint8_t colour = 0;
    while (a0 < width) {
        const int a1 = NextChange(line, a0 + 1, width);
        int b1 = NextChange(ref, a0 + 1, width);
        while (b1 < width && ref[b1] == colour)
            b1 = NextChange(ref, b1 + 1, width);
        const int b2 = NextChange(ref, b1 + 1, width);
        if (b2 < a1) {
            w.put(kPass);
            a0 = b2;
        } else if (std::abs(a1 - b1) <= 3) {
            w.put(kVertical[a1 - b1 + 3]);
            a0 = a1;
            colour ^= 1;
        } else {
            const int a2 = NextChange(line, a1 + 1, width);
            w.put(kHorizontal);
            PutRun(w, a1 - (a0 < 0 ? 0 : a0), colour != 0);
            PutRun(w, a2 - a1, colour == 0);
            a0 = a2;
        }
    }
}

}  // namespace

std::string FaxEncode(const std::vector<uint8_t>& black, int width, int height, FaxCoding coding)
{
    if (width < 0 || height < 0 || black.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw Error("Fax coding: the pixel count does not match the image size");
    std::vector<uint8_t> bits(black.size());
    for (size_t i = 0; i < black.size(); ++i)
        bits[i] = black[i] ? 1 : 0;
    const std::vector<uint8_t> white(static_cast<size_t>(width), 0);
    const size_t stride = static_cast<size_t>(width);
    BitWriter w;
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = bits.data() + static_cast<size_t>(y) * stride;
        if (coding == FaxCoding::T4)
            EncodeLineT4(w, line, width);
        else
            EncodeLineT6(w, line, y == 0 ? white.data() : line - stride, width);
    }
    for (int i = 0; i < (coding == FaxCoding::T4 ? 6 : 2); ++i)
        w.put(kEol);
    return w.finish();
}

}  // namespace lumatype::pdf
