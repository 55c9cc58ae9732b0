#pragma once
// Text cells whose code page is chosen only when the document ends: while pages are rendered a
// label is kept as a pending record holding its wide text; at the end the pending records are
// replaced by the format's label records in the chosen code page.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumatype::sheets {

struct TgtLabelForm {
    unsigned Type = 0;           // the label record's type
    std::size_t MaxBytes = 255;  // the text is cut to this many bytes, never inside a character
    bool LengthPrefix = false;   // a 16-bit byte count before the text
    bool TrailingZero = false;   // a zero byte after the text
    bool Lmbcs = false;          // the Lotus character set instead of the code page
};

// Appends a pending label: the record's fixed part (`head`) and its text.
void AppendPendingLabel(std::string& out, const TgtLabelForm& form, std::string_view head, std::u16string_view text);

// The records with every pending label written out in the code page.
std::string ResolvePendingLabels(std::string_view records, int codePage);

// The text in the code page, cut to at most `maxBytes` bytes without splitting a character.
std::string CutToBytes(std::u16string_view text, int codePage, std::size_t maxBytes);

}  // namespace lumatype::sheets
