// TgtSVGEngine: images as side files next to the page files, each written once per way it is drawn.
#include "images/gtSVGEng.h"

#include "engine/gtOutputFile.h"
#include "images/gtSVGFormat.h"
#include "platform/Bitmap.h"

#include <filesystem>

namespace lumatype {

using svg::N;

namespace {

// Builds ` name="value"` with a leading blank, so attributes can be joined directly. The value is
// inserted unescaped, so callers pass N or FileReference output.
std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

}  // namespace

std::string TgtSVGEngine::WriteSideFile(const std::string& suffix, const std::string& bytes)
{
    // The counter advances on every call. For example, FileName() "out/doc", counter 3 and suffix
    // "_I.png" give "out/doc_3_I.png"; the function returns "doc_3_I.png", and the counter becomes
    // 4.
    const std::string name = FileName() + "_" + std::to_string(sideFileCounter_++) + suffix;
    TgtOutputFile file(name);
    file.Write(bytes);
    file.Close();
    return std::filesystem::path(name).filename().string();
}

const TgtSVGImageSettings* TgtSVGEngine::FindVariant(const TgtImageItem& item)
{
    // Candidates are the side files recorded under the item's ImageIndex. The first one whose
    // settings and drawing both match is returned.
    const auto found = variants_.find(item.ImageIndex);
    if (found == variants_.end())
        return nullptr;
    const TgtImageSettings& s = item.ImageSettings;
    // graphic is null when the index lies outside ImageList (for example -1). A centred variant
    // can then match only through the item's own width and height.
    const TgtGraphic* graphic = item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(ImageList().size())
        ? ImageList()[std::size_t(item.ImageIndex)].get()
        : nullptr;
    for (const TgtSVGImageSettings& v : found->second) {
        if (v.OutputImageFormat != s.OutputImageFormat || v.ImagePixelFormat != s.ImagePixelFormat
            || v.SourceDPI != s.SourceDPI || v.ActualSize != s.ActualSize)
            continue;
        if (s.OutputImageFormat == TgtOutputImageFormat::ifJPEG && v.JPEGQuality != s.JPEGQuality)
            continue;
        const bool sameSize = v.ImageWidth == item.Width && v.ImageHeight == item.Height;
        const bool graphicSize
            = v.Center && graphic && v.ImageWidth == graphic->Width && v.ImageHeight == graphic->Height;
        // Two stretched drawings match whatever their sizes. Otherwise Center must agree and the
        // recorded image size must equal the item's size or, for a centred variant, the graphic's
        // own size.
        if ((v.Stretch && s.Stretch) || (v.Center == s.Center && (sameSize || graphicSize)))
            return &v;
    }
    return nullptr;
}

void TgtSVGEngine::RenderImage(TgtImageItem& item)
{
    std::string file;
    if (const TgtSVGImageSettings* v = FindVariant(item)) {
        file = v->FileName;
    } else {
        // Without a bitmap nothing at all is written for the item: no side file, frame, background
        // or image element.
        std::unique_ptr<Bitmap> bitmap = ImageToBitmap(item);
        if (!bitmap)
            return;
        // Any output format other than PNG is written as JPEG with the item's quality.
        const bool png = item.ImageSettings.OutputImageFormat == TgtOutputImageFormat::ifPNG;
        file = png ? WriteSideFile("_I.png", BitmapToPngStream(*bitmap, clWhite))
                   : WriteSideFile("_I.jpg", BitmapToJpegStream(*bitmap, item.ImageSettings.JPEGQuality));
        TgtSVGImageSettings variant;
        static_cast<TgtImageSettings&>(variant) = item.ImageSettings;
        variant.FileName = file;
        variant.DispWidth = item.Bounds.right - item.Bounds.left;
        variant.DispHeight = item.Bounds.bottom - item.Bounds.top;
        variant.ImageWidth = item.Width;
        variant.ImageHeight = item.Height;
        // The variant is recorded even for an index outside ImageList. A later item with the same
        // index and drawing reuses the file.
        variants_[item.ImageIndex].push_back(variant);
    }
    const double pw = item.Pen.width;
    const RectF& b = item.Bounds;
    // Every element of the item turns about the bounds' top-left corner moved out by the pen
    // width. For example, left 10, top 20 and pen 2 give the pivot (8, 18).
    const Rotation turn { item.ImageSettings.Rotation, b.left - pw, b.top - pw };
    if (item.ImageSettings.DrawFrame) {
        const TgtFrame& f = item.Frame;
        auto side = [&](bool on, double x1, double y1, double x2, double y2) {
            if (!on)
                return;
            // TakeRotation clears the pending rotation, so it is set again before each side line,
            // the rectangle and the image.
            rotation_ = turn;
            RenderLine(item.Pen, x1, y1, x2, y2);
        };
        side(f.IsLeft, b.left - pw, b.top - pw, b.left - pw, b.bottom + pw);
        side(f.IsTop, b.left - pw, b.top - pw, b.right + pw, b.top - pw);
        side(f.IsRight, b.right + pw, b.top - pw, b.right + pw, b.bottom + pw);
        side(f.IsBottom, b.left - pw, b.bottom + pw, b.right + pw, b.bottom + pw);
    }
    rotation_ = turn;
    // The background box has a null pen, so only the brush paints. It is widened by the pen width
    // on every side, like the frame.
    RenderRectangle(
        lumatype::Pen { PS_NULL, 1, clBlack }, item.Brush, b.left - pw, b.top - pw, b.right + pw, b.bottom + pw);
    rotation_ = turn;
    // The image is placed at the item's X, Y, Width and Height, not its Bounds. The href is the
    // bare file name, relative to the page's folder.
    Element("image",
        attr("x", N(item.X)) + attr("y", N(item.Y)) + TakeRotation() + attr("width", N(item.Width))
            + attr("height", N(item.Height)) + attr("xlink:href", svg::FileReference(file)));
}

void TgtSVGEngine::RenderShapeBitmap(const Bitmap& bitmap, double x, double y)
{
    // Every call writes a new JPEG at quality 100 with no reuse. The element takes no pending
    // rotation and is sized in bitmap pixels.
    const std::string file = WriteSideFile("_S.jpg", BitmapToJpegStream(bitmap, 100));
    Element("image",
        attr("x", N(x)) + attr("y", N(y)) + attr("width", N(bitmap.width())) + attr("height", N(bitmap.height()))
            + attr("xlink:href", svg::FileReference(file)));
}

}  // namespace lumatype
