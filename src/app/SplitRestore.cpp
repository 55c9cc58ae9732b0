#include "app/SplitRestore.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>
#include <algorithm>

namespace lumatype::app {

SplitRestore::SplitRestore(QSplitter& splitter, int size)
    : QObject(&splitter)
    , splitter_(splitter)
    , size_(size)
{
    setObjectName("SplitRestore");
    splitter.installEventFilter(this);
}

void SplitRestore::Restore(QSplitter& splitter, int size)
{
    delete splitter.findChild<SplitRestore*>("SplitRestore", Qt::FindDirectChildrenOnly);
    auto* restore = new SplitRestore(splitter, size);
    if (splitter.isVisible())
        restore->apply();
}

int SplitRestore::Pending(const QSplitter& splitter)
{
    const auto* restore = splitter.findChild<SplitRestore*>("SplitRestore", Qt::FindDirectChildrenOnly);
    return restore ? restore->size_ : -1;
}

bool SplitRestore::apply()
{
    const bool vertical = splitter_.orientation() == Qt::Vertical;
    const int total = (vertical ? splitter_.height() : splitter_.width()) - splitter_.handleWidth();
    if (total <= 0)
        return false;
    const int usable = std::min(vertical ? kUsableHeight : kUsableWidth, total / 2);
    const int size = std::clamp(size_, usable, total - usable);
    splitter_.setSizes({ total - size, size });
    return true;
}

bool SplitRestore::eventFilter(QObject* watched, QEvent* event)
{
    // Applied when shown (a hidden tab's splitter is sized without being shown) and at each resize
    // of the first moments on screen: the window may still be placed or maximised by the window
    // manager after it shows.
    const bool sized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
    if (watched == &splitter_ && sized && splitter_.isVisible() && apply() && !property("ending").toBool()) {
        setProperty("ending", true);
        QTimer::singleShot(500, this, [this] { deleteLater(); });
    }
    return false;
}

}  // namespace lumatype::app
