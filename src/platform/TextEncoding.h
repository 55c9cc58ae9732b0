#pragma once
// How a text file is stored, and the conversions between its bytes and the UTF-8 the editors
// hold: UTF-8 when the bytes are valid UTF-8 (with or without a byte-order mark), otherwise text
// in the ANSI code page.
#include <string>
#include <string_view>

namespace lumatype {

enum class TTextEncoding { Utf8, Utf8Bom, Ansi };

struct DecodedText {
    std::string utf8;
    TTextEncoding encoding = TTextEncoding::Utf8;
};

DecodedText DecodeText(std::string_view bytes);

// The bytes to write for `utf8` in `encoding`. Text the ANSI code page cannot hold (typed after
// the file was read) is not turned into '?': the text is then written as UTF-8 and `encoding`
// becomes Utf8, so nothing the user typed is lost.
std::string EncodeText(std::string_view utf8, TTextEncoding& encoding);

}  // namespace lumatype
