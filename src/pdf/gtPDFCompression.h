#pragma once
// Flate compression of the PDF writer's streams (page contents, images, patterns, font
// programs, code maps), on the engine's shared zlib wrapper.
#include <string>
#include <string_view>

namespace lumatype {

enum TgtPDFCompressionLevel { clFastest, clNormal, clMaxCompress };

struct TgtCompression {
    bool Enabled = true;
    TgtPDFCompressionLevel Level = clMaxCompress;
    bool operator==(const TgtCompression&) const = default;
};

namespace pdf {

// The zlib stream of the source at the setting's level (clFastest stores, clNormal is zlib's
// level 1, clMaxCompress zlib's default), or the source unchanged when compression is off.
std::string Compress(std::string_view source, const TgtCompression& compression);

}  // namespace pdf
}  // namespace lumatype
