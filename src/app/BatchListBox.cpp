#include "app/BatchListBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace lumatype::app {

TBatchListBox::TBatchListBox(QWidget* parent)
    : QListWidget(parent)
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

bool TBatchListBox::acceptsDrag(const QObject* source, const QMimeData* data) const
{
    if (source)
        return dragSource && source == dragSource;
    return data && data->hasUrls();
}

void TBatchListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBatchListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->source(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TBatchListBox::dropEvent(QDropEvent* event)
{
    if (!acceptsDrag(event->source(), event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (event->source()) {
        emit folderItemsDropped();
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    emit filesDropped(paths);
}

}  // namespace lumatype::app
