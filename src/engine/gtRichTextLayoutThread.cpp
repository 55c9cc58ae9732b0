#include "engine/gtRichTextLayoutThread.h"

#include "platform/Canvas.h"
#include "platform/FontManager.h"
#include "platform/emf/EmfRecorder.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

void FillRichTextBackground(Canvas& canvas, const Rect& twips, Color background)
{
    if (background == clWhite)
        return;
    auto px = [](int v) { return static_cast<int>(std::nearbyint(v * 96.0 / 1440.0)); };
    canvas.fillRect(
        Rect { px(twips.left), px(twips.top), px(twips.right), px(twips.bottom) }, Brush::solid(background));
}

TgtRichTextLayoutThread::TgtRichTextLayoutThread(RichEdit& control, FontManager& fonts, const Rect& twips, int start,
    int end, int width, int height, Color background, RichTextLayoutProgress* progress)
    : control_(control)
    , fonts_(fonts)
    , controlFonts_(control.fonts())
{
    thread_ = std::thread([=, this] { run(twips, start, end, width, height, background, progress); });
}

TgtRichTextLayoutThread::~TgtRichTextLayoutThread()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // The layout measured with the thread's fonts; the control goes back to its own.
    control_.useFonts(controlFonts_);
}

std::unique_ptr<emf::EmfRecorder> TgtRichTextLayoutThread::Next()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pages_.empty() || done_; });
    if (pages_.empty()) {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
        return nullptr;
    }
    std::unique_ptr<emf::EmfRecorder> page = std::move(pages_.front());
    pages_.pop_front();
    changed_.notify_all();
    return page;
}

bool TgtRichTextLayoutThread::push(std::unique_ptr<emf::EmfRecorder> page)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || pages_.size() < kPagesAhead; });
    if (stopping_)
        return false;
    pages_.push_back(std::move(page));
    changed_.notify_all();
    return true;
}

void TgtRichTextLayoutThread::run(
    const Rect& twips, int start, int end, int width, int height, Color background, RichTextLayoutProgress* progress)
{
    // Everything measured on this thread (the layout, the page recordings) takes the kept fonts.
    const FontManager::Lend lend(fonts_);
    control_.useFonts(&fonts_);
    try {
        std::unique_ptr<emf::EmfRecorder> page;
        std::size_t pageBytes = 0;  // the last page's recording: the next one is much the same
        FormatRichTextPages(control_, twips, start, end, [&](int) -> Canvas* {
            if (page) {
                pageBytes = page->recordedBytes();
                if (!push(std::move(page)))
                    return nullptr;
            }
            page = std::make_unique<emf::EmfRecorder>(std::max(1, width), std::max(1, height));
            page->reserve(pageBytes + pageBytes / 8);
            FillRichTextBackground(*page, twips, background);
            return page.get();
        }, true, nullptr, progress);
        if (page)
            push(std::move(page));
    } catch (...) {
        const std::lock_guard lock(mutex_);
        error_ = std::current_exception();
    }
    control_.releaseLayoutCache();  // what was measured with this thread's fonts goes with them
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
}

}  // namespace lumatype
