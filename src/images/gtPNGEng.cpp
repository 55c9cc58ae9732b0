#include "images/gtPNGEng.h"

#include "engine/gtFlateFilter.h"
#include "engine/gtImageEncoders.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace lumatype {

namespace {

void putBE32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

void putBE16(std::string& out, unsigned v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

unsigned gray(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return (unsigned(r) + g + b) / 3; }

std::string compress(std::string_view bytes) { return TgtFlateFilter().Encode(bytes, TgtCompressionLevel::clMax); }

// The rows of the image data, each behind filter byte 0, in the colour type's sample layout.
std::string imageRows(const Bitmap& bitmap, TgtPNGColorType type, std::uint8_t alpha)
{
    const int w = bitmap.width();
    const std::size_t samples = type == ctGrayscale ? 1 : type == ctGrayAlpha ? 2 : type == ctRGBA ? 4 : 3;
    std::string raw;
    raw.reserve((std::size_t(w) * samples + 1) * std::size_t(bitmap.height()));
    const int bytesPerPixel = bitmap.pixelFormat() == PixelFormat::pf32bit ? 4
        : bitmap.pixelFormat() == PixelFormat::pf24bit                     ? 3
                                                                           : 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        raw += '\0';
        const std::uint8_t* row = bitmap.scanLine(y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t r, g, b;
            if (bytesPerPixel) {
                const std::uint8_t* p = row + std::size_t(x) * bytesPerPixel;
                b = p[0], g = p[1], r = p[2];
            } else {
                const Color c = bitmap.pixel(x, y);
                r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            }
            switch (type) {
            case ctGrayscale:
                raw += char(gray(r, g, b));
                break;
            case ctGrayAlpha:
                raw += char(gray(r, g, b));
                raw += char(alpha);
                break;
            case ctRGBA:
                raw += char(r);
                raw += char(g);
                raw += char(b);
                raw += char(alpha);
                break;
            default:
                raw += char(r);
                raw += char(g);
                raw += char(b);
                break;
            }
        }
    }
    return raw;
}

// A compressed text chunk. PNG text chunks hold Latin-1; a text with other characters is
// written as an international text chunk (UTF-8) so that nothing is lost.
void textChunk(std::string& out, const char* keyword, const std::u16string& text)
{
    const bool latin1 = std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
    std::string data(keyword);
    data += '\0';
    if (latin1) {
        std::string bytes(text.begin(), text.end());
        data += '\0';  // compression method
        data += compress(bytes);
        AppendPngChunk(out, "zTXt", data);
    } else {
        data += '\1';  // compressed
        data += '\0';  // compression method
        data += '\0';  // no language tag
        data += '\0';  // no translated keyword
        data += compress(Utf16ToUtf8(text));
        AppendPngChunk(out, "iTXt", data);
    }
}

}  // namespace

std::string EncodePngPage(const Bitmap& bitmap, const TgtPNGFileSettings& s)
{
    std::string out(PngSignature());
    std::string ihdr;
    putBE32(ihdr, static_cast<std::uint32_t>(bitmap.width()));
    putBE32(ihdr, static_cast<std::uint32_t>(bitmap.height()));
    ihdr += '\x08';
    ihdr += static_cast<char>(PngColorTypeByte(s.ColorType));
    ihdr.append(3, '\0');  // compression, filter, interlace
    AppendPngChunk(out, "IHDR", ihdr);
    if (s.PixelDimensions.Enabled) {
        std::string phys;
        putBE32(phys, s.PixelDimensions.XPixelsPerUnit);
        putBE32(phys, s.PixelDimensions.YPixelsPerUnit);
        phys += s.PixelDimensions.UnitSpecifier == usMeter ? '\1' : '\0';
        AppendPngChunk(out, "pHYs", phys);
    }
    const Color trans = ResolveColor(s.Transparency.TransColor);
    if (s.ColorType == ctRGB) {
        std::string trns;
        putBE16(trns, GetRValue(trans));
        putBE16(trns, GetGValue(trans));
        putBE16(trns, GetBValue(trans));
        AppendPngChunk(out, "tRNS", trns);
    } else if (s.ColorType == ctGrayscale) {
        std::string trns;
        putBE16(trns, gray(GetRValue(trans), GetGValue(trans), GetBValue(trans)));
        AppendPngChunk(out, "tRNS", trns);
    }
    AppendPngImageData(out, compress(imageRows(bitmap, s.ColorType, s.Transparency.AlphaByte())));
    textChunk(out, "Title", s.DocInfo.Title);
    textChunk(out, "Author", s.DocInfo.Author);
    textChunk(out, "Software", s.DocInfo.Creator);
    textChunk(out, "Copyright", kPngCopyright);
    textChunk(out, "Description", s.DocInfo.Subject);
    textChunk(out, "Comment", s.DocInfo.Keywords);
    AppendPngChunk(out, "IEND", {});
    return out;
}

TgtPNGEngine::TgtPNGEngine()
{
    FileExtension = "png";
    FileDescription = "Portable Network Graphics";
}

TgtPageEncoder TgtPNGEngine::PageEncoder() const
{
    return [settings = TgtPNGFileSettings { ColorType, Transparency, PixelDimensions, DocInfo }](
               Bitmap bitmap) { return EncodePngPage(bitmap, settings); };
}

}  // namespace lumatype
