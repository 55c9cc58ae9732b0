/*
 * Wraps an EmfRecorder as the page's recording canvas and offers static helpers that play metafile
 * bytes through EmfReader and EmfPlayer. A recording is started by open or adopt, drawn through
 * canvas, and ended by finish, which returns its bytes, or by discard; both leave the object
 * closed. Each helper builds its own canvas or recorder, so none shares state with an open
 * recording.
 */
#include "engine/gtPageRecording.h"

#include "platform/Error.h"
#include "platform/RasterCanvas.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfRecorder.h"

#include <algorithm>

namespace lumatype {

TgtPageRecording::TgtPageRecording() = default;
TgtPageRecording::~TgtPageRecording() = default;

void TgtPageRecording::open(int width, int height)
{
    // Sizes below 1 are raised to 1, so a page of zero size still gets a recorder.
    recorder_ = std::make_unique<emf::EmfRecorder>(std::max(1, width), std::max(1, height));
}

// With no recording open this is false, not blank.
bool TgtPageRecording::isBlank() const { return recorder_ && recorder_->isBlank(); }

void TgtPageRecording::adopt(std::unique_ptr<emf::EmfRecorder> recorder) { recorder_ = std::move(recorder); }

Canvas* TgtPageRecording::canvas() { return recorder_.get(); }

std::vector<std::uint8_t> TgtPageRecording::finish()
{
    // Finishing with no recording open returns no bytes.
    if (!recorder_)
        return {};
    std::vector<std::uint8_t> bytes = recorder_->finish();
    recorder_.reset();
    return bytes;
}

void TgtPageRecording::discard() { recorder_.reset(); }

Bitmap TgtPageRecording::RenderToBitmap(std::string_view emfBytes, int width, int height, Color background)
{
    RasterCanvas canvas(std::max(1, width), std::max(1, height), background);
    emf::EmfReader reader(emf::Bytes(reinterpret_cast<const std::uint8_t*>(emfBytes.data()), emfBytes.size()));
    if (reader.isEmf()) {
        const emf::EmrHeader& h = reader.header();
        // Bounds are inclusive: 0..199 by 0..99 is 200×100. For a 400×400 bitmap the scale is
        // min(2, 4) = 2, and the offset of -left·scale moves the bounds' top-left to the origin,
        // so the picture fits with its proportions kept. Bytes that are not a metafile leave only
        // the background.
        const double w = h.bounds.right - h.bounds.left + 1, hh = h.bounds.bottom - h.bounds.top + 1;
        const double scale = (w > 0 && hh > 0) ? std::min(width / w, height / hh) : 1.0;
        emf::EmfPlayer(reader).play(canvas, scale, PointF { -h.bounds.left * scale, -h.bounds.top * scale });
    }
    return canvas.bitmap();
}

std::string TgtPageRecording::PlayAtResolution(
    std::span<const std::uint8_t> emfBytes, int width, int height, double scale)
{
    emf::EmfRecorder recorder(std::clamp(width, 1, kMaxBitmapSide), std::clamp(height, 1, kMaxBitmapSide));
    emf::EmfReader reader(emf::Bytes(emfBytes.data(), emfBytes.size()));
    // Non-metafile bytes and scales outside (0, 64) skip playback, which returns an empty
    // recording of the clamped size.
    if (reader.isEmf() && scale > 0 && scale < 64)
        emf::EmfPlayer(reader).play(recorder, scale);
    std::vector<std::uint8_t> bytes = recorder.finish();
    return std::string(bytes.begin(), bytes.end());
}

std::string TgtPageRecording::GraphicToMetafile(const TgtGraphic* graphic, int width, int height, const Rect& dest)
{
    emf::EmfRecorder recorder(std::max(1, width), std::max(1, height));
    // A graphic with a non-empty image is stretched from that image, even when its kind is
    // metafile.
    if (graphic && graphic->Image && !graphic->Image->isEmpty()) {
        const Bitmap& bmp = *graphic->Image;
        recorder.stretchBlt(dest, bmp, Rect { 0, 0, bmp.width(), bmp.height() });
    } else if (graphic && graphic->Kind == TgtGraphicKind::gkMetafile) {
        Bitmap picture = RenderToBitmap(graphic->Bytes, dest.width(), dest.height(), clWhite);
        recorder.stretchBlt(dest, picture, Rect { 0, 0, picture.width(), picture.height() });
    }
    std::vector<std::uint8_t> bytes = recorder.finish();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace lumatype
