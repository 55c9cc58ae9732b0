#pragma once
// Text cells whose code page is chosen only when the document ends: while pages are rendered a
// label is kept as a pending record holding its wide text; at the end the pending records are
// replaced by the format's label records, their text encoded by the writer.
#include "sheets/gtSheetCodePage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace lumatype::sheets {

struct TgtLabelForm {
    unsigned Type = 0;           // the label record's type
    std::size_t MaxBytes = 255;  // the text is cut to this many bytes, never inside a character
    bool LengthPrefix = false;   // a 16-bit byte count before the text
    bool TrailingZero = false;   // a zero byte after the text
};

// Encodes a label's text in at most `maxBytes` bytes; may change the record's fixed part (`head`),
// e.g. to give the cell a font of the character set its text went out in.
using TgtLabelEncoder = std::function<std::string(std::string& head, std::u16string_view text, std::size_t maxBytes)>;

// Appends a pending label: the record's fixed part (`head`) and its text.
void AppendPendingLabel(std::string& out, const TgtLabelForm& form, std::string_view head, std::u16string_view text);

// The records with every pending label written out, in the order they were made.
std::string ResolvePendingLabels(std::string_view records, const TgtLabelEncoder& encode);

// The text in the code page, cut to at most `maxBytes` bytes without splitting a character;
// `kept` gets the number of characters (UTF-16 units) the bytes hold.
std::string CutToBytes(std::u16string_view text, int codePage, std::size_t maxBytes, std::size_t* kept = nullptr);

// The same for text the page may not hold: every character it does not hold is written "?" and
// added to `lost` (the characters cut off are not counted).
std::string CutHeldToBytes(
    std::u16string_view text, int codePage, std::size_t maxBytes, const TgtCodePageCoverage& coverage, long long& lost);

}  // namespace lumatype::sheets
