#include "engine/gtFlateFilter.h"

#include "platform/Error.h"

#include <zlib.h>

namespace lumatype {
namespace {

int zlibLevel(TgtCompressionLevel level)
{
    switch (level) {
    case TgtCompressionLevel::clNone:
        return 0;
    case TgtCompressionLevel::clFastest:
        return 1;
    case TgtCompressionLevel::clDefault:
        return Z_DEFAULT_COMPRESSION;
    case TgtCompressionLevel::clMax:
        return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

constexpr size_t kBlock = 10240;

}  // namespace

std::string TgtFlateFilter::Encode(std::string_view source, TgtCompressionLevel level) const
{
    z_stream zs {};
    if (deflateInit(&zs, zlibLevel(level)) != Z_OK)
        throw Error("Cannot start compression");
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    char buf[kBlock];
    int rc = Z_OK;
    size_t left = source.size();
    do {
        // zlib counts input in 32-bit units: feed very large sources in slices.
        if (zs.avail_in == 0 && left > 0) {
            uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
            zs.avail_in = chunk;
            left -= chunk;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
    } while (rc != Z_STREAM_END && rc != Z_STREAM_ERROR);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw Error("Compression failed");
    return out;
}

std::string TgtFlateFilter::Decode(std::string_view source) const
{
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        throw Error("Cannot start decompression");
    std::string out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
    size_t left = source.size();
    char buf[kBlock];
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
            zs.avail_in = chunk;
            left -= chunk;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        int rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, sizeof buf - zs.avail_out);
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
            break;
        // No progress possible: input used up and the output block came back short.
        if (rc == Z_BUF_ERROR || (zs.avail_in == 0 && left == 0 && zs.avail_out != 0))
            break;
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace lumatype
