#pragma once
// A graphic held in an engine's image list and referenced by image items: a bitmap (or icon),
// an enhanced metafile, a JPEG image, or the encoded bytes of an image-stream item.
#include <memory>
#include <string>

namespace lumatype {

class Bitmap;

enum class TgtGraphicKind { gkBitmap, gkIcon, gkMetafile, gkJPEG, gkStream };

struct TgtGraphic {
    TgtGraphicKind Kind = TgtGraphicKind::gkBitmap;
    std::shared_ptr<const Bitmap> Image;  // bitmaps and icons; decoded pixels of a JPEG
    std::string Bytes;                    // metafile bytes, JPEG file bytes or stream bytes
    int Width = 0, Height = 0;            // pixels
};

using TgtGraphicPtr = std::shared_ptr<TgtGraphic>;

}  // namespace lumatype
