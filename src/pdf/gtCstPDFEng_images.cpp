// Images as XObjects (one object per distinct variant, written after the page that first
// uses it) and the document outline.
#include "pdf/gtCstPDFEng.h"

#include "engine/gtBackgroundPicture.h"
#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtExPDFEng_fax.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumatype {

using namespace pdf;

std::string pdf::RgbBytes(const Bitmap& bitmap)
{
    std::string out;
    out.reserve(static_cast<size_t>(bitmap.width()) * static_cast<size_t>(bitmap.height()) * 3);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const Color c = bitmap.pixel(x, y);
            out += static_cast<char>(GetRValue(c));
            out += static_cast<char>(GetGValue(c));
            out += static_cast<char>(GetBValue(c));
        }
    return out;
}

namespace {

// One bit per pixel for fax coding: dark pixels (luminance below half) are black.
std::vector<uint8_t> BlackPixels(const Bitmap& bitmap)
{
    std::vector<uint8_t> black;
    black.reserve(static_cast<size_t>(bitmap.width()) * static_cast<size_t>(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const Color c = bitmap.pixel(x, y);
            black.push_back(GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 < 128000);
        }
    return black;
}

}  // namespace

std::string TgtCustomPDFEngine::ImageName(TgtImageItem& item)
{
    PdfDocument& d = Doc();
    using enum TgtOutputImageFormat;
    const TgtImageSettings& s = item.ImageSettings;
    std::unique_ptr<Bitmap> bitmap = ImageToBitmap(item);
    if (!bitmap || bitmap->isEmpty())
        return {};
    auto& variants = d.imageVariants[item.ImageIndex];
    for (const auto& v : variants)
        if (v.Format == s.OutputImageFormat && v.JPEGQuality == s.JPEGQuality && v.PixelFormat == s.ImagePixelFormat
            && v.Width == bitmap->width() && v.Height == bitmap->height())
            return v.Name;

    const bool fax = s.OutputImageFormat == ifCCITT3 || s.OutputImageFormat == ifCCITT4;
    std::string data, filter, colourSpace = "/ColorSpace/DeviceRGB";
    if (s.OutputImageFormat == ifJPEG) {
        data = BitmapToJpegStream(*bitmap, s.JPEGQuality);
        filter = "/Filter/DCTDecode";
    } else if (fax) {
        const bool t4 = s.OutputImageFormat == ifCCITT3;
        data = FaxEncode(BlackPixels(*bitmap), bitmap->width(), bitmap->height(), t4 ? FaxCoding::T4 : FaxCoding::T6);
        filter = "/Filter[/CCITTFaxDecode]";
        colourSpace = "/ColorSpace/DeviceGray /DecodeParms [<</K " + std::string(t4 ? "0" : "-1") + " /Columns "
            + std::to_string(bitmap->width()) + " /Rows " + std::to_string(bitmap->height()) + " >>]";
    } else {
        data = Compress(RgbBytes(*bitmap), Compression);
        if (Compression.Enabled)
            filter = "/Filter/FlateDecode";
    }
    TgtPDFImageSettings v;
    v.Format = s.OutputImageFormat;
    v.JPEGQuality = s.JPEGQuality;
    v.PixelFormat = s.ImagePixelFormat;
    v.Width = bitmap->width();
    v.Height = bitmap->height();
    v.Number = d.objects.allocate();
    // The name is the image index followed by the variant index; where that spells the name of
    // another image's variant (image 1 variant 10, image 11 variant 0), the two are kept apart.
    v.Name = std::to_string(item.ImageIndex) + std::to_string(variants.size());
    if (d.imageNames.contains(v.Name))
        v.Name = std::to_string(item.ImageIndex) + "_" + std::to_string(variants.size());
    d.imageNames.insert(v.Name);
    data = d.output(Compression).EncryptStream(std::move(data), v.Number);
    d.page.sideOffsets.emplace_back(d.page.sideObjects.size(), v.Number);
    d.page.sideObjects += std::to_string(v.Number) + " 0 obj\r\n<< /Type/XObject/Subtype/Image/Name/Img" + v.Name
        + "/Width " + std::to_string(v.Width) + "/Height " + std::to_string(v.Height) + "/BitsPerComponent "
        + (fax ? "1" : "8") + filter + colourSpace + "/Length " + std::to_string(data.size()) + ">>\r\nstream\r\n"
        + data + "\r\nendstream\r\nendobj\r\n";
    variants.push_back(v);
    return v.Name;
}

void TgtCustomPDFEngine::RenderImage(TgtImageItem& item)
{
    if (!ItemsToRender.irImage || item.ImageIndex < 0 || item.ImageIndex >= static_cast<int>(ImageList().size()))
        return;
    if (item.ImageSettings.DrawFrame)
        RenderRectangle(item.Pen, lumatype::Brush::clear(), item.X, item.Y, item.X + item.Width, item.Y + item.Height);
    const std::string name = ImageName(item);
    if (name.empty())
        return;
    const double w = (item.Width == 0 ? 1 : item.Width) * PTS() * InputXRes / PPI();
    const double h = (item.Height == 0 ? 1 : item.Height) * PTS() * InputYRes / PPI();
    PdfContent& c = Doc().page.content;
    const int rotation = item.ImageSettings.Rotation % 360;
    if (rotation == 0) {
        c.newline().op("q").newline().num(w).integer(0).integer(0).num(h);
        AppendPoint(c, item.X, item.Y + (item.Height == 0 ? 1 : item.Height));
        c.op("cm").newline().name("Img" + name).op("Do").newline().op("Q");
        return;
    }
    // Turned counter-clockwise about the item's top-left corner, as on page images: the origin of
    // the turned picture is where its lower-left corner goes.
    const double a = rotation * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
    const double originX = X(item.X) + h * sn, originY = Y(item.Y) - h * cs;
    c.newline().op("q").integer(1).integer(0).integer(0).integer(1).point(originX, originY).op("cm").raw("\r");
    c.num(cs).num(sn).num(-sn).num(cs).integer(0).integer(0).op("cm").raw("\r");
    c.num(w).num(0).num(0).num(h).integer(0).integer(0).op("cm").raw("\r");
    c.name("Img" + name).op("Do").newline().op("Q");
}

void TgtCustomPDFEngine::DrawBackgroundImage(PdfContent& c, double pageWidthPx, double pageHeightPx, double pageHeight)
{
    if (!BackgroundImage)
        return;
    PdfDocument& d = Doc();
    // The picture is one image object for the whole document, /Img0, written when a page first
    // needs it; each place the display type names draws it there.
    auto& variants = d.imageVariants[-1];
    if (variants.empty()) {
        const Bitmap picture = BackgroundPicture(*BackgroundImage, ResolveColor(BackgroundColor));
        if (picture.isEmpty())
            return;
        TgtPDFImageSettings v;
        v.Width = picture.width();
        v.Height = picture.height();
        v.Name = "0";
        v.Number = d.objects.allocate();
        const std::string data
            = d.output(Compression).EncryptStream(Compress(RgbBytes(picture), Compression), v.Number);
        d.objects.writeStreamObject("/Type/XObject/Subtype/Image/Name/Img0/Width " + std::to_string(v.Width)
                + "/Height " + std::to_string(v.Height) + "/BitsPerComponent 8"
                + (Compression.Enabled ? "/Filter/FlateDecode" : "") + "/ColorSpace/DeviceRGB/Length "
                + std::to_string(data.size()) + "\r\n",
            v.Number, data);
        variants.push_back(v);
        d.imageNames.insert(v.Name);
    }
    const TgtPDFImageSettings& v = variants.front();
    const double w = v.Width * PTS(), h = v.Height * PTS();
    if (BackgroundImageDisplayType == TgtBackgroundDisplayType::dtTile) {
        // One fill of the whole page with a tiling pattern of the picture, its tiles starting at
        // the page's top left; a pattern per page height, since its matrix places the tiles.
        const double offsetY = pageHeight - h;
        auto it = std::find_if(d.tilePatterns.begin(), d.tilePatterns.end(),
            [&](const PdfDocument::TilePattern& t) { return t.offsetY == offsetY; });
        if (it == d.tilePatterns.end()) {
            const std::string name = d.tilePatterns.empty() ? "PI" : "PI" + std::to_string(d.tilePatterns.size() + 1);
            d.tilePatterns.push_back({ name, w, h, offsetY });
            d.patternNumber(name);
            it = d.tilePatterns.end() - 1;
        }
        c.newline().op("q").newline().name("Pattern").op("cs").name(it->name).op("scn");
        c.point(0, 0).point(pageWidthPx * PTS(), pageHeight).op("re").op("f").newline().op("Q");
        return;
    }
    for (const Point& p :
        BackgroundImagePositions(BackgroundImageDisplayType, static_cast<int>(std::lround(pageWidthPx)),
            static_cast<int>(std::lround(pageHeightPx)), v.Width, v.Height)) {
        c.newline().op("q").newline().num(w).integer(0).integer(0).num(h);
        c.num(p.x * PTS()).num(pageHeight - p.y * PTS() - h).op("cm").newline().name("Img0").op("Do").newline().op("Q");
    }
}

void TgtCustomPDFEngine::WriteOutlines(int rootNumber)
{
    PdfDocument& d = Doc();
    PdfOutput out = d.output(Compression);
    const auto& toc = TOCList();
    // Every entry is numbered first, so siblings and children can name each other.
    std::vector<int> numbers;
    for (size_t i = 0; i < toc.size(); ++i)
        numbers.push_back(d.objects.allocate());
    auto childrenOf = [&](int parent) {
        std::vector<size_t> list;
        for (size_t j = 0; j < toc.size(); ++j)
            if (toc[j].ParentIndex == parent)
                list.push_back(j);
        return list;
    };
    for (size_t i = 0; i < toc.size(); ++i) {
        const TgtTOCItem& item = toc[i];
        std::string body = "/Title " + out.EncodeInfoString(item.Title, numbers[i]);
        if (!item.Link.empty()) {
            std::string link = item.Link;
            link.erase(0, link.find_first_not_of(' '));
            link.erase(link.find_last_not_of(' ') + 1);
            body += "/A <</S /URI /URI<" + HexString(out.EncryptString(link, numbers[i])) + "> >>";
        } else if (item.PageNo >= 1 && item.PageNo <= static_cast<int>(d.pages.size())
            && d.pages[static_cast<size_t>(item.PageNo - 1)].ObjectNumber > 0) {
            const TgtPageInfo& page = d.pages[static_cast<size_t>(item.PageNo - 1)];
            body += "/Dest [" + PdfRef(page.ObjectNumber) + " /XYZ " + FormatPdfNumber(X(item.X)) + " "
                + FormatPdfNumber(page.Height - item.Y * PTS()) + " null]";
        }
        body += "/Parent " + PdfRef(item.ParentIndex < 0 ? rootNumber : numbers[static_cast<size_t>(item.ParentIndex)]);
        const auto siblings = childrenOf(item.ParentIndex);
        const auto at = std::find(siblings.begin(), siblings.end(), i) - siblings.begin();
        if (at > 0)
            body += "/Prev " + PdfRef(numbers[siblings[static_cast<size_t>(at - 1)]]);
        if (static_cast<size_t>(at) + 1 < siblings.size())
            body += "/Next " + PdfRef(numbers[siblings[static_cast<size_t>(at + 1)]]);
        const auto children = childrenOf(static_cast<int>(i));
        if (!children.empty())
            body += "/First " + PdfRef(numbers[children.front()]) + "/Last " + PdfRef(numbers[children.back()])
                + "/Count " + (item.ParentIndex < 0 ? "" : "-") + std::to_string(children.size());
        d.objects.writeObject(body + "\r\n", numbers[i]);
    }
    const auto top = childrenOf(-1);
    if (top.empty())
        return;
    d.objects.writeObject("/First " + PdfRef(numbers[top.front()]) + "/Last " + PdfRef(numbers[top.back()]) + "/Count "
            + std::to_string(top.size()) + "\r\n",
        rootNumber);
}

}  // namespace lumatype
