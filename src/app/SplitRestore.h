#pragma once
// A pane's restored size on a splitter: the output panel on the Single File tab, the list of files
// on the Multiple Files tab. A splitter that has not been laid
// out yet has no real extent, and sizes given then are scaled when the window first shows (to a
// sliver of the panel that was left); the size is applied once the splitter has its own, and the
// restored value is what the next save writes until then (a window closed on the Multiple Files
// tab never lays that splitter out).
#include <QObject>

class QSplitter;

namespace lumatype::app {

class SplitRestore : public QObject {
public:
    // The narrowest a restored panel is made (pixels across the split), at most half the splitter.
    static constexpr int kUsableWidth = 240;
    static constexpr int kUsableHeight = 160;

    // Restores the second pane of `splitter` to `size` pixels across the split, now if the splitter
    // is shown, else when it is. Replaces a restore still pending.
    static void Restore(QSplitter& splitter, int size);
    // The size a restore still waits to apply; -1 when none does.
    static int Pending(const QSplitter& splitter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SplitRestore(QSplitter& splitter, int size);
    bool apply();

    QSplitter& splitter_;
    int size_;
};

}  // namespace lumatype::app
