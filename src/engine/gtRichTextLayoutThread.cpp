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

TgtRichTextLayoutThread::TgtRichTextLayoutThread(
    RichEdit& control, const Rect& twips, int start, int end, int width, int height, Color background)
    : control_(control)
    , controlFonts_(control.fonts())
{
    thread_ = std::thread([=, this] { run(twips, start, end, width, height, background); });
}

TgtRichTextLayoutThread::~TgtRichTextLayoutThread()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // The layout measured with the thread's fonts, which ended with it.
    control_.useFonts(controlFonts_);
}

TgtRichTextLayoutThread::Page TgtRichTextLayoutThread::Next()
{
    std::unique_lock lock(mutex_);
    // A page being read ahead is the layout thread's until it is read.
    changed_.wait(lock, [this] { return (!pages_.empty() && !pages_.front().reading) || (pages_.empty() && done_); });
    if (pages_.empty()) {
        if (error_)
            std::rethrow_exception(std::exchange(error_, nullptr));
        return {};
    }
    Page page = std::move(pages_.front().page);
    pages_.pop_front();
    changed_.notify_all();
    return page;
}

bool TgtRichTextLayoutThread::push(std::unique_ptr<emf::EmfRecorder> page)
{
    std::unique_lock lock(mutex_);
    while (!stopping_ && pages_.size() >= kPagesAhead)
        if (!readAhead(lock))
            changed_.wait(lock);
    if (stopping_)
        return false;
    pages_.push_back({ Page { std::move(page), std::nullopt } });
    changed_.notify_all();
    return true;
}

bool TgtRichTextLayoutThread::readAhead(std::unique_lock<std::mutex>& lock)
{
    const std::size_t n = std::min(pages_.size(), kPagesReadAhead);
    for (std::size_t i = 0; i < n; ++i) {
        Queued& queued = pages_[i];
        if (queued.reading || queued.page.read)
            continue;
        // The engine leaves a page being read where it is; the deque keeps its place meanwhile
        // (only this thread adds pages, the engine takes them from the front once read).
        queued.reading = true;
        const emf::EmfRecorder& recording = *queued.page.recording;
        lock.unlock();
        std::optional<emf::EmfReader> read;
        try {
            read.emplace(recording.snapshot());
        } catch (...) {
            // Left to the engine, which reads the recording itself.
        }
        lock.lock();
        queued.page.read = std::move(read);
        queued.reading = false;
        changed_.notify_all();
        return true;
    }
    return false;
}

void TgtRichTextLayoutThread::run(const Rect& twips, int start, int end, int width, int height, Color background)
{
    // Fonts are measured on each thread with its own font manager.
    control_.useFonts(&FontManager::instance());
    try {
        std::unique_ptr<emf::EmfRecorder> page;
        FormatRichTextPages(control_, twips, start, end, [&](int) -> Canvas* {
            if (page && !push(std::move(page)))
                return nullptr;
            page = std::make_unique<emf::EmfRecorder>(std::max(1, width), std::max(1, height));
            FillRichTextBackground(*page, twips, background);
            return page.get();
        });
        if (page && push(std::move(page))) {
            // The last pages are read ahead too while the engine works through them.
            std::unique_lock lock(mutex_);
            while (!stopping_ && !pages_.empty())
                if (!readAhead(lock))
                    changed_.wait(lock);
        }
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
