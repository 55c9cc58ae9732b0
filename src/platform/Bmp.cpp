/*
 * Reads and writes .bmp files by putting the 14-byte file header around a DIB or taking it off.
 * ReadBmp checks the signature and parses the DIB header that follows. It then finds where the
 * pixel bits start and passes the header and the bits to ReadDib. EncodeBmp builds the file header
 * in front of EncodeDib's output, and the Load/Save functions add only file input and atomic
 * output.
 */
#include "Bmp.h"

#include "TextFile.h"

namespace lumatype {

BitmapResult ReadBmp(std::span<const std::uint8_t> file)
{
    BitmapResult result;
    // The file must hold the 14-byte file header plus at least 12 bytes of DIB header before
    // anything is parsed.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') {
        result.error = "not a bitmap file";
        return result;
    }
    const std::span<const std::uint8_t> dib = file.subspan(14);
    std::string error;
    const auto header = ParseDibHeader(dib, &error);
    if (!header) {
        result.error = error;
        return result;
    }
    // The bits offset is the little-endian 32-bit value at bytes 10..13 of the file header.
    const std::uint32_t offBits = std::uint32_t(file[10]) | std::uint32_t(file[11]) << 8 | std::uint32_t(file[12]) << 16
        | std::uint32_t(file[13]) << 24;
    // Example: a 40-byte header and a 1024-byte colour table give infoBytes 1064. A declared
    // offset of 1078 (14 + 1064) or more, up to the file size, is used as given, and an offset of
    // 0 falls back to 1078.
    const std::size_t infoBytes = header->headerSize + std::size_t(header->colorTableBytes);
    // The bits start at the declared offset when it lies after the header and colour table;
    // writers that leave it wrong get the bits right after the table.
    const std::size_t start = offBits >= 14 + infoBytes && offBits <= file.size() ? offBits : 14 + infoBytes;
    return ReadDib(dib.first(infoBytes), file.subspan(start));
}

BitmapResult LoadBmpFile(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    if (!bytes) {
        BitmapResult result;
        result.error = "cannot read " + path;
        return result;
    }
    return ReadBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

std::string EncodeBmp(const Bitmap& bitmap)
{
    const DibBytes dib = EncodeDib(bitmap);
    // The file header holds "BM", the total file size, four zero bytes and the bits offset, each
    // number written little-endian one byte at a time.
    const std::size_t offset = 14 + dib.info.size(), size = offset + dib.bits.size();
    std::string out;
    out.reserve(size);
    out += "BM";
    for (std::size_t v : { size, std::size_t(0), offset })
        for (int i = 0; i < 4; ++i)
            out += char((v >> (8 * i)) & 0xFF);
    out.append(dib.info.begin(), dib.info.end());
    out.append(dib.bits.begin(), dib.bits.end());
    return out;
}

void SaveBmpFile(const std::string& path, const Bitmap& bitmap) { WriteFileAtomically(path, EncodeBmp(bitmap)); }

}  // namespace lumatype
