/*
 * Decides, from the compiled scheme's first block copy alone, whether a title line and the line
 * under it form an underlined pair, and which attribute they take.
 */
#include "highlight/dcUnderlines.h"

#include "highlight/dcLineState.h"

namespace lumatype {

namespace {

const TSyntaxBlock* outermost(const TCompiledScheme& scheme)
{
    return scheme.BlockCopies.empty() ? nullptr : &scheme.BlockCopies.front();
}

// In the outermost block, nothing open (the state's other bits keep what the last block left).
bool outside(uint32_t state)
{
    const TLineState s = TLineState::Unpack(state);
    // ChainIndex 0 with a normal scan state means no nested block, comment or string is open.
    return s.ChainIndex == 0 && s.ScanState == ssNormal;
}

bool madeOf(std::string_view text, char c)
{
    // One trailing "\r" is ignored, so "===\r" counts but "\r" and "" do not.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return !text.empty() && text.find_first_not_of(c) == std::string_view::npos;
}

}  // namespace

bool HasUnderlines(const TCompiledScheme& scheme)
{
    const TSyntaxBlock* block = outermost(scheme);
    return block && !block->UnderlineDelimiters.empty();
}

int UnderlinePairAttr(const TCompiledScheme& scheme, std::string_view title, uint32_t titleStart, uint32_t titleEnd,
    std::string_view next)
{
    const TSyntaxBlock* block = outermost(scheme);
    if (!block || title.empty() || title == "\r" || !outside(titleStart) || !outside(titleEnd))
        return -1;
    for (const TLineToken& underline : block->UnderlineDelimiters) {
        // Only enabled delimiters of exactly one character can match; the first one whose
        // character fills `next` decides.
        if (!underline.UseToken || underline.LeftDelimiter.size() != 1 || !madeOf(next, underline.LeftDelimiter[0]))
            continue;
        const int attr = underline.FontID & 0xFF;
        // 255 in the low byte means the block's text attribute.
        return attr == 255 ? block->FIText & 0xFF : attr;
    }
    return -1;
}

}  // namespace lumatype
