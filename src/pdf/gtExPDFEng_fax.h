#pragma once
// Fax coding of one-bit images for /CCITTFaxDecode: ITU-T T.4 one-dimensional coding (K 0) and
// T.6 two-dimensional coding (K -1), code bits packed eight to a byte, first bit highest.
#include <cstdint>
#include <string>
#include <vector>

namespace lumatype::pdf {

enum class FaxCoding { T4, T6 };

// `black` holds width × height pixels row by row, top row first; non-zero means black.
// T.4 lines follow each other without end-of-line codes and end with the return-to-control
// sequence (six end-of-line codes); T.6 ends with the end-of-block code (two end-of-line codes).
std::string FaxEncode(const std::vector<uint8_t>& black, int width, int height, FaxCoding coding);

}  // namespace lumatype::pdf
