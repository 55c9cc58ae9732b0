#pragma once
// Plays an enhanced metafile onto any Canvas: each sound record becomes the canvas call it
// stands for (objects through the metafile's object table, stock objects by number).
// Malformed records and records without a canvas counterpart (palettes, colour management,
// escapes) are skipped and counted.
#include "platform/Canvas.h"
#include "platform/emf/EmfReader.h"

#include <cstddef>

namespace lumatype::emf {

class EmfPlayer {
public:
    explicit EmfPlayer(const EmfReader& reader)
        : reader_(reader)
    {
    }

    // Plays onto `canvas`. `scale` gives canvas device pixels per device unit of the metafile
    // and `origin` where the metafile's device point (0, 0) lands. At scale 1 and origin (0, 0)
    // every record maps to exactly one canvas call; otherwise the metafile's coordinate
    // mapping is replayed as an equivalent scaled mapping (and device-unit clip regions are
    // scaled alike).
    void play(Canvas& canvas, double scale = 1.0, PointF origin = {}) { play(canvas, scale, scale, origin); }
    // The same with separate horizontal and vertical scales (a picture stretched unevenly).
    void play(Canvas& canvas, double scaleX, double scaleY, PointF origin);

    // Records skipped by the last play().
    std::size_t skipped() const { return skipped_; }

    // Canvas pixels at `ppi` per device unit of the metafile's reference device (from the
    // header's device size in pixels and millimetres; 1 when those are missing).
    static double pixelScale(const EmrHeader& header, int ppi);

private:
    const EmfReader& reader_;
    std::size_t skipped_ = 0;
};

}  // namespace lumatype::emf
