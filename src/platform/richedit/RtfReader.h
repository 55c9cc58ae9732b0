#pragma once
// Reading a document into the rich-text control's model. RTF is read the way RTF readers must
// read it: tolerant of anything (unknown or malformed control words are ignored, unbalanced
// braces closed or dropped, huge values clamped, binary junk skipped), in one linear pass.
#include "platform/richedit/RtfDocument.h"

#include <string_view>

namespace lumatype {

// True when the bytes start (after a byte-order mark and blanks) with "{\rtf".
bool LooksLikeRtf(std::string_view bytes);

// Replaces `doc` with the document the RTF bytes describe.
void ReadRtf(std::string_view bytes, RtfDocument& doc);

// Replaces `doc` with plain text: UTF-8 when the bytes are valid UTF-8, otherwise the ANSI code
// page; each line (CR LF, LF or CR) a paragraph.
void ReadPlainText(std::string_view bytes, RtfDocument& doc);

}  // namespace lumatype
