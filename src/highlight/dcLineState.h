#pragma once
// The 32-bit state the tokenizer carries from the end of one line to the start of the next:
// bits 24..31 chain index, 23 inclusive flag, 22 case flag, 16..21 delimiter index,
// 8..15 scan state, 0..7 token item. The first line starts in state 0.
#include <cstdint>

namespace lumatype {

enum TScanState : uint8_t {
    ssNormal = 0,
    ssMultiLineComment = 1,
    ssContinuedString = 2,  // single-line string continued from the previous line
    ssMultiLineString = 3,
    ssLineDirective = 4,
};

struct TLineState {
    uint8_t ChainIndex = 0;
    bool InclusiveFlag = false;
    bool CaseFlag = false;
    uint8_t DelimiterIndex = 0;  // low 6 bits only
    uint8_t ScanState = ssNormal;
    uint8_t TokenItem = 0;

    static TLineState Unpack(uint32_t v)
    {
        return { uint8_t(v >> 24), bool(v >> 23 & 1), bool(v >> 22 & 1), uint8_t(v >> 16 & 0x3F), uint8_t(v >> 8),
            uint8_t(v) };
    }
    uint32_t Pack() const
    {
        return uint32_t(ChainIndex) << 24 | uint32_t(InclusiveFlag) << 23 | uint32_t(CaseFlag) << 22
            | uint32_t(DelimiterIndex & 0x3F) << 16 | uint32_t(ScanState) << 8 | TokenItem;
    }
    bool operator==(const TLineState&) const = default;
};

}  // namespace lumatype
