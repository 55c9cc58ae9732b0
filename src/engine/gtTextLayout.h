#pragma once
// Text layout of the direct drawing operations: word wrapping of text into lines of a given
// width, and justification of a line by spreading blanks. Widths are pixels measured with the
// font on the screen device.
#include "platform/Font.h"

#include <string>
#include <vector>

namespace lumatype {

// Appends `text` to `lines`, continuing the last line: its room is `firstWidth` while `lines`
// holds at most one line, `width` afterwards. Words end after a blank or at a line break (a
// hard break ends its line with CR LF); a word wider than `width` is cut into pieces that fit.
// With `noWrap` the text becomes the only line and the result is the width it needs (plus
// twice `penWidth`); otherwise the result is `width` rounded. A width of 0 or less changes nothing.
int WrapText(const std::u16string& text, std::vector<std::u16string>& lines, const Font& font, bool noWrap,
    double firstWidth, double width, int penWidth = 0);

// The line with blanks inserted so that it fills `width`: between its words, or between the
// characters of a single word.
std::u16string JustifyLine(const std::u16string& line, const Font& font, double width);

// The width of the text in the font, 0 for an empty text.
double TextWidth(std::u16string_view text, const Font& font);

// The line without its trailing CR LF; true in `hardBreak` when it had one.
std::u16string WithoutLineBreak(const std::u16string& line, bool* hardBreak = nullptr);

}  // namespace lumatype
