#include "images/gtCstGfxEng.h"

#include "engine/gtPageRecording.h"
#include "platform/Error.h"
#include "platform/RasterCanvas.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRecorder.h"

#include <cmath>

namespace lumatype {

namespace {

int side(double v)
{
    if (!std::isfinite(v) || v < 1)
        return 1;
    return v > kMaxBitmapSide ? kMaxBitmapSide : static_cast<int>(std::nearbyint(v));
}

}  // namespace

void ApplyPixelFormat(Bitmap& bitmap, bool monochrome, TgtPixelFormat format)
{
    if (monochrome) {
        bitmap.makeMonochrome();
        return;
    }
    switch (format) {
    case TgtPixelFormat::pf1bit:
        bitmap.setPixelFormat(PixelFormat::pf1bit);
        break;
    case TgtPixelFormat::pf4bit:
    case TgtPixelFormat::pf8bit:
        bitmap.setPixelFormat(PixelFormat::pf8bit);
        break;
    case TgtPixelFormat::pf32bit:
        bitmap.setPixelFormat(PixelFormat::pf32bit);
        break;
    default:
        bitmap.setPixelFormat(PixelFormat::pf24bit);
        break;
    }
}

TgtCustomGraphicsEngine::TgtCustomGraphicsEngine() { SetEngineCapabilities(ecText | ecImage | ecShape); }

TgtCustomGraphicsEngine::~TgtCustomGraphicsEngine() = default;

void TgtCustomGraphicsEngine::BeginDocumentOutput()
{
    if (!(ScaleX > 0) || !(ScaleY > 0) || !std::isfinite(ScaleX) || !std::isfinite(ScaleY))
        throw Error("The page image scale must be a number above 0");
    // Pages of a document that failed are dropped with the old queue.
    encodes_ = std::make_unique<TgtPageEncodeQueue>(TgtPageEncodeQueue::DefaultLimit());
}

void TgtCustomGraphicsEngine::EndDocumentOutput()
{
    page_.reset();
    WriteEncodedPages(true);
}

Canvas& TgtCustomGraphicsEngine::PageCanvas()
{
    if (!page_)
        throw Error("No page image is being drawn");
    return *page_;
}

void TgtCustomGraphicsEngine::BeginPage()
{
    const TgtPageSettings& settings = PageList()[static_cast<std::size_t>(CurrentPage() - 1)]->Settings;
    const int width = side(settings.WidthPx()), height = side(settings.HeightPx());
    page_ = std::make_unique<emf::EmfRecorder>(width, height);
    page_->fillRect(Rect { 0, 0, width, height }, lumatype::Brush::solid(ResolveColor(BackgroundColor)));
    DrawBackground(width, height);
}

void TgtCustomGraphicsEngine::DrawBackground(int width, int height)
{
    const TgtGraphic* g = BackgroundImage.get();
    if (!g)
        return;
    const Bitmap picture = BackgroundPicture(*g, ResolveColor(BackgroundColor));
    if (picture.isEmpty())
        return;
    for (const Point& p :
        BackgroundImagePositions(BackgroundImageDisplayType, width, height, picture.width(), picture.height()))
        page_->drawBitmap(p.x, p.y, picture);
}

void TgtCustomGraphicsEngine::EndPage()
{
    if (!page_)
        return;
    const int width = page_->width(), height = page_->height();
    emf::EmfReader reader(page_->finish());
    page_.reset();
    const int outWidth = side(width * ScaleX), outHeight = side(height * ScaleY);
    RasterCanvas raster(outWidth, outHeight, ResolveColor(BackgroundColor));
    emf::EmfPlayer(reader).play(raster, double(outWidth) / width, double(outHeight) / height, PointF {});
    TextLossReport().missingGlyphs += raster.missingGlyphs();
    encodes_->Push(CurrentPage(), PageEncoder(), raster.bitmap());
    WriteEncodedPages(false);
}

void TgtCustomGraphicsEngine::WriteEncodedPages(bool all)
{
    if (!encodes_)
        return;
    // Waits only while the queue is full (or for all at the end), so drawing goes on meanwhile.
    while (auto page = encodes_->Pop(all || encodes_->Full()))
        WritePage(*page);
}

void TgtCustomGraphicsEngine::WritePage(const TgtEncodedPage& page)
{
    const std::string& bytes = page.Bytes;
    if (Preferences().OutputToUserStream) {
        if (!UserStream)
            throw Error("The page images have no output stream");
        UserStream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    std::string name = FileName() + std::to_string(page.Page);
    if (OnNeedFileName)
        OnNeedFileName(*this, name, page.Page);
    name += "." + FileExtension;
    TgtOutputFile& file = CreateOutputFile(name);
    try {
        file.Write(bytes);
    } catch (const Error&) {
        OutputFileFailed(name);
    }
    CloseOutputFileLater(file);
}

}  // namespace lumatype
