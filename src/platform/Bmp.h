#pragma once
// Windows bitmap files (.bmp): a 14-byte file header followed by a DIB.
#include "Dib.h"

#include <span>
#include <string>

namespace lumatype {

BitmapResult ReadBmp(std::span<const std::uint8_t> file);
BitmapResult LoadBmpFile(const std::string& path);

// The bytes of a bitmap file holding `bitmap` in its own pixel format.
std::string EncodeBmp(const Bitmap& bitmap);
// Writes atomically; throws lumatype::Error when the file cannot be written.
void SaveBmpFile(const std::string& path, const Bitmap& bitmap);

}  // namespace lumatype
