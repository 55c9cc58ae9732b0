#pragma once
// How a text file is stored, and the conversions between its bytes and the UTF-8 the editors
// hold: UTF-8 when the bytes are valid UTF-8 (with or without a byte-order mark); otherwise the
// charset the page declares, else the one a charset detector reports, else the ANSI code page.
#include <string>
#include <string_view>

namespace lumatype {

// Charset: a declared or detected charset, named beside the encoding (iconv's name).
enum class TTextEncoding { Utf8, Utf8Bom, Ansi, Charset };

struct DecodedText {
    std::string utf8;
    TTextEncoding encoding = TTextEncoding::Utf8;
    std::string charset;  // with Charset
};

DecodedText DecodeText(std::string_view bytes);
// The same, keeping the bytes themselves when they are UTF-8 already (no copy of a large text).
DecodedText DecodeText(std::string&& bytes);

// The bytes to write for `utf8` in `encoding` (with Charset, in `charset`). Text the code page
// or charset cannot hold (typed after the file was read) is not turned into '?': the text is
// then written as UTF-8 and `encoding` becomes Utf8, so nothing the user typed is lost.
std::string EncodeText(std::string_view utf8, TTextEncoding& encoding, const std::string& charset = {});

// The bytes of `utf8` in `encoding` for a page that must keep its encoding whatever it now
// holds: a character the code page or charset cannot hold is written as the character
// reference "&#N;".
std::string EncodeTextWithReferences(std::string_view utf8, TTextEncoding encoding, const std::string& charset);

// The name of an encoding for the status bar ("UTF-8", "UTF-8 BOM", "ANSI 1252", the charset).
std::string EncodingName(TTextEncoding encoding, const std::string& charset);

}  // namespace lumatype
