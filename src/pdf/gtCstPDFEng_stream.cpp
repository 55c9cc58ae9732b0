// Image-stream items: encoded bytes that travel with the item. JPEG bytes go into the file as
// they are (the reader decodes them); a BMP file is decoded and written as RGB pixels; bytes of
// any other kind are left out.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "platform/Bmp.h"

#include <cstdint>
#include <optional>

namespace lumatype {

using namespace pdf;

namespace {

struct JpegFrame {
    int width = 0, height = 0, components = 0;
};

// The frame header of a JPEG file: size and number of components; none when the bytes are not
// a JPEG file or end before the frame.
std::optional<JpegFrame> ReadJpegFrame(std::string_view d)
{
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(d[i]); };
    if (d.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= d.size()) {
        if (byte(i) != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = byte(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // no length
            i += 2;
            continue;
        }
        const std::size_t length = std::size_t(byte(i + 2)) << 8 | byte(i + 3);
        if (length < 2 || i + 2 + length > d.size())
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8)
                return std::nullopt;
            JpegFrame f;
            f.height = int(byte(i + 5)) << 8 | byte(i + 6);
            f.width = int(byte(i + 7)) << 8 | byte(i + 8);
            f.components = byte(i + 9);
            if (f.width <= 0 || f.height <= 0 || (f.components != 1 && f.components != 3 && f.components != 4))
                return std::nullopt;
            return f;
        }
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

void TgtCustomPDFEngine::RenderImageStream(TgtImageStream& item)
{
    if (!ItemsToRender.irImage)
        return;
    const std::string_view bytes(item.Data);
    std::string dictionary, data;
    int width = 0, height = 0;
    if (auto frame = ReadJpegFrame(bytes)) {
        static const char* const spaces[] = { "", "/DeviceGray", "", "/DeviceRGB", "/DeviceCMYK" };
        width = frame->width;
        height = frame->height;
        // Four-component JPEG files of the common kind store CMYK inverted.
        dictionary = std::string("/Filter/DCTDecode/ColorSpace") + spaces[frame->components]
            + (frame->components == 4 ? "/Decode [1 0 1 0 1 0 1 0]" : "");
        data.assign(bytes);
    } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") {
        const auto read = ReadBmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!read || read.bitmap->isEmpty())
            return;
        width = read.bitmap->width();
        height = read.bitmap->height();
        dictionary = std::string(Compression.Enabled ? "/Filter/FlateDecode" : "") + "/ColorSpace/DeviceRGB";
        data = Compress(RgbBytes(*read.bitmap), Compression);
    } else {
        return;
    }
    if (item.ImageSettings.DrawFrame)
        RenderRectangle(item.Pen, lumatype::Brush::clear(), item.X, item.Y, item.X + item.Width, item.Y + item.Height);

    // Each stream item is an image object of its own, written after the page.
    PdfDocument& d = Doc();
    const int number = d.objects.allocate();
    const std::string name = "S" + std::to_string(number);
    data = d.output(Compression).EncryptStream(std::move(data), number);
    d.page.sideOffsets.emplace_back(d.page.sideObjects.size(), number);
    d.page.sideObjects += std::to_string(number) + " 0 obj\r\n<< /Type/XObject/Subtype/Image/Name/Img" + name
        + "/Width " + std::to_string(width) + "/Height " + std::to_string(height) + "/BitsPerComponent 8" + dictionary
        + "/Length " + std::to_string(data.size()) + ">>\r\nstream\r\n" + data + "\r\nendstream\r\nendobj\r\n";
    TgtPDFImageSettings v;
    v.Width = width;
    v.Height = height;
    v.Name = name;
    v.Number = number;
    d.imageVariants[-2 - number].push_back(v);  // listed in the page resources with the other images

    const double w = (item.Width == 0 ? width : item.Width) * PTS() * InputXRes / PPI();
    const double h = (item.Height == 0 ? height : item.Height) * PTS() * InputYRes / PPI();
    PdfContent& c = d.page.content;
    c.newline().op("q").newline().num(w).integer(0).integer(0).num(h);
    AppendPoint(c, item.X, item.Y + (item.Height == 0 ? height : item.Height));
    c.op("cm").newline().name("Img" + name).op("Do").newline().op("Q");
}

}  // namespace lumatype
