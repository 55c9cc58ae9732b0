#pragma once
// Lays rich text into page recordings on a thread of its own while the engine's thread turns
// the pages already laid out into items and writes them: on two cores the layout's time (about
// a tenth of a PDF conversion of a large page) leaves the engine's thread. The pages come out
// exactly as the engine's own loop records them.
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace lumatype {

class Canvas;
class FontManager;
class RichEdit;
struct RichTextLayoutProgress;
namespace emf {
class EmfRecorder;
}

// A page's text rectangle (twips) filled with the background, unless it is white.
void FillRichTextBackground(Canvas& canvas, const Rect& twips, Color background);

class TgtRichTextLayoutThread {
public:
    // Starts laying out the control's text from `start` to `end` into pages of width × height
    // pixels, the text rectangle `twips` filled with `background` first unless it is white.
    // The control and `fonts` (the thread's fonts, kept by the caller for its next documents)
    // are the thread's until this object is gone. `progress`, when given, follows the layout.
    TgtRichTextLayoutThread(RichEdit& control, FontManager& fonts, const Rect& twips, int start, int end, int width, int height,
        Color background, RichTextLayoutProgress* progress = nullptr);
    // Stops the layout (pages not taken are dropped) and gives the control back.
    ~TgtRichTextLayoutThread();
    TgtRichTextLayoutThread(const TgtRichTextLayoutThread&) = delete;
    TgtRichTextLayoutThread& operator=(const TgtRichTextLayoutThread&) = delete;

    // The next page, recorded and still open; null once the text is laid out. A failure of the
    // layout is thrown here, after the pages laid out before it.
    std::unique_ptr<emf::EmfRecorder> Next();

    // Pages laid out ahead of the engine at most (bounds the memory they hold).
    static constexpr std::size_t kPagesAhead = 8;

private:
    void run(const Rect& twips, int start, int end, int width, int height, Color background,
        RichTextLayoutProgress* progress);
    // Hands a page over; false when the engine no longer wants pages.
    bool push(std::unique_ptr<emf::EmfRecorder> page);

    RichEdit& control_;
    FontManager& fonts_;
    FontManager* controlFonts_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<emf::EmfRecorder>> pages_;
    bool done_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace lumatype
