/*
 * Builds image files in memory as byte strings. EncodePng writes the PNG signature, then the IHDR,
 * tRNS, IDAT and IEND chunks through AppendPngChunk; the row data is deflated by TgtFlateFilter
 * and split up by AppendPngImageData. EncodeJpeg drives libjpeg's compressor into a memory buffer
 * and turns library errors into Error exceptions through setjmp and longjmp. Both encoders read
 * pixels one row at a time through rowRGB.
 */
#include "engine/gtImageEncoders.h"

#include "engine/gtFlateFilter.h"
#include "platform/Bitmap.h"
#include "platform/Error.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace lumatype {

namespace {

// Writes the most significant byte first, as PNG lengths and CRCs require: 13 becomes 00 00 00 0D.
void putBE32(std::string& out, std::uint32_t v)
{
    out += static_cast<char>((v >> 24) & 0xFF);
    out += static_cast<char>((v >> 16) & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

// RGB bytes of one row.
void rowRGB(const Bitmap& bmp, int y, std::uint8_t* out)
{
    // Writes three bytes per pixel, so `out` must hold at least 3 * width bytes.
    for (int x = 0; x < bmp.width(); ++x) {
        const Color c = bmp.pixel(x, y);
        *out++ = GetRValue(c);
        *out++ = GetGValue(c);
        *out++ = GetBValue(c);
    }
}

// mgr must stay the first member, because jpegFail casts the library's error-manager pointer back
// to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces the library's error exit, which must not return: it jumps back to the setjmp in
// EncodeJpeg, which cleans up and throws.
void jpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

}  // namespace

std::string_view PngSignature()
{
    static const char kSignature[] = { char(137), 80, 78, 71, 13, 10, 26, 10 };
    return { kSignature, 8 };
}

void AppendPngChunk(std::string& out, const char* type, std::string_view data)
{
    putBE32(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the type bytes begin, so the CRC covers the type and the data but not the
    // length; with empty data (IEND) it covers the type alone.
    const std::size_t body = out.size();
    out.append(type, 4);
    out.append(data);
    putBE32(out,
        static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(out.data() + body), static_cast<uInt>(out.size() - body))));
}

void AppendPngImageData(std::string& out, std::string_view compressed)
{
    // An empty stream appends no chunk; 25000 bytes become chunks of 10240, 10240 and 4520 bytes.
    for (std::size_t at = 0; at < compressed.size(); at += 10240)
        AppendPngChunk(out, "IDAT", compressed.substr(at, 10240));
}

std::string EncodePng(const Bitmap& bitmap, Color transparent)
{
    std::string out(PngSignature());
    const auto chunk = AppendPngChunk;
    std::string ihdr;
    putBE32(ihdr, static_cast<std::uint32_t>(bitmap.width()));
    putBE32(ihdr, static_cast<std::uint32_t>(bitmap.height()));
    ihdr += '\x08';  // bit depth
    ihdr += '\x02';  // RGB
    // Compression, filter and interlace method are all zero: deflate, adaptive filtering, no
    // interlace.
    ihdr.append(3, '\0');
    chunk(out, "IHDR", ihdr);
    // For RGB images tRNS holds three 16-bit samples; at 8-bit depth their high bytes are zero.
    const std::uint8_t trns[6] = { 0, GetRValue(transparent), 0, GetGValue(transparent), 0, GetBValue(transparent) };
    chunk(out, "tRNS", std::string_view(reinterpret_cast<const char*>(trns), 6));
    std::string raw;
    // Each stored row is one filter-type byte plus three bytes per pixel: a width of 4 gives 13
    // bytes per row.
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.width()) * 3;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(bitmap.height()));
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < bitmap.height(); ++y) {
        raw += '\0';  // filter: none
        rowRGB(bitmap, y, row.data());
        raw.append(reinterpret_cast<const char*>(row.data()), row.size());
    }
    // The whole image goes through one zlib stream at the maximum level before it is split into
    // IDAT chunks.
    const std::string packed = TgtFlateFilter().Encode(raw, TgtCompressionLevel::clMax);
    AppendPngImageData(out, packed);
    chunk(out, "IEND", {});
    return out;
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality, TgtJpegOptions options)
{
    if (bitmap.isEmpty())
        throw Error("Cannot encode an empty picture as JPEG");
    // A one-pixel-high bitmap is encoded two rows high; the scanline loop clamps y, so row 0 is
    // written twice.
    const int height = bitmap.height() == 1 ? 2 : bitmap.height();
    jpeg_compress_struct cinfo {};
    JpegError err {};
    cinfo.err = jpeg_std_error(&err.mgr);
    // Set before any library call, so every library error reaches the setjmp below.
    err.mgr.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int components = options.Grayscale ? 1 : 3;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.width()) * 3);
    // Reached again through longjmp when the library fails: the compressor is destroyed and any
    // buffer the memory destination allocated is freed, then the error is thrown.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        throw Error("JPEG encoding failed");
    }
    jpeg_create_compress(&cinfo);
    // The library allocates and grows buffer and sets size; this function frees buffer after
    // copying it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(bitmap.width());
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // Must come after in_color_space is set, because jpeg_set_defaults chooses the colour
    // conversion from it.
    jpeg_set_defaults(&cinfo);
    // Quality out of range is clamped: 0 becomes 1 and 150 becomes 100. TRUE keeps the
    // quantization tables within baseline limits.
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    if (options.Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Clamped so that the extra row of a one-pixel-high bitmap repeats its last row.
        const int y = std::min(static_cast<int>(cinfo.next_scanline), bitmap.height() - 1);
        rowRGB(bitmap, y, row.data());
        // Grey values overwrite the first width bytes in place. Earlier writes touch only indices
        // below x, so the reads at 3x to 3x+2 still see colour bytes. Adding 500 rounds to
        // nearest: pure red gives (255*299+500)/1000 = 76.
        if (options.Grayscale)  // luminance, as the encoder's own RGB to grey conversion weighs it
            for (int x = 0; x < bitmap.width(); ++x)
                row[std::size_t(x)] = std::uint8_t((row[3 * std::size_t(x)] * 299 + row[3 * std::size_t(x) + 1] * 587
                                                       + row[3 * std::size_t(x) + 2] * 114 + 500)
                    / 1000);
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copies the encoded bytes out before the library's buffer is freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace lumatype
