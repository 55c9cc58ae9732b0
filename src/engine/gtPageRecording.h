#pragma once
// The recording metafile of the page being filled: a canvas that writes enhanced-metafile
// records, sized to the page, whose bytes the engine interprets when the page closes. Also
// the engine's other uses of metafiles: a metafile drawn into a bitmap, a graphic into a
// metafile.
#include "engine/gtGraphic.h"
#include "platform/Bitmap.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class Canvas;
namespace emf {
class EmfRecorder;
}

class TgtPageRecording {
public:
    TgtPageRecording();
    ~TgtPageRecording();

    // Starts a new recording of width × height pixels (reference device: the screen).
    void open(int width, int height);
    bool isOpen() const { return recorder_ != nullptr; }
    // Open, with nothing drawn yet.
    bool isBlank() const;
    // Goes on with a recording begun elsewhere (of the same size), in place of the open one.
    void adopt(std::unique_ptr<emf::EmfRecorder> recorder);
    Canvas* canvas();
    // Completes the recording and returns its bytes; the recording is closed.
    std::vector<std::uint8_t> finish();
    // Drops the recording.
    void discard();

    // The metafile played into a bitmap of width × height on `background`.
    static Bitmap RenderToBitmap(std::string_view emf, int width, int height, Color background);
    // The metafile played at `scale` onto a new metafile of width × height.
    static std::string PlayAtResolution(std::span<const std::uint8_t> emf, int width, int height, double scale);
    // A metafile of width × height with the graphic (nullptr: nothing) drawn into `dest`.
    static std::string GraphicToMetafile(const TgtGraphic* graphic, int width, int height, const Rect& dest);

private:
    std::unique_ptr<emf::EmfRecorder> recorder_;
};

}  // namespace lumatype
