#pragma once
// Helpers of the rich-text tests: a canvas that keeps every text call with the state it was
// drawn in, page texts read back from recorded metafiles, and text comparison that ignores
// the line breaks layout adds.
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/emf/EmfReader.h"

#include <string>
#include <vector>

namespace lumatype::test {

struct TextCall {
    int x = 0, y = 0;
    std::u16string text;
    std::vector<int> dx;
    Font font;
    Color textColor = 0;
    int bkMode = 0;
    Color bkColor = 0;
    int right() const
    {
        int r = x;
        for (int d : dx)
            r += d;
        return r;
    }
    // The right edge without trailing blanks (which may hang past a line's end).
    int inkRight() const
    {
        int r = right();
        for (std::size_t k = text.size(); k > 0 && text[k - 1] == u' '; --k)
            r -= dx[k - 1];
        return r;
    }
};

class CapturingCanvas : public Canvas {
public:
    std::vector<TextCall> calls;
    std::u16string text() const
    {
        std::u16string s;
        for (const TextCall& c : calls)
            s += c.text;
        return s;
    }

protected:
    void doExtTextOut(Point p, std::uint32_t, const Rect*, std::u16string_view text, std::span<const int> dx) override
    {
        calls.push_back(TextCall { p.x, p.y, std::u16string(text), std::vector<int>(dx.begin(), dx.end()), state().font,
            state().textColor, state().backgroundMode, state().backgroundColor });
    }
};

// The text of every wide-character text record of a metafile, in record order.
inline std::u16string emfText(const std::vector<std::uint8_t>& bytes)
{
    emf::EmfReader reader(bytes);
    std::u16string s;
    for (const emf::EmfRecord& r : reader.records())
        if (r.type == emf::EMR_EXTTEXTOUTW)
            if (auto t = emf::parseExtTextOut(r))
                s += t->text();
    return s;
}

// The text without white space and layout characters, as UTF-8 (for comparing page texts
// with a document's text whatever the line breaks).
inline std::string withoutBlanks(std::u16string_view text)
{
    std::u16string s;
    for (char16_t c : text)
        if (c > 0x20 && c != 0xA0 && c != 0xFFFC && c != 0x3000 && !(c >= 0x2000 && c <= 0x200B))
            s += c;
    return Utf16ToUtf8(s);
}

}  // namespace lumatype::test
