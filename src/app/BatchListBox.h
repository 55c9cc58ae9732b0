#pragma once
// The batch list of the Multiple Files tab: takes drags from the folder file list (the items
// selected there) and drops of files from other programs (a list of file addresses).
#include <QListWidget>
#include <QStringList>

namespace lumatype::app {

class TBatchListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TBatchListBox(QWidget* parent = nullptr);

    // The folder file list, whose drags the list takes.
    QWidget* dragSource = nullptr;

    // A drag from `source` is taken: the folder file list, or another program (no source here)
    // offering files.
    bool acceptsDrag(const QObject* source, const QMimeData* data) const;

signals:
    // A drag from the folder file list was dropped.
    void folderItemsDropped();
    // Files from another program were dropped.
    void filesDropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace lumatype::app
